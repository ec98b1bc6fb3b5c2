#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimatorController.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Resources.h"

namespace zorbin {
namespace {

std::filesystem::path AnimationsFolder() {
    const auto root = Resources::Root();
    return (root.empty() ? std::filesystem::path("content") : root) / "animations";
}

// Every controller the game ships parses; a broken one would only show as a warning at run time.
TEST(ContentControllersTest, EveryControllerLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(AnimationsFolder())) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        std::string error;
        auto text = FileIO::ReadFile(entry.path(), FileIO::kDefaultMaxBytes, error);
        ASSERT_TRUE(text) << error;
        auto c = AnimatorController::Parse(*text, entry.path().filename().string(), error);
        EXPECT_TRUE(c) << error;
    }
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace zorbin
