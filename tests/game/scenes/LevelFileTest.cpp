/*
 * Checks how level JSON becomes a LevelFile and what is reported when it can't. Most cases take
 * one small valid level and swap a piece of its text, so each differs from a loading level in one
 * place. On failure Parse and Load give an empty result and fill the caller's error string, which
 * the tests compare word for word. Touching tags are a separate matter: Parse accepts such a
 * level, and SeamProblem is asked afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/LevelFile.h"

namespace zorbin {
namespace {

// The tests below search this text for exact pieces, so even a changed space or number format here
// breaks them. Its one platform is centred on x 10 and 20 wide: it covers x 0 to 20 and y 0 to 1.
const char* kMinimal = R"({"format":"zorbin-level/1","name":"T","playerStart":[2,1.2],
  "finish":{"pos":[30,1],"size":[0.5,6]},"platforms":[{"shape":"box","pos":[10,0.5],"size":[20,1],"tag":"NeutralGround"}]})";

// Swaps the first match only. A piece that isn't in kMinimal is reported by the EXPECT, and then
// replace throws std::out_of_range for the npos position, so a stale search text can't pass
// unnoticed.
std::string With(const std::string& replaceFrom, const std::string& replaceTo) {
    std::string s = kMinimal;
    const auto at = s.find(replaceFrom);
    EXPECT_NE(at, std::string::npos) << replaceFrom;
    return s.replace(at, replaceFrom.size(), replaceTo);
}

TEST(LevelFileTest, ParsesTheDocumentedExample) {
    const std::string text = R"({
      "format": "zorbin-level/1", "name": "W0L03", "environment": "Ocean",
      "playerStart": [2.0, 1.2], "playerStartColor": "Blue",
      "finish": { "pos": [180.0, 1.0], "size": [0.5, 6.0] },
      "debug": { "showAllSpeedUpPickups": false, "hideAllObjectivePickups": false, "unlockAllPlatforms": false },
      "platforms": [
        { "shape": "box", "pos": [10.0, 0.5], "size": [16.0, 1.0], "angle": 0, "tag": "NeutralGround" },
        { "shape": "polygon", "points": [[30,0],[36,0],[36,2]], "tag": "BlueGround" },
        { "shape": "box", "pos": [60.0, 2.0], "size": [4.0, 0.4], "tag": "RedGround",
          "lock": { "lockedTag": "Locked", "hideOnUnlock": false } }
      ],
      "coins": [[12.0, 2.0], [13.0, 2.2]], "crystals": [[26.0, 3.0]],
      "checkpoints": [ { "pos": [90.0, 1.5], "size": [0.5, 6.0], "color": "Red" } ],
      "areas": [ { "pos": [120.0, 3.0], "size": [8.0, 6.0], "types": ["NoGravity", "NoFriction"], "force": [0, 0] } ],
      "switchGates": [ { "pos": [140.0, 2.0], "size": [0.3, 4.0] } ],
      "speedUpPickups": [ { "pos": [150.0, 2.0], "type": "Bolt", "objectivesToUnlock": 1 } ],
      "tutorial": null,
      "tutorialRegions": [ { "id": "TapToJump", "x": 8.0, "width": 4.0, "timeScale": 0.3, "key": "TutorialTapToJump" } ]
    })";
    std::string error;
    auto lv = LevelFile::Parse(text, "W0L03.json", error);
    // ASSERT, not EXPECT: the lines below dereference lv.
    ASSERT_TRUE(lv) << error;
    EXPECT_EQ(lv->platforms.size(), 3u);
    EXPECT_EQ(lv->platforms[1].shape, LevelFile::Platform::Shape::Polygon);
    ASSERT_TRUE(lv->platforms[2].lock);
    // The two names in "types" end up in one number: 6 is 2 + 4, two bits set.
    EXPECT_EQ(lv->areas[0].typeMask, 6);
    EXPECT_EQ(lv->checkpoints[0].color, "Red");
    EXPECT_EQ(lv->speedUpPickups[0].objectivesToUnlock, 1);
    // An explicit null is accepted and leaves the tutorial unset.
    EXPECT_FALSE(lv->tutorial);
    EXPECT_EQ(*lv->tutorialRegions[0].key, "TutorialTapToJump");
}

struct BadCase {
    std::string text;
    std::string message;
};

TEST(LevelFileTest, ErrorsNameTheFileTheKeyPathAndTheProblem) {
    // The two huge numbers fail at different stages: 1e999 doesn't fit a double and is refused as
    // JSON, while 1e300 does fit and is stopped by the 1e7 limit, with its key path. In the
    // non-convex polygon the third point, [1,0.2], dents the outline inward, so the turn there
    // goes against the others.
    const BadCase cases[] = {
        {"{", "L.json: not valid JSON (byte 2)"},
        {"[]", "L.json: (top level): expected an object"},
        {With(R"("name":"T",)", ""), "L.json: name: missing required key"},
        {With(R"("format":"zorbin-level/1")", R"("format":"zorbin-level/2")"),
         "L.json: format: expected \"zorbin-level/1\", not \"zorbin-level/2\""},
        {With(R"("name":"T")", R"("name":"T","speed":3)"), "L.json: speed: unknown key"},
        {With("[2,1.2]", "[2]"), "L.json: playerStart: expected an array of 2 numbers"},
        {With("[2,1.2]", "[2,1e999]"), "L.json: not valid JSON (a number is out of range)"},
        {With("[2,1.2]", "[2,1e300]"), "L.json: playerStart[1]: expected a finite number of at most 1e7 in size"},
        {With("[20,1]", "[20,-1]"), "L.json: platforms[0].size: expected positive sizes"},
        {With(R"("tag":"NeutralGround")", R"("tag":3)"), "L.json: platforms[0].tag: expected a string"},
        {With(R"("shape":"box")", R"("shape":"circle")"),
         "L.json: platforms[0].shape: expected one of \"box\", \"polygon\", not \"circle\""},
        {With(R"("shape":"box","pos":[10,0.5],"size":[20,1])", R"("shape":"polygon","points":[[0,0],[1,0]])"),
         "L.json: platforms[0].points: a polygon needs 3 to 8 points"},
        {With(R"("shape":"box","pos":[10,0.5],"size":[20,1])",
              R"("shape":"polygon","points":[[0,0],[2,0],[1,0.2],[2,2],[0,2]])"),
         "L.json: platforms[0].points: the polygon is not convex"},
        {With(R"("platforms":)", R"("coins":[[1,"a"]],"platforms":)"), "L.json: coins[0][1]: expected a number"},
    };
    // EXPECT lets the remaining cases run after one fails; the printed text tells which it was.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(c.text, "L.json", error));
        EXPECT_EQ(error, c.message) << c.text;
    }
}

// A seam between surfaces of two tags kills whoever rolls over it; the check names both platforms.
TEST(LevelFileTest, SeamsBetweenTwoTagsAreFound) {
    // Must equal the platform in kMinimal to the letter, since With looks it up there. The second
    // platform is added after it and so becomes platforms[1].
    const std::string first = R"({"shape":"box","pos":[10,0.5],"size":[20,1],"tag":"NeutralGround"})";
    struct Case {
        std::string second;
        std::string message;  // empty: the level loads
    };
    // The first platform ends at x 20. A box at 22 of width 4 starts exactly there and touches; at
    // 22.1 it starts at 20.1 and doesn't. The polygon meets it in the single point [20,0], which
    // already counts. The spike's underside is at 1.2 - 0.2 = 1, right on the floor, yet Deadly
    // against NeutralGround is no seam.
    const Case cases[] = {
        {R"({"shape":"box","pos":[22,0.5],"size":[4,1],"tag":"RedGround"})",
         "platforms[1]: touches platforms[0] (RedGround against NeutralGround): the zorbin dies on a seam of two tags"},
        {R"({"shape":"box","pos":[21,1.5],"size":[4,1],"tag":"BlueGround"})",  // corner to corner
         "platforms[1]: touches platforms[0] (BlueGround against NeutralGround): the zorbin dies on a seam of two tags"},
        {R"({"shape":"polygon","points":[[20,0],[24,0],[24,2]],"tag":"Random"})",
         "platforms[1]: touches platforms[0] (Random against NeutralGround): the zorbin dies on a seam of two tags"},
        {R"({"shape":"box","pos":[21.5,0.5],"size":[4,1],"angle":30,"tag":"RedGround"})",
         "platforms[1]: touches platforms[0] (RedGround against NeutralGround): the zorbin dies on a seam of two tags"},
        {R"({"shape":"box","pos":[22.1,0.5],"size":[4,1],"tag":"RedGround"})", ""},      // a gap
        {R"({"shape":"box","pos":[22,0.5],"size":[4,1],"tag":"NeutralGround"})", ""},    // one tag
        {R"({"shape":"box","pos":[10,1.2],"size":[1,0.4],"tag":"Deadly"})", ""},        // a spike on the floor
    };
    for (const auto& c : cases) {
        std::string error;
        const auto lv = LevelFile::Parse(With(first, first + "," + c.second), "L.json", error);
        ASSERT_TRUE(lv) << error;
        // No problem and an empty expected message compare as equal.
        EXPECT_EQ(lv->SeamProblem().value_or(""), c.message) << c.second;
    }
    std::string error;
    // Here the first platform is replaced, not added to. The boxes cover x 0 to 4 and 4 to 8 and
    // meet at 4. Unlike two NeutralGround platforms, two Random ones are reported, so equal tags
    // alone don't make a contact acceptable.
    const auto twoRandoms = LevelFile::Parse(With(first, R"({"shape":"box","pos":[2,0.5],"size":[4,1],"tag":"Random"},
                                        {"shape":"box","pos":[6,0.5],"size":[4,1],"tag":"Random"})"), "L.json", error);
    ASSERT_TRUE(twoRandoms) << error;
    EXPECT_EQ(twoRandoms->SeamProblem().value_or(""),
              "platforms[1]: touches platforms[0] (Random against Random): the zorbin dies on a seam of two tags");
}

// An unreadable file is reported through the same error string as bad content, with the path as it
// was passed in.
TEST(LevelFileTest, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(LevelFile::Load("/nonexistent/level.json", error));
    EXPECT_EQ(error, "/nonexistent/level.json: cannot be read");
}

}  // namespace
}  // namespace zorbin
