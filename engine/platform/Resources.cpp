/*
 * Maps a resource name to a file under one content root and reads its text. LoadText goes through
 * Find, which has IsSafeRelative check the name before joining it to Root(), so a refused name
 * causes no disk access. The root sits in one process-wide slot that is read again at every
 * lookup, so SetRoot takes effect from the next call.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

namespace zorbin {

namespace {

std::optional<std::filesystem::path>& RootSlot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

bool Resources::IsSafeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

std::filesystem::path Resources::Root() {
    if (RootSlot()) return *RootSlot();
    if (const char* env = std::getenv("ZORBIN_CONTENT_DIR"); env && *env) return env;
    return {};
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name) {
    const std::filesystem::path rel(name);
    if (!IsSafeRelative(rel)) return std::nullopt;
    const std::filesystem::path base = Root() / rel;
    std::error_code ec;
    if (rel.has_extension() && std::filesystem::is_regular_file(base, ec)) return base;
    for (const char* ext : {".json", ".txt", ""}) {
        std::filesystem::path candidate = base;
        // += appends where replace_extension would cut, so "level.1" is tried as "level.1.json"
        // and not "level.json".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = Find(name);
    if (!path) {
        Log::Warning("Resources: no resource \"" + std::string(name) + "\" in " +
                     (Root().empty() ? std::string("(no content folder set)") : Root().string()));
        return std::nullopt;
    }
    std::string error;
    auto text = FileIO::ReadFile(*path, FileIO::kDefaultMaxBytes, error);
    if (!text) Log::Warning("Resources: cannot load \"" + std::string(name) + "\": " + error);
    return text;
}

}  // namespace zorbin
