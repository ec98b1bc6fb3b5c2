#include <gtest/gtest.h>

#include <vector>

#include "FlowFixture.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/data/LocalSettings.h"
#include "game/gameplay/GhostRunner.h"
#include "game/services/LocalGameService.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/hud/SplitLine.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;
const FlowLevelDef kLevel{.groundEnd = 40.0f, .finishX = 14.0f, .checkpointX = 8.0f, .checkpointColor = "Blue"};

// Plays the level from its start to the finish, one physics step a frame: the player after each step.
std::vector<glm::vec2> PlayToTheFinish(FlowRun& run) {
    std::vector<glm::vec2> positions;
    GameplayManager* gm = run.Gm();
    while (gm->GameState() == State::Playing && positions.size() < 600) {
        run.Run(1);
        if (gm->GameState() == State::Playing) positions.push_back(run.Body()->Position());
    }
    EXPECT_EQ(gm->GameState(), State::Finished);
    return positions;
}

void PlayAgain(FlowRun& run) {
    SceneManager::LoadScene(FlowRun::kScene);
    for (int i = 0; i < 3 && !(run.Gm() && run.Gm()->GameState() == State::Playing); ++i) run.backend.Step(0.0f);
    ASSERT_NE(run.Gm(), nullptr);
}

// The finished run becomes the next attempt's ghost, which stands where the player stood in it
// after each physics step, and the checkpoint and the finish show the split against it.
TEST(GhostFlow, TheFinishedRunIsTheNextAttemptsGhostAndSplits) {
    FlowRun run(kLevel, 0, 3, "ghost");
    const std::vector<glm::vec2> best = PlayToTheFinish(run);
    ASSERT_GT(best.size(), 50u);
    const std::string board = GameDataManager::Instance()->LevelStaticData(0, 3).AndroidLeaderboardID();
    ASSERT_TRUE(LocalGameService::Instance()->BestRun(board).has_value());

    PlayAgain(run);
    auto* ghost = FindObjectOfType<GhostRunner>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->Following());
    EXPECT_TRUE(ghost->Visible());
    auto* split = FindObjectOfType<SplitLine>();
    ASSERT_NE(split, nullptr);
    std::vector<std::pair<int, std::string>> splits;
    // After the line's own subscription, so the line already shows the split.
    run.Run(1);
    ASSERT_EQ(glm::vec2(ghost->GetTransform().Position()), best[0]);
    Subscription seen = ghost->SplitEvent.Add([&](int index, float, float) { splits.emplace_back(index, split->Shown()); });
    for (size_t i = 1; i < best.size(); ++i) {
        run.Run(1);
        ASSERT_EQ(glm::vec2(ghost->GetTransform().Position()), best[i]) << "step " << i + 1;
    }
    run.RunUntil([&] { return run.Gm()->GameState() != State::Playing; }, 60);
    // The same inputs: level with the best run at the checkpoint and at the finish.
    ASSERT_EQ(splits.size(), 2u);
    EXPECT_EQ(splits[0], std::make_pair(0, std::string("+0.00")));
    EXPECT_EQ(splits[1].first, -1);
    EXPECT_EQ(splits[1].second.substr(0, 5), "+0.00");
    EXPECT_TRUE(split->_text->GetGameObject().ActiveSelf());
    // The level complete screen lists them.
    EXPECT_EQ(LevelCompleteSetup::LastResult().splits, "+0.00   " + LocalizationManager::LocalizedString("SplitFinish") + " +0.00");
}

TEST(GhostFlow, TheSettingHidesTheGhost) {
    FlowRun run(kLevel, 0, 3, "ghost-off");
    PlayToTheFinish(run);
    LocalSettings::SetGhost(false);
    PlayAgain(run);
    auto* ghost = FindObjectOfType<GhostRunner>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->Following());  // the splits still compare
    EXPECT_FALSE(ghost->Visible());
    LocalSettings::SetGhost(true);
}

TEST(SplitLine, TextsOfDifferences) {
    const std::pair<float, const char*> cases[] = {
        {-0.42f, "-0.42"}, {1.05f, "+1.05"}, {0.0f, "+0.00"}, {-0.004f, "+0.00"}, {-0.006f, "-0.01"}, {65.5f, "+65.50"},
    };
    for (const auto& [difference, text] : cases) EXPECT_EQ(GhostRunner::DifferenceText(difference), text) << difference;
    EXPECT_EQ(SplitLine::NextMedalText(31.2f, 30.0f, true), LocalizationManager::LocalizedString("SplitMedalGold") + " +1.20");
    EXPECT_EQ(SplitLine::NextMedalText(41.0f, 40.5f, false), LocalizationManager::LocalizedString("SplitMedalSilver") + " +0.50");
    EXPECT_EQ(SplitLine::NextMedalText(20.0f, 0.0f, true), "");  // gold reached: nothing to chase
}

}  // namespace
}  // namespace zorbin::test
