/*
 * Plays menu one-shots through a single audio source that it adds to its own object. Awake creates
 * the source, loads the clip set and applies the sound setting; the volume event keeps the source
 * in step from then on. The play methods pair a clip with a fixed scale and hand both to PlayOnce,
 * which drops the request if the source or the clip is absent. If the clip set failed to load,
 * they do nothing.
 */
#include "game/audio/MenuSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/MenuSoundData.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void MenuSoundManager::Awake() {
    // The mixer has no effect chain, so the source is as unprocessed as a bypassed one.
    _audioSource = &GetGameObject().AddComponent<AudioSource>();
    _menuSoundData = MenuSoundData::Load(kMenuSoundDataFileName);
    // The current setting is applied here because the handler below acts only when the event is
    // raised.
    _audioSource->SetVolume(LocalSettings::SoundVolume());
    _soundVolumeSubscription =
        LocalSettings::SoundVolumeHasChangedEvent().Add(*this, [this](float v) { HandleSoundVolumeHasChangedEvent(v); });
}

void MenuSoundManager::HandleSoundVolumeHasChangedEvent(float volume) { _audioSource->SetVolume(volume); }

// The scale applies to this one clip, on top of the source's volume: with the sound setting at
// 0.5, a scale of 0.9 plays at 0.45.
void MenuSoundManager::PlayOnce(const AudioClipPtr& clip, float volumeScale) {
    if (_audioSource && clip) _audioSource->PlayOneShot(clip, volumeScale);
}

void MenuSoundManager::PlayButtonClick() {
    if (_menuSoundData) PlayOnce(_menuSoundData->ButtonClickAudioClip(), 1.0f);
}
void MenuSoundManager::PlayMenuMoveTransition() {
    if (_menuSoundData) PlayOnce(_menuSoundData->MenuMoveTransitionAudioClip(), 0.1f);
}
void MenuSoundManager::PlayWoosh0Sound() {
    if (_menuSoundData) PlayOnce(_menuSoundData->Woosh0AudioClip(), 0.9f);
}
void MenuSoundManager::PlayWoosh1Sound() {
    if (_menuSoundData) PlayOnce(_menuSoundData->Woosh1AudioClip(), 0.9f);
}
void MenuSoundManager::PlayObjective0Sound() {
    if (_menuSoundData) PlayOnce(_menuSoundData->Objective0AudioClip(), 1.2f);
}
void MenuSoundManager::PlayObjective1Sound() {
    if (_menuSoundData) PlayOnce(_menuSoundData->Objective1AudioClip(), 1.2f);
}
void MenuSoundManager::PlayObjective2Sound() {
    if (_menuSoundData) PlayOnce(_menuSoundData->Objective2AudioClip(), 1.2f);
}

void MenuSoundManager::PlayObjectiveSound(int i) {
    switch (i) {
        case 0: PlayObjective0Sound(); break;
        case 1: PlayObjective1Sound(); break;
        case 2: PlayObjective2Sound(); break;
        default: break;
    }
}

void MenuSoundManager::PlayLevelProgress() {
    if (_menuSoundData) PlayOnce(_menuSoundData->LevelProgressAudioClip(), 0.5f);
}
void MenuSoundManager::PlayRevealObjectives() {
    if (_menuSoundData) PlayOnce(_menuSoundData->RevealObjectivesAudioClip(), 0.7f);
}
void MenuSoundManager::PlayUnlockLock() {
    if (_menuSoundData) PlayOnce(_menuSoundData->UnlockLockAudioClip(), 1.1f);
}

}  // namespace zorbin
