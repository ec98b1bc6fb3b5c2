#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "game/data/GameStaticDataJson.h"
#include "game/ui/hud/LevelCompleteController.h"
#include "game/ui/menus/LevelSelectionManager.h"

namespace zorbin::test {
namespace {

// Finishing the first world's last level for the first time: the level selection opens on that
// world and level, presents the finish, and hands over to the world selection, which opens the
// next world, instead of offering the same level again.
TEST(LevelSelectionFlow, TheFirstWorldsLastLevelLeadsOnToTheNextWorld) {
    const int last = GameStaticDataJson::Load(GameDataManager::kGameStaticDataFileName).Worlds()[0].NumberOfLevels() - 1;
    FlowRun run({.groundEnd = 40.0f, .finishX = 14.0f}, 0, last);
    GameDataManager* data = GameDataManager::Instance();
    for (int i = 0; i < last; ++i) {
        const LevelDynamicData done(true, 1.0f, true, true, true, 30.0f);
        data->SetLevelDynamicDataForCurrentPlayer(0, i, done);
        data->SetPresentedLevelDynamicDataForCurrentPlayer(0, i, done);
    }
    const auto selection = [] { return FindObjectOfType<LevelSelectionManager>(); };
    // The level complete screen waits for the player: continue as soon as it can be pressed.
    ASSERT_TRUE(run.RunUntil([&] {
        if (auto* complete = FindObjectOfType<LevelCompleteController>(); complete && complete->ButtonsReady())
            complete->ContinueButtonPressed();
        return selection() != nullptr;
    }, 3000));
    EXPECT_EQ(selection()->WorldNum(), 0);
    ASSERT_TRUE(run.RunUntil([&] { return selection() && selection()->CurrentPage() == last; }, 100));
    ASSERT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kWorldSelectionSceneName; }, 600));
    EXPECT_TRUE(data->PresentedLevelDynamicDataForCurrentPlayer(0, last).IsFinished());
    // The world selection shows the new world's unlock and gives it the focus; Enter opens it.
    for (int i = 0; i < 60 && !selection(); ++i) {
        run.script.KeyPress(run.script.Frame() + 1, KeyCode::Return);
        run.Run(10);
    }
    ASSERT_TRUE(run.RunUntil([&] { return selection() && selection()->InputEnabled(); }, 600));
    EXPECT_EQ(selection()->WorldNum(), 1);
    EXPECT_EQ(selection()->CurrentPage(), 0);
    EXPECT_EQ(selection()->Panel(0)->LevelState(), LevelPanel::LevelStateEnum::Unfinished);
}

}  // namespace
}  // namespace zorbin::test
