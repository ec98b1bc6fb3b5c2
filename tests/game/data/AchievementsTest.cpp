/*
 * Checks which achievement identifiers are reported for given progress and level data, and how
 * loaded achievements are stored. The rule tests build worlds with World, mark levels through
 * Finish and hand both to Check, which gathers the reported identifiers in call order. The fixture
 * registers the achievement constants as their own identifiers beforehand, so expectations can be
 * written with the constants. The last two tests cover the record helpers and the handler for
 * loaded achievements.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/data/AchievementsManager.h"
#include "game/data/GameServicesConfig.h"
#include "game/services/GameCenterManager.h"
#include "tests/game/data/DataFixture.h"

namespace zorbin {
namespace {

using A = AchievementsManager;

const char* const kAll[] = {A::kCompleteAllObjectivesInWorld0AchievementID, A::kCollectAllCoinsInWorld0AchievementID,
                            A::kCollectAllCrystalsInWorld0AchievementID,    A::k3StarsEverywhereInWorld0AchievementID,
                            A::kFinishHalfOfWorld0AchievementID,            A::kFinishTheWorld0AchievementID,
                            A::kCompleteAllObjectivesInWorld1AchievementID, A::kCollectAllCoinsInWorld1AchievementID,
                            A::kCollectAllCrystalsInWorld1AchievementID,    A::k3StarsEverywhereInWorld1AchievementID,
                            A::kFinishTheWorld1AchievementID,               A::kCompleteAllObjectivesSomewhereAchievementID,
                            A::k3StarsSomewhereAchievementID};

class AchievementsTest : public test::DataFixture {
protected:
    // The base fixture resets the shared configuration in its constructor, which runs before this
    // body, and again in its destructor, so what is set here lasts for one test.
    AchievementsTest() {
        // Each identifier is its constant's name, so reports read as the table.
        GameServicesConfig config;
        for (const char* c : kAll) config.SetAchievementID(c, c);
        GameServicesConfig::SetShared(config);
    }

    // The first `tutorials` levels are flagged as tutorials: World(5, 1) makes levels 0 to 4 with
    // level 0 as the tutorial. A finishing time of exactly 30 still earns the three stars, as the
    // rule table below shows.
    static WorldStaticData World(int levels, int tutorials = 0) {
        std::vector<LevelStaticData> l;
        for (int i = 0; i < levels; ++i) l.emplace_back("S", std::to_string(i), i < tutorials, 30.0f, 40.0f, 0, "", "");
        return WorldStaticData(l, "w");
    }
    // Keeps order and duplicates, so callers choose whether to compare a list or a set. The
    // percentage check doesn't stop the collecting when it fails.
    std::vector<std::string> Check(PlayerDynamicData& player, const GameStaticData& data) {
        std::vector<std::string> reported;
        A::CheckAndReportNewAchievements(player, data, [&](const std::string& id, float percent) {
            EXPECT_EQ(percent, 100.0f);
            reported.push_back(id);
        });
        return reported;
    }
    // The three flags are the level's objectives; a level meets them all only when coins, crystals
    // and noSwitch are true together.
    static void Finish(PlayerDynamicData& p, int w, int l, bool coins, bool crystals, bool noSwitch, float time) {
        p.WorldData(w).SetLevelData(l, LevelDynamicData(true, 1, coins, crystals, noSwitch, time));
    }
};

TEST_F(AchievementsTest, NothingForAFreshPlayer) {
    PlayerDynamicData player;
    // Both worlds need levels that are not tutorials here, because a world of tutorials alone
    // meets some rules without any progress.
    EXPECT_TRUE(Check(player, GameStaticData({World(4), World(4)})).empty());
}

TEST_F(AchievementsTest, AllOfWorld0PerfectGivesItsRulesInTableOrder) {
    PlayerDynamicData player;
    const GameStaticData data({World(5, 1), World(3)});
    // The tutorial is finished as well, giving 5 finished levels, and 25 is under the limit of 30,
    // so the star rules hold too.
    for (int l = 0; l < 5; ++l) Finish(player, 0, l, true, true, true, 25.0f);
    EXPECT_EQ(Check(player, data),
              (std::vector<std::string>{A::kCompleteAllObjectivesInWorld0AchievementID, A::kCollectAllCoinsInWorld0AchievementID,
                                        A::kCollectAllCrystalsInWorld0AchievementID, A::k3StarsEverywhereInWorld0AchievementID,
                                        A::kFinishHalfOfWorld0AchievementID, A::kFinishTheWorld0AchievementID,
                                        // 5 finished levels in total are at least world 1's 3 levels
                                        A::kFinishTheWorld1AchievementID, A::kCompleteAllObjectivesSomewhereAchievementID,
                                        A::k3StarsSomewhereAchievementID}));
    // Unchanged progress reports the same again.
    EXPECT_EQ(Check(player, data).size(), 9u);
}

// Compares sets, so these cases fix which rules fire but not their order, which the test above
// covers.
TEST_F(AchievementsTest, WorldRuleTable) {
    struct Case {
        const char* what;
        std::function<void(PlayerDynamicData&)> play;
        std::set<std::string> expected;
    } cases[] = {
        {"coins everywhere, one level lacks crystals",
         [](PlayerDynamicData& p) {
             // Level 2 has no crystals and noSwitch is false throughout, which rules out the
             // crystal and objective achievements; a time of 50 rules out the stars.
             for (int l = 0; l < 4; ++l) Finish(p, 0, l, true, l != 2, false, 50.0f);
         },
         {A::kCollectAllCoinsInWorld0AchievementID, A::kFinishHalfOfWorld0AchievementID, A::kFinishTheWorld0AchievementID}},
        {"gold somewhere, not everywhere",
         [](PlayerDynamicData& p) { Finish(p, 1, 0, false, false, false, 30.0f); },
         {A::k3StarsSomewhereAchievementID}},
        {"all objectives on one level of world 1",
         [](PlayerDynamicData& p) { Finish(p, 1, 1, true, true, true, 45.0f); },
         {A::kCompleteAllObjectivesSomewhereAchievementID}},
        {"a just-too-slow time is no star",
         [](PlayerDynamicData& p) { Finish(p, 1, 0, false, false, false, std::nextafter(30.0f, 99.0f)); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerDynamicData player;
        c.play(player);
        // World 1 has 6 levels so that the 4 levels finished in the first case do not also count
        // as finishing world 1.
        auto reported = Check(player, GameStaticData({World(4), World(6)}));
        EXPECT_EQ(std::set<std::string>(reported.begin(), reported.end()), c.expected);
    }
}

// Rules that ask something of every level skip tutorials, so with 3 tutorials out of 3 nothing is
// left to fail them. Finishing world 1 is not reported, since no level has been finished.
TEST_F(AchievementsTest, AWorldOfTutorialsOnlyHoldsItsWorldRulesAtOnce) {
    PlayerDynamicData player;
    auto reported = Check(player, GameStaticData({World(4), World(3, 3)}));
    EXPECT_EQ(std::set<std::string>(reported.begin(), reported.end()),
              (std::set<std::string>{A::kCompleteAllObjectivesInWorld1AchievementID, A::kCollectAllCoinsInWorld1AchievementID,
                                     A::kCollectAllCrystalsInWorld1AchievementID, A::k3StarsEverywhereInWorld1AchievementID}));
}

// Half of 20 is 10 and half of 21 is 10.5, rounded down to 10, so 9 finished levels fall short and
// 10 suffice in both sizes.
TEST_F(AchievementsTest, HalfOfWorld0RoundsDown) {
    for (int levels : {20, 21}) {
        for (int finished : {9, 10}) {
            PlayerDynamicData player;
            for (int l = 0; l < finished; ++l) Finish(player, 0, l, false, false, false, 99.0f);
            auto reported = Check(player, GameStaticData({World(levels), World(40)}));
            const bool half = std::find(reported.begin(), reported.end(), A::kFinishHalfOfWorld0AchievementID) != reported.end();
            EXPECT_EQ(half, finished >= 10) << levels << " levels, " << finished << " finished";
        }
    }
}

TEST_F(AchievementsTest, CheckThroughTheFacadeIsInertAndRecordHelpersWork) {
    PlayerDynamicData player;
    Finish(player, 0, 0, true, true, true, 1.0f);
    LogCapture log;
    // This overload takes no reporter. The player has a perfect level, so there are achievements
    // to report, and the call must still log no warning.
    A::CheckAndReportNewAchievements(player, GameStaticData({World(1), World(1)}));
    EXPECT_TRUE(log.Warnings().empty());

    AchievementsDynamicData record;
    record.SetAchievementProgress("old", 50.0f);
    // A null list means nothing was loaded and leaves the record as it was.
    A::RefreshAchievementsDynamicDataWithAchievements(record, nullptr);
    EXPECT_EQ(record["old"], 50.0f);
    const std::vector<Achievement> loaded = {Achievement("new", 100.0f)};
    // A real list replaces the record instead of merging with it: "old" is not in the list and
    // reads as 0 afterwards.
    A::RefreshAchievementsDynamicDataWithAchievements(record, &loaded);
    EXPECT_EQ(record["old"], 0.0f);
    EXPECT_EQ(record["new"], 100.0f);
    EXPECT_FALSE(A::LoadAchievementsDynamicData());
}

TEST_F(AchievementsTest, LoadAchievementsHandlerStoresAndRaises) {
    GameCenterManager* gc = GameCenterManager::Instance();
    // The event handler writes here by reference; declared before the subscription, it outlives
    // it.
    std::vector<Achievement> seen;
    const Subscription achievementsWereLoaded = gc->AchievementsWereLoadedEvent.Add([&](const std::vector<Achievement>& a) { seen = a; });
    LogCapture log;
    gc->LoadAchievementsHandler(R"([{"identifier":"a","percentComplete":100},{"identifier":"b","percentComplete":12.5}])");
    EXPECT_EQ(seen, (std::vector<Achievement>{Achievement("a", 100.0f), Achievement("b", 12.5f)}));
    EXPECT_EQ(gc->LastLoadedAchievements(), seen);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded achievements b 12.5"));
    // The identifier is a number instead of text, so the message is refused as a whole.
    gc->LoadAchievementsHandler("[{\"identifier\":3}]");
    EXPECT_EQ(gc->LastLoadedAchievements().size(), 2u);  // a bad message changes nothing
}

}  // namespace
}  // namespace zorbin
