#pragma once

#include <filesystem>
#include <optional>

namespace zorbin {

// Files made at build time (synthesised sounds, the painted interface atlas). An installed game
// carries them in its content folder; a build tree keeps them in its own content folder, apart
// from the authored one, so the content folder is searched first and the build's second.
class GeneratedContent final {
public:
    // The file at `relative` under the first root that has it; none for an unsafe path.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& relative);

    // The build tree's folder (empty when built without one).
    static std::filesystem::path BuildRoot();
    // Replaces the build tree's folder (tests, other layouts); empty restores the default.
    static void SetBuildRoot(std::filesystem::path root);
};

}  // namespace zorbin
