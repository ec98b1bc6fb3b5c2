/*
 * Resolves sound names to files and keeps each loaded clip in a process-wide map. Load checks that
 * map, then validates the name, then tries each root in order, content before generated, so a
 * content file hides a generated one of the same name. Changing the generated root leaves cached
 * clips in place; Clear is needed before a cached name is looked up again.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <map>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/GeneratedContent.h"
#include "engine/platform/Resources.h"

namespace zorbin {

namespace {

struct LibraryState {
    // Keyed by the name as requested, so the same file asked for with and without its extension
    // gets two entries. std::less<> lets find take a string_view without building a string.
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::optional<std::filesystem::path> generatedRoot;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

std::filesystem::path DefaultGeneratedRoot() { return GeneratedContent::BuildRoot(); }

}  // namespace

std::vector<std::filesystem::path> AudioClipLibrary::SearchRoots() {
    std::vector<std::filesystem::path> roots;
    if (auto content = Resources::Root(); !content.empty()) roots.push_back(content);
    auto generated = State().generatedRoot ? *State().generatedRoot : DefaultGeneratedRoot();
    if (!generated.empty()) roots.push_back(generated);
    return roots;
}

void AudioClipLibrary::SetGeneratedRoot(std::filesystem::path root) {
    if (root.empty())
        State().generatedRoot.reset();
    else
        State().generatedRoot = std::move(root);
}

void AudioClipLibrary::Clear() { State().clips.clear(); }

AudioClipPtr AudioClipLibrary::Load(std::string_view name) {
    auto& clips = State().clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;

    const std::filesystem::path rel(name);
    if (!Resources::IsSafeRelative(rel)) {
        Log::Warning("AudioClip: refused the sound name \"" + std::string(name) + "\"");
        return nullptr;
    }
    const auto roots = SearchRoots();
    std::error_code ec;
    for (const auto& root : roots) {
        std::vector<std::filesystem::path> candidates;
        if (rel.has_extension()) candidates.push_back(root / rel);
        for (const char* ext : {".wav", ".ogg"}) {
            std::filesystem::path p = root / rel;
            // Appends to the name instead of replacing an extension: "Step.1" becomes
            // "Step.1.wav".
            p += ext;
            candidates.push_back(p);
        }
        for (const auto& path : candidates) {
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            AudioClipPtr clip = AudioClip::LoadFromFile(path);
            // The first existing file ends the search even when it fails to load. Failures are not
            // cached, so the next request tries again.
            if (clip) clips.emplace(std::string(name), clip);
            return clip;
        }
    }
    std::string where;
    for (const auto& r : roots) where += (where.empty() ? "" : ", ") + r.string();
    Log::Warning("AudioClip: no sound \"" + std::string(name) + "\" in " + (where.empty() ? "(no folder)" : where));
    return nullptr;
}

}  // namespace zorbin
