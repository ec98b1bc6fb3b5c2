/*
 * Feeds texts to the cloud handler and checks that strict base64 raises one event with the decoded
 * bytes, while other text raises a warning and no event. The run object empties a preference store
 * of its own, counts warnings through a log sink and records the events for comparison. Seed texts
 * are read by relative path, so the working directory must contain fuzz/corpus.
 */
#include "game/services/ICloudSyncManager.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameDataManager.h"

namespace zorbin {
namespace {

// A file that cannot be opened gives an empty string, so callers that need the text must check for
// that.
std::string Seed(const char* name) {
    std::ifstream in(std::string("fuzz/corpus/base64_decode/") + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CloudRun {
    CloudRun() {
        PreferenceStore::ResetShared(std::filesystem::temp_directory_path() /
                                     ("zorbin-cloud-" + std::to_string(::getpid())));
        PreferenceStore::Shared().DeleteAll();
        // The sink holds this, so the destructor has to remove it and the object must not be
        // copied or moved.
        token = Log::AddSink([this](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
        cloud = ICloudSyncManager::Instance();
        // The event passes a view of the bytes; copying them keeps them for later checks.
        received = cloud->ICloudSyncManagerDidReceiveNewDataEvent.Add(
            [this](std::span<const std::uint8_t> bytes) { events.emplace_back(bytes.begin(), bytes.end()); });
    }
    ~CloudRun() { Log::RemoveSink(token); }

    HeadlessBackend backend;
    ICloudSyncManager* cloud = nullptr;
    std::vector<std::vector<std::uint8_t>> events;
    int warnings = 0;
    int token = 0;
    Subscription received;
};

TEST(ICloudSyncManagerTest, StrictBase64RaisesTheEventWithItsBytesAndAnythingElseOnlyWarns) {
    CloudRun run;
    EXPECT_TRUE(run.cloud->NewDataLoadedHandler("QUJD"));
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0], (std::vector<std::uint8_t>{'A', 'B', 'C'}));
    EXPECT_EQ(run.warnings, 0);
    // In turn: a length that is no multiple of four, padding before the end, a line break, spaces,
    // and two seed files.
    for (const std::string& bad : {std::string("QUJ"), std::string("QU=D"), std::string("QUJD\n"),
                                   std::string("Q U J D"), Seed("cloud_line_break.txt"), Seed("bad_padding.txt")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(run.cloud->NewDataLoadedHandler(bad));
    }
    EXPECT_EQ(run.events.size(), 1u) << "no event for a malformed text";
    EXPECT_EQ(run.warnings, 6);
}

TEST(ICloudSyncManagerTest, ReceivedProgressNeverReachesTheStoreAndTheOutgoingOperationsDoNothing) {
    CloudRun run;
    GameDataManager& data = *GameDataManager::Instance();
    data.SetLevelDynamicDataForCurrentPlayer(0, 1, LevelDynamicData(true, 1.0f, true, true, false, 33.0f));
    const std::string payload = Seed("nrbf_payload.txt");
    ASSERT_FALSE(payload.empty());
    EXPECT_TRUE(run.cloud->NewDataLoadedHandler(payload));
    EXPECT_EQ(run.events.size(), 1u);
    EXPECT_EQ(data.LevelDynamicDataForCurrentPlayer(0, 1).Time(), 33.0f) << "the store's handler is not subscribed";
    run.cloud->SaveData(run.events[0]);
    run.cloud->Synchronize();
    EXPECT_EQ(run.events.size(), 1u);
}

}  // namespace
}  // namespace zorbin
