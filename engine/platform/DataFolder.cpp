/*
 * Works out the folder anew on each call from a process-wide override or the environment, so a
 * change to either shows in the next Path or Ensure. Path only builds the name; Ensure also
 * creates the folder.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace zorbin {

namespace {

// A function-local static is constructed on first use, so it is ready even for callers that run
// during static initialisation.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// An empty HOME counts as unset. The user database comes next, then the working directory.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

void DataFolder::SetOverride(std::filesystem::path folder) { Override() = std::move(folder); }

void DataFolder::ClearOverride() { Override().reset(); }

std::filesystem::path DataFolder::Path() {
    if (Override()) return *Override();
    // XDG says a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "zorbin";
    return HomeFolder() / ".local" / "share" / "zorbin";
}

std::optional<std::filesystem::path> DataFolder::Ensure() {
    std::filesystem::path folder = Path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // is_directory writes ec as well, so a failed lookup supplies its own text. A clear ec means
    // that the name belongs to something other than a folder.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Warning("DataFolder: cannot create " + folder.string() + ": " +
                     (ec ? ec.message() : std::string("not a folder")));
        return std::nullopt;
    }
    return folder;
}

}  // namespace zorbin
