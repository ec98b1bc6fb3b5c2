#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zorbin {

// Clips by resource name ("Sounds/JumpStart"), decoded (or, when long, opened for streaming)
// once and shared. A name is looked up
// as <root>/<name>.wav, then .ogg (or as given when it has an extension) in the content
// folder and then in the build's generated content, where the synthesised sounds are.
class AudioClipLibrary final {
public:
    // Null with a warning when no root holds a readable clip of that name.
    static AudioClipPtr Load(std::string_view name);

    // The folders searched, in order.
    static std::vector<std::filesystem::path> SearchRoots();
    // Replaces the generated-content folder (tests, installed layouts); empty restores the default.
    static void SetGeneratedRoot(std::filesystem::path root);
    // Forgets every cached clip (sources that hold one keep it).
    static void Clear();
};

}  // namespace zorbin
