/*
 * Checks the authored level data in two ways. The first tests build small records or JSON texts by
 * hand and pin down medal limits, counts and what the parser refuses. The content tests load the
 * real game data and services config and check rules the data has to keep, such as distinct ids
 * and unlock costs that can be met; they are skipped when no content folder is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/platform/Resources.h"
#include "game/data/GameServicesConfig.h"
#include "game/data/GameStaticDataJson.h"

namespace zorbin {
namespace {

// Only the medal times and the tutorial flag vary; the other fields are fixed because the tests
// using this do not look at them.
LevelStaticData Level(float gold, float silver, bool tutorial = false) {
    return LevelStaticData("S", "1", tutorial, gold, silver, 0, "ios", "android");
}

// Both limits are inclusive: 30 is still gold and 40 still silver, while the next float above each
// drops one medal. The next medal time is the limit to beat for the better medal, and 0 once gold
// is reached.
TEST(LevelStaticData, MedalAndNextMedalTimes) {
    const LevelStaticData level = Level(30.0f, 40.0f);
    // Comparisons with NaN are false, so such a time meets neither limit and ends up as bronze
    // with 40 as the next target.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float time;
        MedalTypeEnum medal;
        float next;
    } cases[] = {
        {10.0f, MedalTypeEnum::Gold, 0.0f},
        {30.0f, MedalTypeEnum::Gold, 0.0f},
        {std::nextafter(30.0f, 99.0f), MedalTypeEnum::Silver, 30.0f},
        {40.0f, MedalTypeEnum::Silver, 30.0f},
        {std::nextafter(40.0f, 99.0f), MedalTypeEnum::Bronze, 40.0f},
        {1000.0f, MedalTypeEnum::Bronze, 40.0f},
        {nan, MedalTypeEnum::Bronze, 40.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(level.MedalTypeForTime(c.time), c.medal) << c.time;
        EXPECT_EQ(level.NextMedalTimeForTime(c.time), c.next) << c.time;
    }
}

TEST(GameStaticData, CountsLevelsAndTutorials) {
    // World 0 has 2 tutorials out of 2 levels and world 1 has 1 out of 3, which gives 3 tutorials
    // and 5 levels in total. No version is passed, so the default is read below.
    GameStaticData data({WorldStaticData({Level(1, 2, true), Level(1, 2, true)}, "all tutorials"),
                         WorldStaticData({Level(1, 2, true), Level(1, 2), Level(1, 2)}, "mixed")});
    EXPECT_EQ(data.Worlds()[0].NumberOfTutorialLevels(), data.Worlds()[0].NumberOfLevels());
    EXPECT_EQ(data.Worlds()[1].NumberOfTutorialLevels(), 1);
    EXPECT_EQ(data.NumberOfTutorialLevels(), 3);
    EXPECT_EQ(data.NumberOfAllLevels(), 5);
    EXPECT_EQ(data.Version(), "1.0");
}

TEST(GameStaticDataJson, ReadsTheAuthoredFieldsAndRefusesWrongTypes) {
    std::string error;
    // The silver time is written as a whole number and the gold time with a fraction; both must be
    // accepted as floats.
    auto data = GameStaticDataJson::FromText(R"({"_version":"2","_worlds":[{"_name":"W","_levels":[
        {"_sceneName":"W0L00","_levelID":"7","_isTutorial":true,"_timeForGoldMedal":12.5,"_timeForSilverMedal":15,
         "_zorbinsToUnlock":3,"_leaderboardID":"ios.7","_androidLeaderboardID":"and.7"}]}]})", error);
    ASSERT_TRUE(data);
    const LevelStaticData& l = data->Worlds()[0].Levels()[0];
    EXPECT_EQ(data->Version(), "2");
    EXPECT_EQ(data->Worlds()[0].Name(), "W");
    EXPECT_EQ(l.SceneName(), "W0L00");
    EXPECT_EQ(l.LevelID(), "7");
    EXPECT_TRUE(l.IsTutorial());
    EXPECT_EQ(l.TimeForGoldMedal(), 12.5f);
    EXPECT_EQ(l.TimeForSilverMedal(), 15.0f);
    EXPECT_EQ(l.ZorbinsToUnlock(), 3);
    EXPECT_EQ(l.LeaderboardID(), "ios.7");
    EXPECT_EQ(l.AndroidLeaderboardID(), "and.7");
    // In turn: an array as root, an object in place of the world list, a number for a bool, a
    // number too large for an int, and text that breaks off.
    for (const char* bad : {"[]", R"({"_worlds":{}})", R"({"_worlds":[{"_levels":[{"_isTutorial":1}]}]})",
                            R"({"_worlds":[{"_levels":[{"_zorbinsToUnlock":1e20}]}]})", "{"})
        EXPECT_FALSE(GameStaticDataJson::FromText(bad, error)) << bad;
}

TEST(Content, GameStaticDataHasTwoPlayableWorlds) {
    if (Resources::Root().empty()) GTEST_SKIP() << "no content folder";
    const GameStaticData data = GameStaticDataJson::Load();
    ASSERT_GE(data.Worlds().size(), 2u);
    // Declared outside both loops, so an id used in two different worlds counts as a duplicate
    // too.
    std::set<std::string> ids;
    for (const auto& world : data.Worlds()) {
        ASSERT_GE(world.NumberOfLevels(), 1);
        for (const auto& level : world.Levels()) {
            EXPECT_TRUE(ids.insert(level.LevelID()).second) << "duplicate level id " << level.LevelID();
            EXPECT_FALSE(level.SceneName().empty());
            EXPECT_FALSE(level.LeaderboardID().empty());
            EXPECT_FALSE(level.AndroidLeaderboardID().empty());
            // With equal or swapped limits no time could earn silver, as gold is tested first.
            EXPECT_LT(level.TimeForGoldMedal(), level.TimeForSilverMedal()) << level.SceneName();
        }
    }
}

// Tutorials complete no objectives, so they earn no zorbins: a level asking more than the
// levels before it can give would stay locked for good.
TEST(Content, EveryUnlockCostCanBeEarnedBeforeTheLevel) {
    if (Resources::Root().empty()) GTEST_SKIP() << "no content folder";
    const GameStaticData data = GameStaticDataJson::Load();
    // Upper bound of zorbins a player can own on reaching a level, summed over the worlds in
    // order.
    int earnable = 0;
    for (const auto& world : data.Worlds())
        for (const auto& level : world.Levels()) {
            // Checked before the level adds its own share. The first normal level therefore has to
            // cost 0, and after two normal levels the cost may be at most 6.
            EXPECT_LE(level.ZorbinsToUnlock(), earnable) << level.SceneName();
            if (!level.IsTutorial()) earnable += 3;
        }
}

TEST(Content, GameServicesHasThirteenDistinctAchievementsAndAnAnalyticsKey) {
    if (Resources::Root().empty()) GTEST_SKIP() << "no content folder";
    // Reset before and after, so that no shared config is carried in from an earlier test or on to
    // a later one.
    GameServicesConfig::ResetShared();
    const GameServicesConfig& config = GameServicesConfig::Shared();
    std::set<std::string> ids;
    for (const char* name :
         {"kCompleteAllObjectivesInWorld0AchievementID", "kCollectAllCoinsInWorld0AchievementID",
          "kCollectAllCrystalsInWorld0AchievementID", "kCompleteAllObjectivesSomewhereAchievementID",
          "k3StarsSomewhereAchievementID", "k3StarsEverywhereInWorld0AchievementID", "kFinishHalfOfWorld0AchievementID",
          "kFinishTheWorld0AchievementID", "kCompleteAllObjectivesInWorld1AchievementID",
          "kCollectAllCoinsInWorld1AchievementID", "kCollectAllCrystalsInWorld1AchievementID",
          "kFinishTheWorld1AchievementID", "k3StarsEverywhereInWorld1AchievementID"}) {
        EXPECT_EQ(config.AchievementID(name).size(), 18u) << name;
        ids.insert(config.AchievementID(name));
    }
    // One id for each name in the list above; two names with the same id would leave fewer in the
    // set.
    EXPECT_EQ(ids.size(), 13u);
    ASSERT_EQ(config.AnalyticsKey().size(), 20u);
    for (char c : config.AnalyticsKey()) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    GameServicesConfig::ResetShared();
}

}  // namespace
}  // namespace zorbin
