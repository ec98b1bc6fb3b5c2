#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PreferenceFile.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameDataManager.h"
#include "game/data/ProgressJson.h"
#include "game/data/ProgressStore.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/scenes/LevelBot.h"

namespace zorbin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLevel = "W0L00";

// Kills to run: ZORBIN_BLACKBOX_KILL_COUNT, else 30 (5 in sanitizer builds, where one run of the
// game takes seconds).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 5;
#else
constexpr int kDefaultKills = 30;
#endif
int KillCount() {
    const char* text = std::getenv("ZORBIN_BLACKBOX_KILL_COUNT");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultKills;
}

// A replay of the bot finishing the level, played in this process.
ReplayFile FinishingReplay(const fs::path& scratch) {
    PreferenceStore::ResetShared(scratch);
    HeadlessBackend backend;
    RegisterGameScenes();
    std::string error;
    auto scene = LevelRunner::SetupLevel(kLevel, error);
    EXPECT_TRUE(scene) << error;
    ReplayFile base;
    base.level = kLevel;
    base.maxFrames = 60 * 60;
    ReplayFile recorded;
    test::LevelBot bot;
    const auto report = LevelRunner::Run(backend, scene.value_or(""), base, std::ref(bot), &recorded);
    EXPECT_EQ(report.outcome, "finished");
    PreferenceStore::ResetShared();
    return recorded;
}

// Starts the real game on the replay, its output discarded.
pid_t StartGame(const fs::path& dataDir, const fs::path& replay) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(ZORBIN_EXE, ZORBIN_EXE, "--headless", "--data-dir", dataDir.c_str(), "--replay", replay.c_str(), "--report",
          (dataDir.parent_path() / "report.json").c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

struct Saved {
    bool readable = false;
    bool finished = false;
    float time = 0;
};

// What the save folder holds now: the store must decode as it is (no backup needed).
Saved ReadSave(const fs::path& dataDir) {
    Saved out;
    const fs::path file = dataDir / PreferenceStore::kFileName;
    if (!fs::exists(file)) {
        out.readable = true;  // nothing saved yet
        return out;
    }
    std::string error;
    auto bytes = FileIO::ReadFile(file, FileIO::kDefaultMaxBytes, error);
    if (!bytes || !PreferenceFile::Decode(*bytes, error)) return out;
    PreferenceStore store(file);
    const std::string text = store.GetString(ProgressStore::kGameDynamicDataKey);
    auto root = ProgressJson::FromText(text.empty() ? "{}" : text, error);
    if (!root) return out;
    out.readable = true;
    const auto& players = root->Players();
    if (players.empty() || !players[0] || players[0]->Worlds().empty() || !players[0]->Worlds()[0]) return out;
    const auto& levels = players[0]->Worlds()[0]->LevelsData();
    if (!levels.empty() && levels[0] && levels[0]->IsFinished()) {
        out.finished = true;
        out.time = levels[0]->Time();
    }
    return out;
}

// The game itself, killed with SIGKILL at random moments of a run that finishes a level and saves.
TEST(CrashSafety, KillingTheGameNeverLosesOrDamagesItsSave) {
    const int kills = KillCount();
    test::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path replayPath = folder.Path() / "finish.json";
    std::string error;
    ASSERT_TRUE(FinishingReplay(folder.Path() / "recording").Save(replayPath.string(), error)) << error;

    // One whole run first: how long it takes, and what it saves.
    const auto start = Clock::now();
    const pid_t first = StartGame(data, replayPath);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    const Saved expected = ReadSave(data);
    ASSERT_TRUE(expected.readable && expected.finished);

    // Then runs on the same folder killed anywhere from the start to past the end. Every run saves
    // the same finished record again, so each look must find it intact.
    std::mt19937 rng(20261225);
    int lost = 0, unreadable = 0, finishedBeforeKill = 0;
    for (int round = 0; round < kills; ++round) {
        const pid_t child = StartGame(data, replayPath);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<std::uint32_t>(runTime.count() * 5 / 4 + 1)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) ++finishedBeforeKill;
        const Saved now = ReadSave(data);
        if (!now.readable) ++unreadable;
        else if (!now.finished || now.time != expected.time) ++lost;
    }
    std::printf("game kills %d: lost %d, unreadable %d, run ended before the kill %d (a run takes %lld ms)\n", kills, lost,
                unreadable, finishedBeforeKill, static_cast<long long>(runTime.count() / 1000));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
}

}  // namespace
}  // namespace zorbin
