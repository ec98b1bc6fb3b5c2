/*
 * Checks that content is found relative to the executable's folder only if GameStaticData.json is
 * there, using a throwaway tree.
 */
#include "game/data/ContentRoot.h"

#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace zorbin {
namespace {

namespace fs = std::filesystem;

// An installed layout: prefix/bin/zorbin and prefix/share/zorbin/content.
TEST(ContentRootTest, FindsTheContentInstalledBesideTheExecutableOnlyWhenItHoldsTheGameData) {
    // The process id keeps parallel runs apart; the removal below clears leftovers under a reused
    // id.
    const fs::path prefix = fs::temp_directory_path() / ("zorbin-content-root-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/zorbin/content");
    // No such file is created: the lookup works from the path alone.
    const fs::path exe = prefix / "bin/zorbin";

    EXPECT_FALSE(ContentRoot::InstalledBeside(exe, "../share/zorbin/content")) << "an empty folder is no content";
    std::ofstream(prefix / "share/zorbin/content/GameStaticData.json") << "{}";
    const auto found = ContentRoot::InstalledBeside(exe, "../share/zorbin/content");
    ASSERT_TRUE(found);
    // The result must come back with "bin/.." folded away.
    EXPECT_EQ(*found, (prefix / "share/zorbin/content").lexically_normal());
    EXPECT_FALSE(ContentRoot::InstalledBeside(exe, "../share/other"));
    EXPECT_FALSE(ContentRoot::InstalledBeside({}, "../share/zorbin/content"));
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace zorbin
