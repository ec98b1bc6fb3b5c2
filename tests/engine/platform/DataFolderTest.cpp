/*
 * Checks the order in which DataFolder picks its path and that Ensure creates nested folders; the
 * tests change the environment or the override, which outlast a single test, and put them back.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

// Restores the environment variables it changes.
class EnvGuard final {
public:
    explicit EnvGuard(const char* name) : _name(name) {
        // Copied, because the text getenv returns may be changed by a later setenv.
        if (const char* v = std::getenv(name)) _old = v;
    }
    ~EnvGuard() {
        // A variable that was not set before is removed again, which differs from setting it to
        // empty.
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolder, OverrideThenXdgThenHome) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    setenv("HOME", "/home/someone", 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Path(), "/home/someone/.local/share/zorbin");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DataFolder::Path(), "/home/someone/.local/share/zorbin");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DataFolder::Path(), "/xdg/zorbin");
    // The override wins over both variables and is used as given, without the zorbin folder
    // appended.
    DataFolder::SetOverride("/chosen");
    EXPECT_EQ(DataFolder::Path(), "/chosen");
    DataFolder::ClearOverride();
    EXPECT_EQ(DataFolder::Path(), "/xdg/zorbin");
}

TEST(DataFolder, EnsureCreatesTheFolder) {
    test::TempFolder tmp;
    DataFolder::SetOverride(tmp.Path() / "a" / "b");
    auto folder = DataFolder::Ensure();
    // Cleared before ASSERT_TRUE, which leaves the test on failure and would otherwise keep the
    // override set for later tests.
    DataFolder::ClearOverride();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

}  // namespace
}  // namespace zorbin
