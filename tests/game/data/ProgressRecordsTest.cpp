/*
 * Pins down the rules of the progress records from the level up to the whole game data. Level
 * records are checked with tables for merging, equality and hashing, then for the builders that
 * copy a record with one thing changed. World and player records are checked for how far their
 * arrays grow on access and for counts that pass over empty slots. Field by field comparison is
 * used throughout, since the records' own equality leaves fields out on purpose.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/data/GameDynamicData.h"

namespace zorbin {
namespace {

using L = LevelDynamicData;
using O = LevelDynamicData::ObjectiveEnum;

// finished, progress, coins, crystals, noColorSwitch, time
L Rec(bool f, float p, bool c, bool cr, bool n, float t) { return L(f, p, c, cr, n, t); }

// Goes through the fields one by one. Equals would accept two unfinished records with the same
// progress even if their flags and times differ.
void ExpectSame(const L& a, const L& b) {
    EXPECT_EQ(a.IsFinished(), b.IsFinished());
    EXPECT_EQ(a.Progress(), b.Progress());
    EXPECT_EQ(a.Time(), b.Time());
    for (O o : {O::Coins, O::Crystals, O::NoColorSwitch}) EXPECT_EQ(a.Objective(o), b.Objective(o));
}

// Merge joins a stored record with a new attempt: finished and the flags are or-ed, the higher
// progress stays, and the smaller time counts only among finished runs. In the flags case, coins
// with 30 s and crystals with 31 s give both flags and 30 s. In the last case, 0.7 and 0.2 give
// 0.7, and the times 5 and 9 are both dropped for 0.
TEST(LevelDynamicData, MergeTable) {
    struct Case {
        const char* what;
        L stored, attempt, expected;
    } cases[] = {
        {"finished kept against a partial attempt", Rec(true, 1, true, true, true, 42.5f), Rec(false, 0.3f, false, false, false, 0),
         Rec(true, 1, true, true, true, 42.5f)},
        {"better time wins", Rec(true, 1, false, false, false, 40), Rec(true, 1, false, false, false, 38),
         Rec(true, 1, false, false, false, 38)},
        {"worse time loses", Rec(true, 1, false, false, false, 38), Rec(true, 1, false, false, false, 40),
         Rec(true, 1, false, false, false, 38)},
        {"first finish gives its time", Rec(false, 0.6f, false, false, false, 0), Rec(true, 1, false, true, false, 51),
         Rec(true, 1, false, true, false, 51)},
        {"flags are or-ed", Rec(true, 1, true, false, false, 30), Rec(true, 1, false, true, false, 31),
         Rec(true, 1, true, true, false, 30)},
        {"progress only grows; unfinished has time 0", Rec(false, 0.7f, false, false, false, 5), Rec(false, 0.2f, true, false, false, 9),
         Rec(false, 0.7f, true, false, false, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies taken before the merge, so the checks after it can tell whether an input was
        // written to.
        const L a = c.stored, b = c.attempt;
        ExpectSame(L::Merge(c.stored, c.attempt), c.expected);
        ExpectSame(c.stored, a);  // neither input changes
        ExpectSame(c.attempt, b);
    }
}

// What counts depends on the finished flag: unfinished records compare by progress alone, finished
// ones by time and flags. A finished and an unfinished record differ even when the rest matches.
TEST(LevelDynamicData, EqualityAndHashTable) {
    struct Case {
        const char* what;
        L a, b;
        bool equal;
    } cases[] = {
        {"unfinished: progress only", Rec(false, 0.5f, true, false, false, 3), Rec(false, 0.5f, false, true, true, 9), true},
        {"unfinished: different progress", Rec(false, 0.5f, false, false, false, 0), Rec(false, 0.6f, false, false, false, 0), false},
        {"finished against unfinished", Rec(true, 1, false, false, false, 0), Rec(false, 1, false, false, false, 0), false},
        {"finished: progress ignored", Rec(true, 1, true, false, true, 20), Rec(true, 0.4f, true, false, true, 20), true},
        {"finished: time differs", Rec(true, 1, true, false, true, 20), Rec(true, 1, true, false, true, 21), false},
        {"finished: a flag differs", Rec(true, 1, true, false, true, 20), Rec(true, 1, true, true, true, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        // Swaps the operands and uses the pointer overload, so symmetry and both overloads are
        // covered for each row.
        EXPECT_EQ(c.b.Equals(&c.a), c.equal);
        // Only equal records must share a hash; unequal ones may collide, so nothing is asked of
        // them.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    EXPECT_FALSE(L().Equals(nullptr));
    std::unordered_set<L> set = {Rec(false, 0.5f, true, false, false, 0)};
    // Found although coins and time differ, because hash and equality both leave them out for an
    // unfinished record. A hash that took in the flags or the time would break this lookup.
    EXPECT_EQ(set.count(Rec(false, 0.5f, false, false, false, 7)), 1u);
}

TEST(LevelDynamicData, BuildersReplaceOneThingAndObjectiveRules) {
    const L base = Rec(false, 0.3f, true, false, false, 12);
    // Builders do not tidy up the other fields: setting finished leaves progress at 0.3, and the
    // time of 12 stays.
    ExpectSame(L::LevelDynamicDataWithFinished(base, true), Rec(true, 0.3f, true, false, false, 12));
    ExpectSame(L::LevelDynamicDataWithProgressAndFinished(base, 1, true), Rec(true, 1, true, false, false, 12));
    ExpectSame(L::LevelDynamicDataWithCoinsObjective(base, false), Rec(false, 0.3f, false, false, false, 12));
    ExpectSame(L::LevelDynamicDataWithCrystalsObjective(base, true), Rec(false, 0.3f, true, true, false, 12));
    ExpectSame(L::LevelDynamicDataWithNoColorSwitchObjective(base, true), Rec(false, 0.3f, true, false, true, 12));

    EXPECT_TRUE(Rec(true, 1, true, true, true, 1).AllObjectivesCompleted());
    EXPECT_FALSE(Rec(true, 1, true, true, false, 1).AllObjectivesCompleted());
    EXPECT_EQ(Rec(true, 1, true, false, true, 1).NumberOfCompletedObjectives(), 2);
    // Coins and crystals are held in both records; the one refused below is still unfinished.
    EXPECT_TRUE(Rec(true, 1, true, true, false, 1).CanCompleteNoColorSwitchObjective());
    EXPECT_FALSE(Rec(false, 0.9f, true, true, false, 0).CanCompleteNoColorSwitchObjective());
}

TEST(WorldDynamicData, LevelArraysGrowTo21ThenLevelNumPlus2) {
    WorldDynamicData world;
    EXPECT_EQ(world.NumberOfFinishedLevels(), 0);
    // Reading is enough to allocate: asking for level 0 returns a default record and grows the
    // array to 21 slots.
    ExpectSame(world.LevelData(0), L());
    ASSERT_EQ(world.LevelsData().size(), 21u);
    EXPECT_TRUE(world.PresentedLevelsData().empty());  // untouched until first used
    world.SetLevelData(3, Rec(true, 1, true, true, false, 9));
    // Index 25 lies outside the 21 slots, so this read grows the array to 25 + 2 = 27. The entry
    // at 3 must survive that.
    ExpectSame(world.LevelData(25), L());
    ASSERT_EQ(world.LevelsData().size(), 27u);
    ExpectSame(*world.LevelsData()[3], Rec(true, 1, true, true, false, 9));
    EXPECT_FALSE(world.LevelsData()[4].has_value());
    // Index 20 would fit into 21 slots, yet the size becomes 20 + 2 = 22. Presented levels live in
    // their own array and are counted apart from the others.
    world.SetPresentedLevelData(20, Rec(true, 1, false, false, true, 5));
    EXPECT_EQ(world.PresentedLevelsData().size(), 22u);
    EXPECT_EQ(world.NumberOfFinishedLevels(), 1);
    EXPECT_EQ(world.NumberOfCompletedObjectives(), 2);
    EXPECT_EQ(world.NumberOfPresentedFinishedLevels(), 1);
    EXPECT_EQ(world.NumberOfPresentedCompletedObjectives(), 1);
}

// Worlds sit behind pointers in an array that grows to the index plus 2: world 0 gives 2 slots,
// world 5 gives 7. The slots not asked for stay null and the counts have to skip them.
TEST(PlayerDynamicData, WorldArraysGrowByOneAndCountsSkipEmptySlots) {
    GameDynamicData root;
    PlayerDynamicData& player = root.CurrentPlayerData();
    EXPECT_EQ(root.Players().size(), 2u);
    EXPECT_EQ(root.Players()[1], nullptr);
    WorldDynamicData& world0 = player.WorldData(0);
    ASSERT_EQ(player.Worlds().size(), 2u);
    EXPECT_EQ(player.Worlds()[1], nullptr);
    world0.SetLevelData(0, Rec(true, 1, true, false, false, 10));
    // A reference survives the array growing.
    player.WorldData(5).SetLevelData(2, Rec(true, 1, true, true, true, 20));
    EXPECT_EQ(player.Worlds().size(), 7u);
    // Written through the reference taken before the growth; the count of 3 below includes this
    // level only if that reference still points at the live world.
    world0.SetLevelData(1, Rec(true, 1, false, false, false, 11));
    EXPECT_EQ(player.NumberOfFinishedLevels(), 3);
    // One objective from the first level, three from the level in world 5, none from the last: 1 +
    // 3 + 0 = 4.
    EXPECT_EQ(player.NumberOfCompletedObjectives(), 4);
    EXPECT_EQ(player.NumberOfPresentedCompletedObjectives(), 0);

    // Copies are deep.
    GameDynamicData copy = root;
    // Overwrites the copy's finished level with a default record; the source must still report it
    // as finished.
    copy.CurrentPlayerData().WorldData(0).SetLevelData(0, L());
    EXPECT_TRUE(root.CurrentPlayerData().WorldData(0).LevelData(0).IsFinished());
}

}  // namespace
}  // namespace zorbin
