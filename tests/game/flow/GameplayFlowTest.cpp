#include <gtest/gtest.h>

#include <cmath>

#include "FlowFixture.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/TweenPosition.h"
#include "game/services/LeaderboardsManager.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/menus/LevelSelectionSetup.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;
using PState = PlayerController::PlayerStateEnum;

constexpr float kStartX = 2.0f;

float ExpectedProgress(float x, float finishX) { return (x - kStartX) / (finishX - kStartX); }

TEST(GameplayFlow, LevelStartPlacesPlayerAndCameraAndPlays) {
    FlowRun run;
    GameplayManager* gm = run.Gm();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->GameState(), State::Playing);
    EXPECT_EQ(run.Player()->PlayerState(), PState::Playing);
    EXPECT_FALSE(GameControlsManager::Instance()->DisableControls());
    EXPECT_FALSE(run.Hud()->InteractionDisabled());

    // No physics step has run yet: the camera stands exactly at the player plus its offset.
    const glm::vec2 p = run.Body()->Position();
    EXPECT_FLOAT_EQ(p.x, kStartX);
    GameCameraFollow* cam = run.Parts()->_gameCameraFollow.Get();
    const glm::vec3 c = cam->GetTransform().Position();
    EXPECT_FLOAT_EQ(c.x, p.x + cam->_offset.x);
    EXPECT_FLOAT_EQ(c.y, p.y + cam->_offset.y);
    EXPECT_FLOAT_EQ(c.z, cam->_offset.z);

    // Writing the current state is no transition at all.
    StateLog log(*gm);
    gm->SetGameState(State::Playing);
    EXPECT_TRUE(log.states.empty());
}

TEST(GameplayFlow, DeathWithoutCheckpointSavesProgressAndReloadsAfterThePresentation) {
    FlowRun run({.groundEnd = 20.0f});
    GameplayManager* gm = run.Gm();
    StateLog log(*gm);
    float deathX = 0.0f;
    const Subscription gameStateDidChange = gm->GameStateDidChangeEvent.Add([&](State s) {
        if (s == State::Dead) deathX = run.Body()->Position().x;
    });
    ASSERT_TRUE(run.RunUntil([&] { return gm->GameState() == State::Dead; }, 600));
    EXPECT_EQ(log.states, std::vector<State>{State::Dead});

    const LevelDynamicData rec = run.Record();
    EXPECT_FALSE(rec.IsFinished());
    EXPECT_NEAR(rec.Progress(), ExpectedProgress(deathX, 200.0f), 1e-5f);
    EXPECT_GT(rec.Progress(), 0.05f);
    EXPECT_TRUE(run.Hud()->HideAll());
    EXPECT_TRUE(run.Hud()->InteractionDisabled());
    EXPECT_TRUE(GameControlsManager::Instance()->DisableControls());
    EXPECT_EQ(run.Player()->PlayerState(), PState::Dead);
    EXPECT_EQ(run.Parts()->_gameCameraFollow->TargetRigidBody2D(), nullptr);

    // Another hit, a finish or a pause press during the presentation changes nothing.
    run.Player()->PlayerDidHitDeadlyElementEvent.Invoke(*run.Player());
    EnvironmentManager::Instance()->_levelFinish->PlayerDidEnterFinishEvent.Invoke();
    run.PressPause();
    EXPECT_EQ(log.states, std::vector<State>{State::Dead});

    // The death presentation takes 0.6 s of real time, then the level starts afresh.
    run.RunFor(0.5f);
    EXPECT_EQ(FindObjectOfType<GameplayManager>(), gm);
    EXPECT_EQ(gm->GameState(), State::Dead);
    ASSERT_TRUE(run.RunUntil([&] { return run.Gm() && run.Gm()->GameState() == State::Playing; }, 20));
    EXPECT_EQ(run.Active(), FlowRun::kScene);
    EXPECT_NEAR(run.Body()->Position().x, kStartX, 0.2f);
    EXPECT_LT(run.Clock()->LevelElapsedTime(), 0.1f);
    // The earlier attempt's progress survives the reload.
    EXPECT_NEAR(run.Record().Progress(), rec.Progress(), 1e-6f);
}

TEST(GameplayFlow, DeathAfterACheckpointRespawnsThereAndKeepsTheClock) {
    FlowRun run({.groundEnd = 20.0f, .checkpointX = 8.0f, .checkpointColor = "Red"});
    GameplayManager* gm = run.Gm();
    StateLog log(*gm);
    int respawns = 0;
    const Subscription playerDidTeleport = run.Player()->PlayerDidTeleportEvent.Add([&] { ++respawns; });
    float last = -1.0f;
    bool monotonic = true;
    auto step = [&] {
        const float t = run.Clock()->LevelElapsedTime();
        monotonic = monotonic && t >= last;
        last = t;
        return respawns >= 2;
    };
    ASSERT_TRUE(run.RunUntil(step, 1500));
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(gm->GameState(), State::Playing);
    EXPECT_EQ(run.Player()->PlayerState(), PState::Playing);
    EXPECT_NEAR(run.Body()->Position().x, 8.0f, 0.5f);
    EXPECT_EQ(run.Player()->GetComponent<PlayerColor>()->CurrentColor(), ZorbinColor::Red);
    EXPECT_TRUE(monotonic);
    // Two runs from the start line to the drop and one from the checkpoint: well past one run's time.
    EXPECT_GT(last, 2.0f);
    // The respawn saved nothing.
    EXPECT_FLOAT_EQ(run.Record().Progress(), 0.0f);
}

TEST(GameplayFlow, ScoreIsMillisecondsRoundedHalfToEven) {
    struct Case {
        float seconds;
        int32_t ms;
    } cases[] = {{1.0625f, 1062}, {1.1875f, 1188}, {12.3456f, 12346}, {0.0f, 0}, {20.5f, 20500}};
    for (const Case& c : cases) EXPECT_EQ(GameplayManager::ScoreFromTime(c.seconds), c.ms) << c.seconds;
}

// What a finish stores, by level kind and the record it finds.
struct FinishCase {
    const char* name;
    int level;           // 0: tutorial, 3: not
    bool priorFullRecord;  // finished before with coins and crystals
    bool switchColour;
    bool coins, noSwitch, score;
};

class FinishRules : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishRules, SaveTheResultReportTheScoreAndOpenLevelComplete) {
    const FinishCase& c = GetParam();
    FlowRun run({.groundEnd = 40.0f, .finishX = 14.0f}, 0, c.level, c.name);
    GameplayManager* gm = run.Gm();
    GameDataManager* data = GameDataManager::Instance();
    const LevelDynamicData prior = c.priorFullRecord ? LevelDynamicData(true, 1.0f, true, true, false, 50.0f)
                                                     : LevelDynamicData();
    data->SetLevelDynamicDataForCurrentPlayer(0, c.level, prior);
    if (c.switchColour) run.script.Tap(run.script.Frame() + 5, {0.25f * 1280, 0.4f * 720}, 2);
    const size_t submissions = LeaderboardsManager::Instance()->Submissions().size();
    StateLog log(*gm);
    ASSERT_TRUE(run.RunUntil([&] { return gm->GameState() != State::Playing; }, 600));
    ASSERT_EQ(log.states, std::vector<State>{State::Finished});
    EXPECT_EQ(run.Player()->ColorSwitchWasUsed(), c.switchColour);

    const float time = run.Clock()->LevelElapsedTime();
    const LevelDynamicData rec = run.Record(0, c.level);
    using O = LevelDynamicData::ObjectiveEnum;
    EXPECT_TRUE(rec.IsFinished());
    EXPECT_FLOAT_EQ(rec.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(rec.Time(), c.priorFullRecord ? std::min(time, prior.Time()) : time);
    EXPECT_EQ(rec.Objective(O::Coins), c.coins || c.priorFullRecord);
    EXPECT_EQ(rec.Objective(O::Crystals), c.coins || c.priorFullRecord);
    EXPECT_EQ(rec.Objective(O::NoColorSwitch), c.noSwitch);

    const auto& subs = LeaderboardsManager::Instance()->Submissions();
    ASSERT_EQ(subs.size(), submissions + (c.score ? 1 : 0));
    if (c.score) {
        EXPECT_EQ(subs.back().leaderboardID, data->LevelStaticData(0, c.level).AndroidLeaderboardID());
        EXPECT_EQ(subs.back().score, GameplayManager::ScoreFromTime(time));
    }
    const auto& result = LevelCompleteSetup::LastResult();
    EXPECT_EQ(result.levelNum, c.level);
    EXPECT_FLOAT_EQ(result.time, time);
    EXPECT_EQ(result.previous, prior);

    EXPECT_TRUE(run.Hud()->StopUpdatingTimeLabel);
    EXPECT_TRUE(run.Hud()->HideAll());
    EXPECT_TRUE(run.Hud()->InteractionDisabled());
    EXPECT_EQ(run.Player()->PlayerState(), PState::Finished);
    EXPECT_EQ(run.Parts()->_gameCameraTweenPosition->TargetPos(), glm::vec3(0, 0, 1));
    // A hit during the finish changes nothing.
    run.Player()->PlayerDidHitDeadlyElementEvent.Invoke(*run.Player());
    EXPECT_EQ(log.states.size(), 1u);

    // The finish presentation takes 2 s of real time, though it slows game time meanwhile.
    run.RunFor(1.9f);
    EXPECT_EQ(run.Active(), FlowRun::kScene);
    run.RunFor(0.2f);
    EXPECT_EQ(run.Active(), GameScenesManager::kLevelCompleteSceneName);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, FinishRules,
    ::testing::Values(
        // A tutorial saves finished, progress 1 and the time, completes no objective, reports nothing.
        FinishCase{"Tutorial", 0, false, false, false, false, false},
        // A first clean run completes coins and crystals (none registered) but not the no-switch one.
        FinishCase{"FirstCleanRun", 3, false, false, true, false, true},
        // Once coins and crystals are in the record, a run without switching completes it ...
        FinishCase{"CleanRunAfterFullRecord", 3, true, false, true, true, true},
        // ... and a run with a switch does not.
        FinishCase{"SwitchAfterFullRecord", 3, true, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameplayFlow, PauseThenContinueFreezesTimeThroughTheCountdown) {
    FlowRun run;
    GameplayManager* gm = run.Gm();
    run.RunFor(0.5f);
    StateLog log(*gm);
    run.PressPause();
    EXPECT_EQ(gm->GameState(), State::Paused);
    EXPECT_TRUE(run.Pause()->Paused());
    ASSERT_TRUE(run.Pause()->Menu());
    EXPECT_TRUE(run.Pause()->Menu()->MenuShown());
    EXPECT_TRUE(run.Clock()->Pause());
    EXPECT_TRUE(run.Hud()->HideAll());
    EXPECT_EQ(run.Parts()->_gameCameraTweenPosition->TargetPos(), glm::vec3(0, 0, 2));
    const float frozenAt = run.Clock()->LevelElapsedTime();
    const float x = run.Body()->Position().x;

    // The menu ignores its buttons for its first half second of real time.
    run.RunFor(0.4f);
    run.PressContinue();
    run.PressHome();
    run.PressRestart();
    EXPECT_EQ(log.states, std::vector<State>{State::Paused});
    run.RunFor(0.2f);
    run.PressContinue();
    EXPECT_EQ(log.states, (std::vector<State>{State::Paused, State::Playing}));
    EXPECT_FALSE(run.Pause()->Menu()->MenuShown());
    EXPECT_EQ(run.Parts()->_gameCameraTweenPosition->TargetPos(), glm::vec3(0));

    // Playing at once, but game time waits out 1.2 s of real time.
    int frames = 0;
    ASSERT_TRUE(run.RunUntil([&] { return ++frames, !run.Pause()->Paused(); }, 200));
    EXPECT_GE(frames * FlowRun::kDt, PauseManager::kResumeDuration - FlowRun::kDt - 1e-4f);
    EXPECT_LE(frames * FlowRun::kDt, PauseManager::kResumeDuration + 2 * FlowRun::kDt + 1e-4f);
    EXPECT_FLOAT_EQ(run.Clock()->LevelElapsedTime(), frozenAt);
    EXPECT_FLOAT_EQ(run.Body()->Position().x, x);
    EXPECT_GE(run.Hud()->PauseResumeInfo(), 1.0f);
    EXPECT_FALSE(run.Hud()->HideAll());
    run.RunFor(0.2f);
    EXPECT_GT(run.Clock()->LevelElapsedTime(), frozenAt + 0.15f);
    EXPECT_GT(run.Body()->Position().x, x);
}

TEST(GameplayFlow, ApplicationPausePausesOnlyWhilePlaying) {
    FlowRun run;
    GameplayManager* gm = run.Gm();
    run.RunFor(0.2f);
    run.backend.GetRuntime().SetApplicationPaused(true);
    EXPECT_EQ(gm->GameState(), State::Paused);
    run.backend.GetRuntime().SetApplicationPaused(false);
    EXPECT_EQ(gm->GameState(), State::Paused);  // the player continues from the menu
    gm->SetGameState(State::Dead);
    run.backend.GetRuntime().SetApplicationPaused(true);
    EXPECT_EQ(gm->GameState(), State::Dead);
}

// Leaving from the pause menu: home keeps the attempt's progress, restart does not.
struct LeaveCase {
    const char* name;
    bool home;
};
class LeaveFromPause : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveFromPause, OutTransitionThenTheNextScene) {
    const bool home = GetParam().home;
    FlowRun run({}, 0, 3, GetParam().name);
    GameplayManager* gm = run.Gm();
    run.RunFor(1.0f);
    run.PauseAndWait();
    const float x = run.Body()->Position().x;
    StateLog log(*gm);
    home ? run.PressHome() : run.PressRestart();
    EXPECT_EQ(log.states, std::vector<State>{State::OutTransition});
    EXPECT_EQ(run.Player()->PlayerState(), PState::Dead);
    EXPECT_EQ(run.Parts()->_gameCameraFollow->TargetRigidBody2D(), nullptr);
    EXPECT_TRUE(run.Hud()->InteractionDisabled());
    EXPECT_TRUE(run.Hud()->HideAll());
    const LevelDynamicData rec = run.Record(0, 3);
    if (home) {
        EXPECT_NEAR(rec.Progress(), ExpectedProgress(x, 200.0f), 1e-5f);
        EXPECT_GT(rec.Progress(), 0.01f);
    } else {
        EXPECT_FLOAT_EQ(rec.Progress(), 0.0f);
    }

    run.RunFor(0.1f);
    EXPECT_EQ(run.Active(), FlowRun::kScene);
    run.Run(3);
    if (home) {
        EXPECT_EQ(run.Active(), GameScenesManager::kLevelSelectionSceneName);
        EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::FadeFromBlack);
        EXPECT_EQ(LevelSelectionSetup::WorldNum(), 0);
        EXPECT_EQ(LevelSelectionSetup::LevelNum(), 3);
    } else {
        EXPECT_EQ(run.Active(), FlowRun::kScene);
        ASSERT_TRUE(run.Gm());
        EXPECT_EQ(run.Gm()->GameState(), State::Playing);
        // Back at the start, three frames into the new attempt (as far as from a fresh load).
        EXPECT_NEAR(run.Body()->Position().x, kStartX, 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flow, LeaveFromPause, ::testing::Values(LeaveCase{"Home", true}, LeaveCase{"Restart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorbin::test
