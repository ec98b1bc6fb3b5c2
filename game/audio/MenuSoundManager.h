#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"

namespace zorbin {

class AudioSource;
class MenuSoundData;

// Plays the interface sounds for the whole run: each call starts its clip over whatever
// plays, at the sound-volume setting times the call's scale.
class MenuSoundManager final : public PersistentSingleton<MenuSoundManager> {
public:
    static constexpr const char* kMenuSoundDataFileName = "Sounds/MenuSoundData";

    void Awake() override;

    void PlayButtonClick();
    void PlayMenuMoveTransition();
    void PlayWoosh0Sound();
    void PlayWoosh1Sound();
    void PlayObjective0Sound();
    void PlayObjective1Sound();
    void PlayObjective2Sound();
    // Objective 0, 1 or 2; any other number plays nothing.
    void PlayObjectiveSound(int i);
    void PlayLevelProgress();
    void PlayRevealObjectives();
    void PlayUnlockLock();
    void HandleSoundVolumeHasChangedEvent(float volume);

    AudioSource* Source() const { return _audioSource; }
    const MenuSoundData* Data() const { return _menuSoundData.get(); }

private:
    void PlayOnce(const AudioClipPtr& clip, float volumeScale);

    AudioSource* _audioSource = nullptr;
    std::shared_ptr<const MenuSoundData> _menuSoundData;
    Subscription _soundVolumeSubscription;
};

}  // namespace zorbin
