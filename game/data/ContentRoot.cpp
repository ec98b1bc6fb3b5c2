/*
 * Chooses the folder that Resources reads from, trying installed content before the build's
 * default; a root that is already set is kept.
 */
#include "game/data/ContentRoot.h"

#include <system_error>

#include "engine/platform/Resources.h"

namespace zorbin {

namespace {

// /proc/self/exe is Linux's link to the running program. On failure the path is empty, which
// InstalledBeside answers with no folder.
std::filesystem::path RunningExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace

std::optional<std::filesystem::path> ContentRoot::InstalledBeside(const std::filesystem::path& executable,
                                                                  const std::filesystem::path& relative) {
    if (executable.empty()) return std::nullopt;
    // With "../share/zorbin/content", /opt/bin/game gives /opt/share/zorbin/content.
    const auto dir = (executable.parent_path() / relative).lexically_normal();
    std::error_code ec;
    // The error code overload makes an unreadable path count as absent instead of throwing.
    if (!std::filesystem::is_regular_file(dir / "GameStaticData.json", ec)) return std::nullopt;
    return dir;
}

void ContentRoot::EnsureDefault() {
    if (!Resources::Root().empty()) return;
#ifdef ZORBIN_INSTALLED_CONTENT_DIR
    if (auto installed = InstalledBeside(RunningExecutable(), ZORBIN_INSTALLED_CONTENT_DIR)) {
        Resources::SetRoot(*installed);
        return;
    }
#endif
#ifdef ZORBIN_DEFAULT_CONTENT_DIR
    Resources::SetRoot(ZORBIN_DEFAULT_CONTENT_DIR);
#endif
}

}  // namespace zorbin
