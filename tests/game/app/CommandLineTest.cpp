/*
 * Checks two parsers: key scripts, which are comma-separated Key@frame entries, and whole argument
 * lists. A bad script entry is reported and the rest still count, whereas a bad argument list is
 * refused as a whole with an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/CommandLine.h"

namespace zorbin {
namespace {

TEST(CommandLine, KeyScriptsReadEveryKnownEntryAndSkipTheRestAsWritten) {
    struct Case {
        std::string list;
        std::vector<std::pair<int, KeyCode>> presses;
        std::vector<std::string> skipped;
    };
    // An empty entry, as between two commas, is dropped without a report. The frame must be a
    // whole number from 0 up with nothing after it, so "12abc" is skipped and not read as 12.
    const Case cases[] = {
        {"Return@60,Escape@90", {{60, KeyCode::Return}, {90, KeyCode::Escape}}, {}},
        {"Left@0,,Right@3,Up@4,Down@5,Space@6,Shift@7",
         {{0, KeyCode::LeftArrow}, {3, KeyCode::RightArrow}, {4, KeyCode::UpArrow}, {5, KeyCode::DownArrow},
          {6, KeyCode::Space}, {7, KeyCode::LeftShift}},
         {}},
        {"Enter@5,Return,Return@-1,Return@x,Return@12abc,@4,Return@7", {{7, KeyCode::Return}},
         {"Enter@5", "Return", "Return@-1", "Return@x", "Return@12abc", "@4"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> skipped;
        const auto presses = CommandLine::ParseKeys(c.list, skipped);
        std::vector<std::pair<int, KeyCode>> got;
        // Presses become plain pairs so that the lists can be compared with ==.
        for (const auto& p : presses) got.emplace_back(p.frame, p.key);
        EXPECT_EQ(got, c.presses) << c.list;
        EXPECT_EQ(skipped, c.skipped) << c.list;
    }
}

TEST(CommandLine, MenuFlagsParseAndRefuseWhatCannotGoTogether) {
    std::string error;
    auto o = CommandLine::Parse({"--scene", "WorldSelection", "--keys", "Return@3", "--trace-scenes"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "WorldSelection");
    EXPECT_EQ(o->keys, "Return@3");
    EXPECT_TRUE(o->traceScenes);
    // The first two lists lack a value; the others combine a scene with a level, and a replay with
    // keys.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--scene"}, {"--keys"}, {"--scene", "MainMenu", "--level", "W0L00"},
             {"--headless", "--replay", "r.json", "--keys", "Return@1"}}) {
        // Cleared each time, so that every refusal has to write its own message, on a single line.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad.front();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace zorbin
