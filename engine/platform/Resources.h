#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorbin {

// Authored content addressed by path relative to the content folder, without extension:
// "GameStaticData" is <root>/GameStaticData.json. The root is set by the app (or by tests);
// until then it is $ZORBIN_CONTENT_DIR when that is set.
class Resources final {
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // The file that a resource name refers to, or empty when there is none. Names are relative
    // paths inside the root: absolute names and ".." parts are refused.
    static std::optional<std::filesystem::path> Find(std::string_view name);

    // The text of the resource, or empty with a warning when it is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view name);

    // A relative path that stays inside its root: not empty, not absolute, no ".." part.
    static bool IsSafeRelative(const std::filesystem::path& path);
};

}  // namespace zorbin
