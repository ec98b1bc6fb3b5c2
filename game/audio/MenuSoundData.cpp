/*
 * Builds the menu clip set from a JSON resource. Load reads the text, parses it, then walks a
 * table that pairs each JSON key with the member it fills. Text that can't be read or isn't a JSON
 * object gives null, while a bad single entry costs only that one clip.
 */
#include "game/audio/MenuSoundData.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"

namespace zorbin {

std::shared_ptr<const MenuSoundData> MenuSoundData::Load(std::string_view resourceName) {
    const std::string name(resourceName);
    auto text = Resources::LoadText(name);
    if (!text) return nullptr;  // Resources has said why
    std::string error;
    auto json = Json::Parse(*text, error);
    // A parse failure and valid JSON of another kind, such as an array, both end here; only the
    // first has a parser message to log.
    if (!json || !json->is_object()) {
        Log::Warning("MenuSoundData \"" + name + "\": " + (json ? std::string("not a JSON object") : error));
        return nullptr;
    }
    auto data = std::make_shared<MenuSoundData>();
    // A new clip needs a row here as well as its member and accessor, or the member stays empty
    // without a warning.
    const std::pair<const char*, AudioClipPtr MenuSoundData::*> fields[] = {
        {"_buttonClickAudioClip", &MenuSoundData::_buttonClickAudioClip},
        {"_menuMoveTransitionAudioClip", &MenuSoundData::_menuMoveTransitionAudioClip},
        {"_woosh0AudioClip", &MenuSoundData::_woosh0AudioClip},
        {"_woosh1AudioClip", &MenuSoundData::_woosh1AudioClip},
        {"_objective0AudioClip", &MenuSoundData::_objective0AudioClip},
        {"_objective1AudioClip", &MenuSoundData::_objective1AudioClip},
        {"_objective2AudioClip", &MenuSoundData::_objective2AudioClip},
        {"_levelProgressAudioClip", &MenuSoundData::_levelProgressAudioClip},
        {"_revealObjectivesAudioClip", &MenuSoundData::_revealObjectivesAudioClip},
        {"_unlockLockAudioClip", &MenuSoundData::_unlockLockAudioClip},
    };
    for (const auto& [key, member] : fields) {
        auto it = json->find(key);
        if (it == json->end() || !it->is_string()) {
            Log::Warning("MenuSoundData \"" + name + "\": no clip named for " + key);
            continue;
        }
        (*data).*member = AudioClipLibrary::Load(it->get<std::string>());  // warns when missing
    }
    return data;
}

}  // namespace zorbin
