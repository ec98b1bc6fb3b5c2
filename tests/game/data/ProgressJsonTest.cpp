/*
 * Pins down the JSON text in which progress is saved and how it is read back. ToText is held
 * against fixed text, its output goes through FromText for the round trips, and FromText then gets
 * broken and partial input. Null marks an empty player, world or level slot and must stay distinct
 * from an entry with default values. On failure FromText returns no root and fills the error text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "game/data/ProgressJson.h"

namespace zorbin {
namespace {

TEST(ProgressJson, GoldenTextOfAFirstSave) {
    GameDynamicData root;
    // The world comes first, so this is level 4 of world 1. Using the current player creates
    // player 0, while the second slot stays null; no world is touched, so the list of worlds stays
    // empty.
    root.CurrentPlayerData().SetLastPlayedLevel(1, 4);
    EXPECT_EQ(ProgressJson::ToText(root),
              R"({
  "_players": [
    {
      "_worlds": [],
      "_lastPlayedLevelNum": 4,
      "_lastPlayedWorldNum": 1,
      "_speedUpPickupsHintWasShown": false,
      "_lateColorSwitchHintWasShown": false,
      "_firstGameStart": false
    },
    null
  ],
  "_currentPlayerNum": 0
})");
}

TEST(ProgressJson, GoldenShapeOfAWorldAndALevel) {
    GameDynamicData root;
    (void)root.CurrentPlayerData().WorldData(0).LevelData(0);
    root.CurrentPlayerData().WorldData(0).SetLevelData(1, LevelDynamicData(true, 1.0f, true, false, true, 42.5f));
    // The ordered type keeps members as they stand in the text; the plain json type would sort
    // them and hide a change of order from the checks below.
    const auto j = nlohmann::ordered_json::parse(ProgressJson::ToText(root));
    const auto& world = j["_players"][0]["_worlds"][0];
    EXPECT_TRUE(j["_players"][0]["_worlds"][1].is_null());
    std::vector<std::string> keys;
    for (auto it = world.begin(); it != world.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"_levelsData", "_presentedLevelsData", "_unlockWasShown"}));
    // The list has 21 slots though just levels 0 and 1 were used.
    ASSERT_EQ(world["_levelsData"].size(), 21u);
    EXPECT_EQ(world["_presentedLevelsData"].size(), 0u);
    // Level 2 was never asked for and stays null, whereas merely calling LevelData(0) above
    // created level 0 with default values.
    EXPECT_TRUE(world["_levelsData"][2].is_null());
    EXPECT_EQ(world["_levelsData"][0].dump(), R"({"_objectives":[false,false,false],"_progress":0.0,"_time":0.0,"_finished":false})");
    // The objectives keep the constructor's order, so the arguments true, false, true appear as
    // the same three values.
    EXPECT_EQ(world["_levelsData"][1].dump(), R"({"_objectives":[true,false,true],"_progress":1.0,"_time":42.5,"_finished":true})");
}

TEST(ProgressJson, RoundTripKeepsEmptySlotsAndEveryValue) {
    GameDynamicData root;
    PlayerDynamicData& player = root.CurrentPlayerData();
    player.SetLastPlayedLevel(1, 7);
    player.SetSpeedUpPickupsHintWasShown();
    player.WorldData(1).SetLevelData(3, LevelDynamicData(true, 1.0f, true, true, false, 33.3f));
    player.WorldData(1).SetPresentedLevelData(22, LevelDynamicData(false, 0.25f, false, true, false, 0));
    player.WorldData(1).MarkUnlockWasShown();
    std::string error;
    auto back = ProgressJson::FromText(ProgressJson::ToText(root), error);
    ASSERT_TRUE(back);
    // Comparing the two texts covers the written values at once; the checks after it make sure
    // that empty slots return as empty, not as defaults.
    EXPECT_EQ(ProgressJson::ToText(*back), ProgressJson::ToText(root));
    EXPECT_EQ(back->Players().size(), 2u);
    EXPECT_EQ(back->Players()[1], nullptr);
    const auto& p = *back->Players()[0];
    EXPECT_EQ(p.Worlds()[0], nullptr);
    // Storing index 22 leaves one spare slot behind it: 24 slots, numbered 0 to 23.
    EXPECT_EQ(p.Worlds()[1]->PresentedLevelsData().size(), 24u);
    EXPECT_FALSE(p.Worlds()[1]->LevelsData()[0].has_value());
    EXPECT_EQ(p.Worlds()[1]->LevelsData()[3]->Time(), 33.3f);
    EXPECT_TRUE(p.SpeedUpPickupsHintWasShown());
    EXPECT_EQ(p.LastPlayedLevelNum(), 7);
}

TEST(ProgressJson, ManyRandomFloatsReadBackExactly) {
    std::mt19937 rng(42);
    GameDynamicData root;
    WorldDynamicData& world = root.CurrentPlayerData().WorldData(0);
    std::vector<std::pair<float, float>> values;
    for (int i = 0; i < 5000; ++i) {
        // Arbitrary bit patterns reach negative, tiny and huge values that an ordinary range would
        // miss, while `b` stays within plausible times.
        float a = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        float b = std::uniform_real_distribution<float>(0.0f, 600.0f)(rng);
        // JSON has no number for NaN, so it could not read back.
        if (std::isnan(a)) a = 0.5f;
        values.emplace_back(a, b);
        world.SetLevelData(i, LevelDynamicData(i % 2 == 0, a, false, false, false, b));
    }
    std::string error;
    auto back = ProgressJson::FromText(ProgressJson::ToText(root), error);
    ASSERT_TRUE(back);
    const auto& levels = back->Players()[0]->Worlds()[0]->LevelsData();
    for (int i = 0; i < 5000; ++i) {
        // Compares bits because == would accept 0.0 for -0.0. The times below are never negative,
        // so plain equality is enough for them.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(levels[static_cast<std::size_t>(i)]->Progress()),
                  std::bit_cast<std::uint32_t>(values[static_cast<std::size_t>(i)].first));
        ASSERT_EQ(levels[static_cast<std::size_t>(i)]->Time(), values[static_cast<std::size_t>(i)].second);
    }
}

TEST(ProgressJson, BadInputEndsWithAnErrorNeverACrash) {
    // Nesting this deep could exhaust the stack of code that recurses once per bracket.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string manyNulls = "{\"_players\":[" + std::string(100000, '0').replace(0, 1, "n") + "]}";
    // Wrong types are refused, not converted: 1 does not pass for a bool, nor "4" for a number.
    // 4294967296 is 2 to the power of 32, too large for a 32-bit integer.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "hello"},
        {"truncated", R"({"_players":[{"_worlds":[)"},
        {"root not an object", "[]"},
        {"players not an array", R"({"_players":{}})"},
        {"player not an object", R"({"_players":[3]})"},
        {"level number a string", R"({"_players":[{"_lastPlayedLevelNum":"4"}]})"},
        {"int out of range", R"({"_players":[{"_lastPlayedLevelNum":4294967296}]})"},
        {"bool as number", R"({"_players":[{"_worlds":[{"_unlockWasShown":1}]}]})"},
        {"two objectives", R"({"_players":[{"_worlds":[{"_levelsData":[{"_objectives":[true,false]}]}]}]})"},
        {"objective not bool", R"({"_players":[{"_worlds":[{"_levelsData":[{"_objectives":[1,0,0]}]}]}]})"},
        {"time as text", R"({"_players":[{"_worlds":[{"_levelsData":[{"_time":"fast"}]}]}]})"},
        {"negative current player", R"({"_currentPlayerNum":-1})"},
        {"deep nesting", deep},
        {"absurd length", manyNulls},
        {"invalid UTF-8", "{\"_players\":[], \"x\":\"\xff\"}"},
    };
    for (const auto& c : cases) {
        // A new string per case, so that a message left by an earlier case cannot satisfy the
        // check that an error was given.
        std::string error;
        EXPECT_FALSE(ProgressJson::FromText(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ProgressJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    std::string error;
    // The level has no time and no objectives, which therefore stay at 0 and unmet, and the
    // unknown members "_future" and "x" are skipped at both depths.
    auto root = ProgressJson::FromText(R"({"_players":[{"_worlds":[{"_levelsData":[{"_finished":true,"_future":1}]}]}],"x":2})", error);
    ASSERT_TRUE(root);
    const LevelDynamicData& l = *root->Players()[0]->Worlds()[0]->LevelsData()[0];
    EXPECT_TRUE(l.IsFinished());
    EXPECT_EQ(l.Time(), 0.0f);
    EXPECT_EQ(l.NumberOfCompletedObjectives(), 0);
    // Even the list of players may be missing, so an empty object is a valid root.
    EXPECT_TRUE(ProgressJson::FromText("{}", error));
}

}  // namespace
}  // namespace zorbin
