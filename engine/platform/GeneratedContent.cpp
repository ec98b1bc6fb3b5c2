/*
 * Finds files made at build time by trying the root from Resources, then the build folder, and
 * returning the first regular file. SetBuildRoot fills one process-wide slot, which BuildRoot
 * prefers to the compiled-in folder.
 */
#include "engine/platform/GeneratedContent.h"

#include <system_error>

#include "engine/platform/Resources.h"

namespace zorbin {

namespace {

std::optional<std::filesystem::path>& BuildRootSlot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

std::filesystem::path GeneratedContent::BuildRoot() {
    if (BuildRootSlot()) return *BuildRootSlot();
#ifdef ZORBIN_GENERATED_CONTENT_DIR
    return ZORBIN_GENERATED_CONTENT_DIR;
#else
    return {};
#endif
}

void GeneratedContent::SetBuildRoot(std::filesystem::path root) {
    if (root.empty())
        BuildRootSlot().reset();
    else
        BuildRootSlot() = std::move(root);
}

std::optional<std::filesystem::path> GeneratedContent::Find(const std::filesystem::path& relative) {
    if (!Resources::IsSafeRelative(relative)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : {Resources::Root(), BuildRoot()}) {
        if (root.empty()) continue;
        // The error_code overload turns a failed lookup into false rather than an exception, so
        // the search goes on.
        if (auto p = root / relative; std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

}  // namespace zorbin
