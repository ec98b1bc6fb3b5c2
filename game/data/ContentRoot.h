#pragma once

#include <filesystem>
#include <optional>

namespace zorbin {

// Points Resources at the content folder when nothing (the app, the test runner's
// ZORBIN_CONTENT_DIR) has chosen one: an installed game's content beside its executable
// first, so it runs wherever it is installed, then the build tree's content.
class ContentRoot final {
public:
    static void EnsureDefault();

    // `relative` (e.g. "../share/zorbin/content") under the folder of `executable`, when that
    // folder holds the authored game data.
    static std::optional<std::filesystem::path> InstalledBeside(const std::filesystem::path& executable,
                                                                const std::filesystem::path& relative);
};

}  // namespace zorbin
