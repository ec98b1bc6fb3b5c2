#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace zorbin {

// The interface's clip set, an authored resource: a JSON object whose members name the clip
// of each field ("_buttonClickAudioClip": "Sounds/ButtonClick", ...).
class MenuSoundData final {
public:
    // Null with a warning when the resource is missing or not such an object; a field left
    // out or naming no playable clip stays empty, with a warning.
    static std::shared_ptr<const MenuSoundData> Load(std::string_view resourceName);

    const AudioClipPtr& ButtonClickAudioClip() const { return _buttonClickAudioClip; }
    const AudioClipPtr& MenuMoveTransitionAudioClip() const { return _menuMoveTransitionAudioClip; }
    const AudioClipPtr& Woosh0AudioClip() const { return _woosh0AudioClip; }
    const AudioClipPtr& Woosh1AudioClip() const { return _woosh1AudioClip; }
    const AudioClipPtr& Objective0AudioClip() const { return _objective0AudioClip; }
    const AudioClipPtr& Objective1AudioClip() const { return _objective1AudioClip; }
    const AudioClipPtr& Objective2AudioClip() const { return _objective2AudioClip; }
    const AudioClipPtr& LevelProgressAudioClip() const { return _levelProgressAudioClip; }
    const AudioClipPtr& RevealObjectivesAudioClip() const { return _revealObjectivesAudioClip; }
    const AudioClipPtr& UnlockLockAudioClip() const { return _unlockLockAudioClip; }

    AudioClipPtr _buttonClickAudioClip;
    AudioClipPtr _menuMoveTransitionAudioClip;
    AudioClipPtr _woosh0AudioClip;
    AudioClipPtr _woosh1AudioClip;
    AudioClipPtr _objective0AudioClip;
    AudioClipPtr _objective1AudioClip;
    AudioClipPtr _objective2AudioClip;
    AudioClipPtr _levelProgressAudioClip;
    AudioClipPtr _revealObjectivesAudioClip;
    AudioClipPtr _unlockLockAudioClip;
};

}  // namespace zorbin
