/*
 * Takes a replay from JSON text to a ReplayFile and back, first in memory and then through a
 * temporary file, and checks the exact message for each kind of refused input. Results are
 * compared by their ToJson() text, so spacing in the source text does not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/app/ReplayFile.h"

namespace zorbin {
namespace {

TEST(ReplayFileTest, RoundTripsTheDocumentedExample) {
    const std::string text = R"({"format":"zorbin-replay/1","level":"W0L03","seed":1,"frameDelta":0.016666668,
      "maxFrames":6000,"events":[[30,"jump_down"],[41,"jump_up"],[95,"switch"],[200,"pause"],[260,"resume"]]})";
    std::string error;
    auto r = ReplayFile::Parse(text, "r.json", error);
    ASSERT_TRUE(r) << error;
    // An exact comparison: the decimal text must give the very same float as the literal.
    EXPECT_EQ(r->frameDelta, 0.016666668f);
    ASSERT_EQ(r->events.size(), 5u);
    EXPECT_EQ(r->events[2].action, ReplayFile::Action::Switch);
    auto again = ReplayFile::Parse(r->ToJson(), "r2.json", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), r->ToJson());
    EXPECT_EQ(again->frameDelta, r->frameDelta);  // the float survives its text exactly

    // The process id in the name keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("zorbin-replay-" + std::to_string(::getpid()) + ".json");
    ASSERT_TRUE(r->Save(path.string(), error)) << error;
    auto loaded = ReplayFile::Load(path.string(), error);
    // Removed before the assertion, so a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->ToJson(), r->ToJson());
}

TEST(ReplayFileTest, RejectsWhatItCannotPlay) {
    // Messages name the place counting from 0: events[1][0] is the frame of the second event, here
    // 4 after 5.
    const std::pair<const char*, const char*> cases[] = {
        {"nope", "r.json: not valid JSON"},
        {R"({"format":"zorbin-replay/1","events":[]})", "r.json: level: missing required key"},
        {R"({"format":"zorbin-replay/1","level":"A","events":[[5,"jump"]]})",
         "r.json: events[0][1]: expected one of \"jump_down\", \"jump_up\", \"switch\", \"pause\", \"resume\""},
        {R"({"format":"zorbin-replay/1","level":"A","events":[[5,"switch"],[4,"switch"]]})",
         "r.json: events[1][0]: frames must not go backwards"},
        {R"({"format":"zorbin-replay/1","level":"A","frameDelta":0,"events":[]})",
         "r.json: frameDelta: expected seconds from 0.001 to 0.25"},
        {R"({"format":"zorbin-replay/1","level":"A","events":[],"cheat":1})", "r.json: cheat: unknown key"},
    };
    for (auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(text, "r.json", error));
        // The whole text is compared, so rewording a message means changing it here too.
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace zorbin
