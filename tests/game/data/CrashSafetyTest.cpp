#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/ProgressJson.h"
#include "game/data/ProgressStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

// The version a saved tree carries: the best time of world 0, level 0 (0 for a fresh root).
std::int64_t VersionOf(const GameDynamicData& root) {
    if (root.Players().empty() || !root.Players()[0] || root.Players()[0]->Worlds().empty() || !root.Players()[0]->Worlds()[0])
        return 0;
    const auto& levels = root.Players()[0]->Worlds()[0]->LevelsData();
    return levels.empty() || !levels[0] ? 0 : static_cast<std::int64_t>(levels[0]->Time());
}

// Saves versions from `first` on in a loop and reports each one whose Save returned on `ackFd`.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, std::int64_t first, int ackFd) {
    PreferenceStore::ResetShared(folder);
    for (std::int64_t v = first;; ++v) {
        GameDynamicData root;
        WorldDynamicData& world = root.CurrentPlayerData().WorldData(0);
        world.SetLevelData(0, LevelDynamicData(true, 1.0f, v % 2 == 0, v % 3 == 0, false, static_cast<float>(v)));
        // Some bulk, so that a kill often lands inside a write.
        for (int l = 1; l < 60; ++l) world.SetPresentedLevelData(l, LevelDynamicData(false, static_cast<float>(v % 97) / 97.0f, true, false, true, 0));
        ProgressStore::SaveGameDynamicData(root);
        if (write(ackFd, &v, sizeof v) != sizeof v) _exit(3);
    }
}

TEST(CrashSafety, KillingASavingProcessNeverLosesOrDamagesProgress) {
    test::TempFolder folder;
    const auto file = folder.Path() / PreferenceStore::kFileName;
    std::mt19937 rng(20240611);
    std::int64_t lastAcked = 0;
    int lost = 0, unreadable = 0, inFlight = 0;
    LogCapture log;  // the loads below must not need a fallback either
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(folder.Path(), lastAcked + 1, fds[1]);
        }
        close(fds[1]);
        // Let the saver get going (a fresh process starts slowly under sanitizers), then kill it at
        // a random moment of its following saves.
        std::int64_t v;
        if (read(fds[0], &v, sizeof v) == sizeof v) lastAcked = v;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";
        while (read(fds[0], &v, sizeof v) == sizeof v) lastAcked = v;
        close(fds[0]);

        PreferenceStore store(file);
        const std::string text = store.GetString(ProgressStore::kGameDynamicDataKey);
        std::string error;
        auto root = ProgressJson::FromText(text.empty() ? "{}" : text, error);
        if (!root) {
            ++unreadable;
            continue;
        }
        const std::int64_t read = VersionOf(*root);
        // Every version whose save returned is on disk; one more may have been in flight.
        if (read == lastAcked + 1) {
            ++inFlight;
            lastAcked = read;
        } else if (read != lastAcked) {
            ++lost;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_GE(lastAcked, 200);  // every saver saved at least once before it was killed
    RecordProperty("saves", static_cast<int>(lastAcked));
    RecordProperty("killed_during_write", inFlight);
    PreferenceStore::ResetShared();
}

}  // namespace
}  // namespace zorbin
