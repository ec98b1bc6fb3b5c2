/*
 * Plays a level's effects by three routes: single clips go straight to PlayOnce, groups of
 * variants go through a picker first, and the whoosh, skating loop and coin chime are passed to
 * their controllers. Awake must run before the pickers can be used. Missing sources, clips or
 * controllers make a request silent instead of failing.
 */
#include "game/audio/GameSoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SkatingSoundController.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void GameSoundManager::Awake() {
    // The pickers are made from the clip lists as they stand now, so the lists have to be filled
    // before the object wakes.
    _stepAudioClipPicker.emplace(_stepAudioClips, kStepPickInterval);
    _crystalAudioClipPicker.emplace(_crystalPickupAudioClips, kCrystalPickInterval);
    _landingAudioClipPicker.emplace(_landingAudioClips, kLandingPickInterval);
    _lateColorSwitchAudioClipPicker.emplace(_lateColorSwitchAudioClips, kLateColorSwitchPickInterval);
    // Applies the stored volume at once, since the event below only reports later changes.
    ApplySoundVolume(LocalSettings::SoundVolume());
    _soundVolumeSubscription =
        LocalSettings::SoundVolumeHasChangedEvent().Add(*this, [this](float v) { HandleSoundVolumeHasChangedEvent(v); });
}

void GameSoundManager::ApplySoundVolume(float volume) {
    // The setting is the source's own volume, while the scales passed to PlayOnce set the balance
    // between effects on top of it.
    if (_audioSource) _audioSource->SetVolume(volume);
    if (_skatingSoundController) _skatingSoundController->SetVolume(volume);
    if (_flyingSoundController) _flyingSoundController->SetVolume(volume);
    if (_coinSoundController) _coinSoundController->SetVolume(volume);
}

void GameSoundManager::HandleSoundVolumeHasChangedEvent(float volume) { ApplySoundVolume(volume); }

void GameSoundManager::PlayOnce(const AudioClipPtr& clip, float volumeScale) {
    if (_audioSource && clip) _audioSource->PlayOneShot(clip, volumeScale);
}

void GameSoundManager::PlaySoundFromPicker(std::optional<ClipPicker>& picker, float volume) {
    // The picker is empty until Awake has run.
    if (!picker) return;
    // A pick may come back null, and then nothing is played for this request.
    if (AudioClipPtr clip = picker->PickRandomObject()) PlayOnce(clip, volume);
}

void GameSoundManager::PlayJumpStart() { PlayOnce(_jumpStartAudioClip, 0.4f); }
void GameSoundManager::PlayeDoubleJump() { PlayOnce(_doubleJumpAudioClip, 0.2f); }
void GameSoundManager::PlayJumpFromNowhere() { PlayOnce(_jumpFromNowhereAudioClip, 0.4f); }
// A random loudness for each step keeps a run from sounding mechanical.
void GameSoundManager::PlayStepSound() { PlaySoundFromPicker(_stepAudioClipPicker, _random.Range(0.1f, 0.3f)); }
void GameSoundManager::PlayLanding(float gain) { PlaySoundFromPicker(_landingAudioClipPicker, gain * 0.7f); }
void GameSoundManager::PlayBodyHit(float gain) { PlayOnce(_bodyHitAudioClip, std::clamp(gain * 0.5f, 0.0f, 1.0f)); }

void GameSoundManager::PlayColorSwitchSound0() {
    if (!_colorSwitchAudioClips.empty()) PlayOnce(_colorSwitchAudioClips[0], 0.15f);
}

void GameSoundManager::PlayColorSwitchSound1() {
    // The size check covers a list with only the first clip, where index 1 would be out of bounds.
    if (_colorSwitchAudioClips.size() > 1) PlayOnce(_colorSwitchAudioClips[1], 0.15f);
}

void GameSoundManager::PlayCoinPickupSound() {
    if (_coinSoundController) _coinSoundController->PlaySound();
}

void GameSoundManager::PlayCrystalPickupSound() { PlaySoundFromPicker(_crystalAudioClipPicker, 0.1f); }
void GameSoundManager::PlayLateColorSwitchSound() { PlaySoundFromPicker(_lateColorSwitchAudioClipPicker, 0.4f); }
void GameSoundManager::PlayDeathSound() { PlayOnce(_deathAudioClip, 0.4f); }
void GameSoundManager::PlaySkatePickupSound() { PlayOnce(_skatePickupAudioClip, 0.8f); }
void GameSoundManager::PlayBoltPickupSound() { PlayOnce(_boltPickupAudioClip, 0.8f); }
void GameSoundManager::PlayFinishSound() { PlayOnce(_finishAudioClip, 0.3f); }

void GameSoundManager::StartFlyingSound() {
    if (_flyingSoundController) _flyingSoundController->StartSound();
}

void GameSoundManager::StopFlyingSound() {
    // Only marks the flight as over; the controller then fades the whoosh out in its own updates.
    if (_flyingSoundController) _flyingSoundController->StopSound();
}

void GameSoundManager::StartSkatingSound() {
    if (_skatingSoundController) _skatingSoundController->StartSound();
}

void GameSoundManager::StopSkatingSound() {
    if (_skatingSoundController) _skatingSoundController->StopSound();
}

void GameSoundManager::PauseAllSounds() {
    if (_audioSource) _audioSource->Pause();
    // This also disables the controller, so ResumeAllSounds has to follow for its fade to go on.
    if (_flyingSoundController) _flyingSoundController->Pause();
    if (_skatingSoundController) _skatingSoundController->Pause();
}

void GameSoundManager::ResumeAllSounds() {
    if (_audioSource) _audioSource->Play();
    if (_flyingSoundController) _flyingSoundController->Play();
    if (_skatingSoundController) _skatingSoundController->Play();
}

}  // namespace zorbin
