#pragma once

#include <filesystem>
#include <optional>

namespace zorbin {

// The per-application folder for saved data (preferences, caches).
// Resolution order: the override (the app sets it from --data-dir), then
// $XDG_DATA_HOME/zorbin, then ~/.local/share/zorbin.
class DataFolder final {
public:
    static void SetOverride(std::filesystem::path folder);
    static void ClearOverride();

    // The folder path; it may not exist yet.
    static std::filesystem::path Path();

    // Creates the folder (and its parents) if needed. Empty with a warning when it cannot be made.
    static std::optional<std::filesystem::path> Ensure();
};

}  // namespace zorbin
