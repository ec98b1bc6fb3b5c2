/*
 * Plays a small scripted level to its finish, takes the best run this stores, and starts the level
 * again from that record, either to watch it or to practise from one of its checkpoints. Each test
 * first makes its own record with PlayTheBestRun, then sets the mode through PlayModeSetup and
 * calls Enter, because the mode has to be in place before the scene loads. RunToTheEnd measures
 * both the original and the replay, so the two can be compared exactly. Two tests also snapshot
 * the data folder and the stored scores beforehand, and compare them at the end to show that
 * nothing was saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FlowFixture.h"
#include "engine/core/FramePace.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/BestRunOffer.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/GhostRunner.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/PracticeRun.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/WatchRun.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/services/LeaderboardsManager.h"
#include "game/services/LocalGameService.h"
#include "game/ui/hud/PlayModeMark.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;

// Two checkpoints on the way to the finish.
const std::string kCheckpoints =
    R"(,"checkpoints":[{"pos":[8,2],"size":[0.5,6],"color":"Blue"},{"pos":[16,2],"size":[0.5,6],"color":"Red"}])";
// The ground ends at 60, far beyond the finish at 26, so the player has floor under the whole run.
FlowLevelDef Level() { return {.groundEnd = 60.0f, .finishX = 26.0f, .extra = kCheckpoints}; }

// The indices 0 and 3 must match those given to FlowRun in each test, or the lookups would read
// another level's board.
std::string Board() { return GameDataManager::Instance()->LevelStaticData(0, 3).AndroidLeaderboardID(); }

// Every file of the data folder, by path, with its bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        // Folders themselves are left out, so a new but empty folder does not count as a
        // difference.
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[e.path().string()] = bytes.str();
    }
    return out;
}

std::filesystem::path DataDir() { return PreferenceStore::Shared().FilePath().parent_path(); }

// Loads the level again in the mode set up, as the menus would, until it plays.
void Enter(FlowRun& run) {
    SceneManager::LoadScene(FlowRun::kScene);
    // Frames of zero length let the load go through without adding frame time. The manager is
    // looked up anew each time, since it can be null while the scene changes.
    for (int i = 0; i < 3 && !(run.Gm() && run.Gm()->GameState() == State::Playing); ++i) run.backend.Step(0.0f);
    ASSERT_NE(run.Gm(), nullptr);
}

struct Finish {
    int frames = 0;
    int steps = 0;
    glm::vec2 position{0.0f};
    float time = 0.0f;
};

// Runs frames until the attempt is over: the frames run, and where the player stood and the level
// clock at the moment of the finish.
Finish RunToTheEnd(FlowRun& run, int maxFrames = 1200) {
    // The values are taken inside the state callback because a frame can hold more than one
    // physics step, so reading them after the frame could be a step late. The callback refers to
    // locals of this function and is valid only while it runs.
    Finish f;
    GameplayManager* gm = run.Gm();
    bool finished = false;
    const Subscription state = gm->GameStateDidChangeEvent.Add([&](State s) {
        // Keeps the first finish only; a repeated event would otherwise overwrite the measured
        // values.
        if (s != State::Finished || finished) return;
        finished = true;
        f.position = run.Body()->Position();
        f.time = run.Clock()->LevelElapsedTime();
        f.steps = RunRecorder::Instance()->Steps();
    });
    // The frame in which the finish falls is counted too. The limit turns a run that never
    // finishes into a failure instead of an endless loop.
    while (!finished && f.frames < maxFrames) {
        run.Run(1);
        ++f.frames;
    }
    EXPECT_TRUE(finished);
    return f;
}

// The ranked run that becomes the best run: jumps and a colour switch on the way.
Finish PlayTheBestRun(FlowRun& run) {
    // Key times are relative to the current script frame, as loading has already used some. The
    // jumps are held for 14 and 10 frames, and with the switch between them they give the five or
    // more inputs that the watch test expects in the record.
    const int at = run.script.Frame();
    run.script.Key(at + 20, KeyCode::Space, true).Key(at + 34, KeyCode::Space, false);
    run.script.KeyPress(at + 50, KeyCode::X);
    run.script.Key(at + 70, KeyCode::Space, true).Key(at + 80, KeyCode::Space, false);
    return RunToTheEnd(run);
}

TEST(WatchRunFlow, TheBestRunPlaysAgainToItsFinishAtOneAndTwoTimesItsSpeedSavingNothing) {
    FlowRun run(Level(), 0, 3, "watch");
    const Finish best = PlayTheBestRun(run);
    const auto record = LocalGameService::Instance()->BestRun(Board());
    ASSERT_TRUE(record.has_value());
    ASSERT_GE(record->inputs.size(), 5u);
    ASSERT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelCompleteSceneName; }, 600));
    run.Run(300);  // the level complete screen has written all it writes
    // Taken only after the result screen has settled; an earlier snapshot would blame the watched
    // runs for the ranked run's own late writes.
    const auto files = Files(DataDir());
    const auto scores = LocalGameService::Instance()->StoredScores(Board()).size();

    // The expected frame count further down rounds up: a best run of 101 frames takes (101 + 2 -
    // 1) / 2 = 51 frames at speed 2, the last one only partly needed. At speed 1 the count stays
    // the same.
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        PlayModeSetup::SetupWatch(*record, PlayModeSetup::ReturnToEnum::LevelSelection);
        // Set before Enter, so the level already starts at this pace; the FramePace check after
        // loading confirms it.
        PlayModeSetup::SetWatchSpeed(speed);
        Enter(run);
        ASSERT_NE(WatchRun::Instance(), nullptr);
        EXPECT_EQ(Runtime::Current().GetOrEmplace<FramePace>().FramesPerCall(), speed);
        auto* mark = FindObjectOfType<PlayModeMark>();
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->GetGameObject().ActiveInHierarchy());
        // The watcher's own jump and switch change nothing.
        const int at = run.script.Frame();
        run.script.Key(at + 5, KeyCode::Space, true).Key(at + 60, KeyCode::Space, false).KeyPress(at + 40, KeyCode::X);
        const Finish watched = RunToTheEnd(run);
        EXPECT_FALSE(WatchRun::Instance()->Diverged());
        // Compared without a tolerance: the replay has to repeat the same float results, not just
        // come close.
        EXPECT_EQ(watched.position, best.position);
        // At the best run's time: on the same physics step. The clock reads game time since the
        // level's start in float, whose rounding follows how long the game had run before.
        EXPECT_EQ(watched.steps, best.steps);
        EXPECT_NEAR(watched.time, record->finishTime, 1e-4f);
        // Two of the run's frames in each frame: the same run in half the frames.
        EXPECT_EQ(watched.frames, (best.frames + speed - 1) / speed);
        ASSERT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 600));
        // The pace belongs to the watched run and must be back at one on leaving, or the menus
        // would run at double speed too.
        EXPECT_EQ(Runtime::Current().GetOrEmplace<FramePace>().FramesPerCall(), 1);
        // Gives a late write time to reach the disk before the next pass or the final comparison.
        run.Run(300);
    }
    EXPECT_EQ(LocalGameService::Instance()->StoredScores(Board()).size(), scores);
    EXPECT_EQ(Files(DataDir()), files);
}

TEST(WatchRunFlow, TabSwitchesTheSpeedAndTheRunStaysTheSame) {
    FlowRun run(Level(), 0, 3, "watch-tab");
    const Finish best = PlayTheBestRun(run);
    PlayModeSetup::SetupWatch(*LocalGameService::Instance()->BestRun(Board()), PlayModeSetup::ReturnToEnum::LevelSelection);
    Enter(run);
    // Pressed 30 frames in, so the speed changes while the replay is under way. The saving depends
    // on that moment, which is why the frame count is only checked to be lower.
    run.script.KeyPress(run.script.Frame() + 30, KeyCode::Tab);
    const Finish watched = RunToTheEnd(run);
    EXPECT_EQ(WatchRun::Instance()->Speed(), 2);
    EXPECT_LT(watched.frames, best.frames);
    EXPECT_EQ(watched.position, best.position);
}

TEST(WatchRunFlow, ARunThatDoesNotReplayIsNotOfferedAndNotShown) {
    FlowRun run(Level(), 0, 3, "watch-mismatch");
    PlayTheBestRun(run);
    const RunRecord best = *LocalGameService::Instance()->BestRun(Board());
    const std::uint32_t hash = best.levelHash;
    const auto hashIs = [](std::optional<std::uint32_t> h) { return [h](const std::string&) { return h; }; };
    // One altered record or level with the offer expected for it. A different simulation or step
    // only rules out watching and keeps both checkpoints, while a level hash that does not match
    // also brings the checkpoints down to 0.
    struct Case {
        const char* what;
        BestRunOffer::LevelHash levelHash;
        std::int32_t simulation;
        float step;
        const char* reason;
        int checkpoints;
    };
    const Case cases[] = {
        {"this build and level", hashIs(hash), RunRecord::kSimulationVersion, best.stepDelta, "", 2},
        {"other level content", hashIs(hash + 1), RunRecord::kSimulationVersion, best.stepDelta, "WatchLevelChanged", 0},
        {"an unreadable level", hashIs(std::nullopt), RunRecord::kSimulationVersion, best.stepDelta, "WatchLevelChanged", 0},
        {"another simulation", hashIs(hash), RunRecord::kSimulationVersion + 1, best.stepDelta, "WatchOtherVersion", 2},
        {"another step", hashIs(hash), RunRecord::kSimulationVersion, best.stepDelta * 2.0f, "WatchOtherVersion", 2},
    };
    // A lower score ranks better here, so the reports of 99 down to 95 each replace the one
    // before, and every offer is built from its own case's record.
    int score = 100;
    for (const Case& c : cases) {
        RunRecord r = best;
        r.simulation = c.simulation;
        r.stepDelta = c.step;
        LeaderboardsManager::Instance()->ReportScore(Board(), --score, &r);  // each the best so far: the best run
        const BestRunOffer offer = BestRunOffer::For(Board(), "FlowLevel", c.levelHash);
        // The run is still offered when it cannot be watched; the refusal is carried by the reason
        // key alone.
        ASSERT_TRUE(offer.run.has_value()) << c.what;
        EXPECT_EQ(offer.watchReasonKey, c.reason) << c.what;
        EXPECT_EQ(offer.CanWatch(), std::string(c.reason).empty()) << c.what;
        EXPECT_EQ(offer.checkpoints, c.checkpoints) << c.what;
    }
    // Started anyway, a run of other content leaves at once without a step of its own.
    RunRecord other = best;
    other.levelHash = hash + 1;
    PlayModeSetup::SetupWatch(other, PlayModeSetup::ReturnToEnum::LevelSelection);
    Enter(run);
    run.Run(1);
    EXPECT_EQ(run.Gm()->GameState(), State::OutTransition);
    EXPECT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 300));
    // A run that leaves its path is stopped there.
    RunRecord bent = best;
    // Only the recorded position of index 40 is moved; the inputs stay as they were. The replay
    // therefore plays normally until that position is compared, and needs a path of more than 40
    // entries.
    bent.path[40].y += 1.0f;
    PlayModeSetup::SetupWatch(bent, PlayModeSetup::ReturnToEnum::LevelSelection);
    Enter(run);
    // The instance is tested first because the condition may run while no watched run exists.
    ASSERT_TRUE(run.RunUntil([&] { return WatchRun::Instance() && WatchRun::Instance()->Diverged(); }, 120));
    EXPECT_NE(run.Gm()->GameState(), State::Finished);
    EXPECT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 300));
}

// Repeats the x positions in kCheckpoints, so the two have to change together.
float CheckpointX(int index) { return index == 0 ? 8.0f : 16.0f; }

TEST(PracticeFlow, StartsAtTheChosenCheckpointRestartsThereAndSavesNothing) {
    FlowRun run(Level(), 0, 3, "practice");
    PlayTheBestRun(run);
    const RunRecord best = *LocalGameService::Instance()->BestRun(Board());
    // The loop below picks splits 0 and 1, so the record needs one for each checkpoint.
    ASSERT_EQ(best.splits.size(), 2u);
    ASSERT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelCompleteSceneName; }, 600));
    run.Run(300);
    const auto files = Files(DataDir());
    const auto scores = LocalGameService::Instance()->StoredScores(Board()).size();
    const LevelDynamicData record = run.Record();

    for (int split : {0, 1}) {
        SCOPED_TRACE(split);
        PlayModeSetup::SetupPractice(best, split);
        Enter(run);
        const float x = CheckpointX(split);
        ASSERT_NE(PracticeRun::Instance(), nullptr);
        ASSERT_NE(PracticeRun::Instance()->PracticeCheckpoint(), nullptr);
        EXPECT_EQ(PracticeRun::Instance()->PracticeCheckpoint()->GetTransform().Position().x, x);
        // The checkpoint already counts as the last one reached, without the player having run
        // into it, so a death leads back to it.
        EXPECT_EQ(CheckpointManager::Instance()->LastCheckpoint(), PracticeRun::Instance()->PracticeCheckpoint());
        EXPECT_NEAR(run.Body()->Position().x, x, 0.01f);
        // A missing ghost and one that follows nothing both pass.
        EXPECT_EQ(FindObjectOfType<GhostRunner>() && FindObjectOfType<GhostRunner>()->Following(), false);
        run.Run(60);
        // Makes sure the player has left the checkpoint; otherwise the restart checks below would
        // pass without any restart.
        EXPECT_GT(run.Body()->Position().x, x + 1.0f);
        // R: at once the level again, at the same checkpoint.
        run.script.KeyPress(run.script.Frame(), KeyCode::R);
        // After 60 frames of play, a clock near zero can only belong to a new attempt. Four frames
        // leave no room for a long transition, whereas the pause menu's restart gets 120.
        ASSERT_TRUE(run.RunUntil([&] { return run.Gm() && run.Clock()->LevelElapsedTime() < 0.05f; }, 4));
        EXPECT_NEAR(run.Body()->Position().x, x, 0.01f);
        // So does the pause menu's restart.
        run.PauseAndWait();
        run.PressRestart();
        ASSERT_TRUE(run.RunUntil([&] { return run.Gm() && run.Gm()->GameState() == State::Playing && run.Clock()->LevelElapsedTime() < 0.05f; }, 120));
        EXPECT_NEAR(run.Body()->Position().x, x, 0.05f);
        // The finish leads back to the level selection, not to a result.
        RunToTheEnd(run);
        ASSERT_TRUE(run.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 600));
        run.Run(300);
    }
    EXPECT_EQ(LocalGameService::Instance()->StoredScores(Board()).size(), scores);
    EXPECT_TRUE(run.Record().Equals(record));
    EXPECT_EQ(Files(DataDir()), files);
}

TEST(PracticeFlow, ADeathRespawnsAtThePracticeCheckpoint) {
    FlowRun run(Level(), 0, 3, "practice-death");
    PlayTheBestRun(run);
    PlayModeSetup::SetupPractice(*LocalGameService::Instance()->BestRun(Board()), 1);
    Enter(run);
    int respawns = 0;
    const Subscription teleported = run.Player()->PlayerDidTeleportEvent.Add([&] { ++respawns; });
    // Raises the death event directly instead of steering into a hazard. No frame runs before the
    // checks, so the respawn has to happen within this call.
    run.Player()->PlayerDidHitDeadlyElementEvent.Invoke(*run.Player());
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    EXPECT_NEAR(run.Body()->Position().x, CheckpointX(1), 0.01f);
}

}  // namespace
}  // namespace zorbin::test
