/*
 * Sends progress records through the NRBF byte stream and back, in memory, through a file and
 * through the preference store, and compares the result with the source. Serializing and reading
 * both hand back an optional-like result and take one error string, so a refusal shows as an empty
 * result. The last test feeds cut, altered and random bytes to the reader, which has to refuse
 * them or at least survive them.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/data/ProgressJson.h"
#include "game/data/SerializationHelpers.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

// World 0 gets a finished level and world 1 an unfinished presented one at index 2, so the stream
// has to carry both level arrays and the empty slots before an entry.
GameDynamicData SampleProgress() {
    GameDynamicData root;
    PlayerDynamicData& player = root.CurrentPlayerData();
    player.SetLastPlayedLevel(1, 2);
    player.SetLateColorSwitchHintWasShown();
    player.WorldData(0).SetLevelData(0, LevelDynamicData(true, 1.0f, true, true, true, 17.25f));
    player.WorldData(1).SetPresentedLevelData(2, LevelDynamicData(false, 0.75f, true, false, false, 0.0f));
    return root;
}

TEST(SerializationHelpers, ProgressRoundTripsThroughNrbf) {
    const GameDynamicData root = SampleProgress();
    std::string error;
    auto bytes = SerializationHelpers::SerializeObject(root, error);
    ASSERT_TRUE(bytes);
    auto back = SerializationHelpers::DeserializeData<GameDynamicData>(*bytes, error);
    ASSERT_TRUE(back) << error;
    // Compared as text because LevelDynamicData's own equality looks at progress alone for an
    // unfinished level and would miss lost flags.
    EXPECT_EQ(ProgressJson::ToText(*back), ProgressJson::ToText(root));
    // Another record's stream is not progress.
    EXPECT_FALSE(SerializationHelpers::DeserializeData<GameCenterDynamicData>(*bytes, error));
}

TEST(SerializationHelpers, GameCenterCacheRoundTripsThroughAFile) {
    test::TempFolder tmp;
    GameCenterDynamicData cache;
    cache.AddNonSubmittedScore("board.a", 41250);
    cache.AddNonSubmittedScore("board.b", 1);
    // A second, lower score for a board already in the cache. Whatever the cache makes of it, the
    // file has to bring back the same.
    cache.AddNonSubmittedScore("board.a", 40000);
    cache.SetLastLoadedAchievements({Achievement("CgkIz0rb1nEAIQAQ01", 100.0f), Achievement("x", 12.5f)});
    const auto path = tmp.Path() / "GameCenter.dat";
    std::string error;
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(path, cache, error));
    auto back = SerializationHelpers::DeserializeDataFromFile<GameCenterDynamicData>(path, error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NonSubmittedScores(), cache.NonSubmittedScores());
    EXPECT_EQ(back->LastLoadedAchievements(), cache.LastLoadedAchievements());
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromFile<GameCenterDynamicData>(tmp.Path() / "missing.dat", error));

    GameCenterDynamicData empty;
    // An empty record still makes a valid stream: the result holds a value whose score list is
    // empty, which differs from no result.
    auto emptyBack = SerializationHelpers::DeserializeData<GameCenterDynamicData>(*SerializationHelpers::SerializeObject(empty, error), error);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->NonSubmittedScores().empty());
}

TEST(SerializationHelpers, AchievementRecordAndPreferenceForm) {
    test::TempFolder tmp;
    PreferenceStore::ResetShared(tmp.Path());
    AchievementsDynamicData record;
    record.SetAchievementProgress("a", 100.0f);
    record.SetAchievementProgress("b", 33.5f);
    std::string error;
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToPreferences("AchievementsDynamicData", record, error));
    auto back = SerializationHelpers::DeserializeDataFromPreferences<AchievementsDynamicData>("AchievementsDynamicData", error);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["b"], 33.5f);
    EXPECT_EQ((*back)["missing"], 0.0f);
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromPreferences<AchievementsDynamicData>("none", error));
    PreferenceStore::Shared().SetString("bad", "not base64!");
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromPreferences<AchievementsDynamicData>("bad", error));
    // Done while the temporary folder still exists, so the shared store does not go on pointing at
    // a deleted one.
    PreferenceStore::ResetShared();
}

TEST(SerializationHelpers, DamagedStreamsGiveNothing) {
    std::string error;
    const auto good = *SerializationHelpers::SerializeObject(SampleProgress(), error);
    // Tries each strict prefix, from 0 bytes up to one byte short of the whole.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(SerializationHelpers::DeserializeData<GameDynamicData>(
            std::span<const std::uint8_t>(good.data(), n), error))
            << n;
    // The fixed seed repeats the same byte sequences on each run, so a failure can be reproduced.
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) {
        auto bytes = good;
        // One changed byte can still leave a readable stream, for instance when the same value is
        // drawn again, so the result below is ignored and only surviving the read counts.
        bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        (void)SerializationHelpers::DeserializeData<GameDynamicData>(bytes, error);
        // Lengths run from 0 to 299, so empty input is possible too.
        std::vector<std::uint8_t> noise(rng() % 300);
        for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
        EXPECT_FALSE(SerializationHelpers::DeserializeData<GameDynamicData>(noise, error));
    }
}

}  // namespace
}  // namespace zorbin
