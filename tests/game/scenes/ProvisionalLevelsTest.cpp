/*
 * Plays whole levels headlessly and compares the reports of the runs. Play sets up one level on
 * emptied preferences, drives it with the bot, a given replay or no input, and returns the report
 * together with the replay that the run filled in. That replay, or the one a recorder made
 * alongside, can then drive a second run of the same level. Two runs count as equal when their
 * reports give the same JSON text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "LevelBot.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/ReplayRecorder.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelArt.h"

namespace zorbin::test {
namespace {

struct Played {
    LevelRunner::Report report;
    ReplayFile replay;
};

Played Play(const std::string& level, bool withBot, const ReplayFile* replay = nullptr,
            ReplayFile* recordedByRecorder = nullptr) {
    const auto dir = std::filesystem::temp_directory_path() / ("zorbin-provisional-" + std::to_string(::getpid()) + "-" + level);
    // The folder name holds the process id and level, so a second run of a level in one process
    // would otherwise find the first run's progress.
    std::filesystem::remove_all(dir);
    PreferenceStore::ResetShared(dir);
    HeadlessBackend backend;
    RegisterGameScenes();
    std::string error;
    auto scene = LevelRunner::SetupLevel(level, error);
    EXPECT_TRUE(scene) << error;
    ReplayFile base;
    base.level = level;
    // At most 3600 frames, so a run that neither finishes nor dies still ends. A replay passed in
    // is used whole, with its own limit.
    base.maxFrames = 60 * 60;
    Played out;
    LevelBot bot;
    std::unique_ptr<ReplayRecorder> recorder;
    // Built before the run so that it can watch from the first frame. It takes the step and seed
    // from base, which matches the run only while no replay is passed.
    if (recordedByRecorder)
        recorder = std::make_unique<ReplayRecorder>(backend.GetRuntime(), *scene, base.frameDelta, base.seed);
    out.report = LevelRunner::Run(backend, *scene, replay ? *replay : base,
                                  withBot ? LevelRunner::Pilot(std::ref(bot)) : LevelRunner::Pilot(), &out.replay);
    if (recorder) *recordedByRecorder = recorder->Replay();
    return out;
}

// What the window's recorder writes plays back to the run it watched.
TEST(ProvisionalLevels, RecordedPlayReplaysToTheSameReport) {
    ReplayFile recorded;
    const Played live = Play("W0L03", true, nullptr, &recorded);
    ASSERT_EQ(live.report.outcome, "finished");
    std::string error;
    // Going through JSON text and back puts the written format under test too, not just the
    // recorded events.
    auto parsed = ReplayFile::Parse(recorded.ToJson(), "recorded.json", error);
    ASSERT_TRUE(parsed) << error;
    const Played again = Play("W0L03", false, &*parsed);
    EXPECT_EQ(again.report.ToJson(), live.report.ToJson());
}

// The art, scenery and effects only watch: a run with them plays out exactly as one without.
// The dressed run happens in a child process, since the art stays installed once it is.
TEST(ProvisionalLevels, ArtAndEffectsLeaveThePlayAlone) {
    const Played bare = Play("W0L05", true);
    ASSERT_EQ(bare.report.outcome, "finished");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        LevelArt::Install();
        const std::string json = Play("W0L05", false, &bare.replay).report.ToJson();
        const bool written = write(fds[1], json.data(), json.size()) == static_cast<ssize_t>(json.size());
        // _exit ends the child here, without running the rest of the tests or the parent's exit
        // handlers a second time.
        _exit(written ? 0 : 1);
    }
    // The parent must drop its own write end: read returns 0 only once every copy is closed, so
    // the loop below would otherwise never end.
    close(fds[1]);
    std::string dressed;
    char buf[4096];
    // Drained before waitpid, because a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) dressed.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dressed, bare.report.ToJson());
}

TEST(ProvisionalLevels, NoInputDiesWithoutACheckpoint) {
    const Played run = Play("W0L02", false);
    EXPECT_EQ(run.report.outcome, "dead");
    EXPECT_FALSE(run.report.scoreMs);
}

}  // namespace
}  // namespace zorbin::test
