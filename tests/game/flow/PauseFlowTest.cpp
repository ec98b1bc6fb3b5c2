#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "game/ui/menus/LevelSelectionManager.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;

// A pause request arriving during the resume countdown must not leave the game running
// while the manager counts as paused (no menu, controls off: stuck), nor frozen without a menu.
struct SecondPauseCase {
    const char* name;
    bool fromSystem;  // the application paused by the system, else the on-screen button
};
class SecondPauseDuringCountdown : public ::testing::TestWithParam<SecondPauseCase> {};

TEST_P(SecondPauseDuringCountdown, EndsPausedWithTheMenuOrRunning) {
    FlowRun run({}, 0, 2, GetParam().name);
    GameplayManager* gm = run.Gm();
    run.RunFor(0.3f);
    run.PauseAndWait();
    run.PressContinue();
    run.RunFor(0.5f);
    ASSERT_TRUE(run.Pause()->Paused());  // still counting down
    if (GetParam().fromSystem) {
        run.backend.GetRuntime().SetApplicationPaused(true);
        run.backend.GetRuntime().SetApplicationPaused(false);
    } else {
        run.PressPause();
    }
    run.RunFor(2.0f);
    const float t0 = run.Clock()->LevelElapsedTime();
    run.RunFor(0.2f);
    const bool running = run.Clock()->LevelElapsedTime() > t0;
    if (gm->GameState() == State::Paused) {
        EXPECT_FALSE(running);
        EXPECT_TRUE(run.Pause()->Menu()->MenuShown());
        // And the menu still gets the player out of it.
        run.PressContinue();
        EXPECT_EQ(gm->GameState(), State::Playing);
        run.RunFor(1.4f);
        const float t1 = run.Clock()->LevelElapsedTime();
        run.RunFor(0.2f);
        EXPECT_GT(run.Clock()->LevelElapsedTime(), t1);
    } else {
        EXPECT_EQ(gm->GameState(), State::Playing);
        EXPECT_TRUE(running);
        EXPECT_FALSE(run.Pause()->Paused());
        EXPECT_FALSE(run.Pause()->Menu()->MenuShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Flow, SecondPauseDuringCountdown,
                         ::testing::Values(SecondPauseCase{"Button", false}, SecondPauseCase{"System", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PauseFlow, ResumeAgainDuringTheCountdownRestartsIt) {
    FlowRun run;
    run.PauseAndWait();
    run.PressContinue();
    run.RunFor(1.0f);
    run.Pause()->ResumeGame();
    run.RunFor(1.0f);
    EXPECT_TRUE(run.Pause()->Paused());
    run.RunFor(0.3f);
    EXPECT_FALSE(run.Pause()->Paused());
}

TEST(PauseFlow, SecondPauseWhilePausedChangesNothing) {
    FlowRun run;
    run.PauseAndWait();
    PauseMenuManager* menu = run.Pause()->Menu();
    run.Pause()->PauseGame();
    EXPECT_EQ(run.Pause()->Menu(), menu);
    // The guard was not re-armed by a second show.
    run.PressContinue();
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
}


// Home from a paused level: the level selection must not inherit the stopped clock; it takes
// the keys and starts a level that runs.
TEST(PauseFlow, HomeReachesALevelSelectionThatStartsALevel) {
    FlowRun run;
    GameDataManager* data = GameDataManager::Instance();
    for (int i = 0; i < 3; ++i) {
        const LevelDynamicData done(true, 1.0f, false, false, false, 30.0f);
        data->SetLevelDynamicDataForCurrentPlayer(0, i, done);
        data->SetPresentedLevelDynamicDataForCurrentPlayer(0, i, done);
    }
    run.RunFor(0.5f);
    run.PauseAndWait();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    run.PressHome();
    ASSERT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 300));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    auto* selection = FindObjectOfType<LevelSelectionManager>();
    ASSERT_TRUE(selection);
    ASSERT_TRUE(run.RunUntil([&] { return selection->InputEnabled(); }, 300));
    EXPECT_EQ(selection->CurrentPage(), 3);
    // The partial progress of the attempt left was presented and written back.
    EXPECT_GT(data->PresentedLevelDynamicDataForCurrentPlayer(0, 3).Progress(), 0.0f);
    run.script.KeyPress(run.script.Frame() + 1, KeyCode::Return);
    const std::string level = data->LevelStaticData(0, 3).SceneName();
    ASSERT_TRUE(run.RunUntil([&] { return run.Active() == level && run.Gm(); }, 300));
    ASSERT_TRUE(run.RunUntil([&] { return run.Gm()->GameState() == State::Playing; }, 300));
    const float t0 = run.Clock()->LevelElapsedTime();
    run.RunFor(0.5f);
    EXPECT_GT(run.Clock()->LevelElapsedTime(), t0);
}

}  // namespace
}  // namespace zorbin::test
