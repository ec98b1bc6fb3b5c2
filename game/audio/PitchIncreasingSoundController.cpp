/*
 * Plays a random clip at a pitch that rises with each call and falls back to 1 after a long enough
 * gap.
 */
#include "game/audio/PitchIncreasingSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace zorbin {

void PitchIncreasingSoundController::Start() { _audioClipPicker.emplace(_audioClips, kPickInterval); }

void PitchIncreasingSoundController::PlaySound() {
    const float t = Time::TimeSinceLevelLoad();
    // With the default settings, calls at 1.0, 1.3 and 1.6 seconds play at pitch 1.0, 1.1 and 1.2;
    // one at 2.3 comes 0.7 after the last and starts again at 1.0.
    if (t - _prevPlayTime > _maxContinuityInterval) _pitch = 1.0f;
    _prevPlayTime = t;
    if (_audioSource) _audioSource->SetPitch(_pitch);
    AudioClipPtr clip = _audioClipPicker ? _audioClipPicker->PickRandomObject() : nullptr;
    if (clip && _audioSource) _audioSource->PlayOneShot(clip, _gain);
    // The climb counts every pickup, heard or not.
    _pitch += _pitchChange;
}

float PitchIncreasingSoundController::Volume() const { return _audioSource ? _audioSource->Volume() : 0.0f; }

void PitchIncreasingSoundController::SetVolume(float volume) {
    if (_audioSource) _audioSource->SetVolume(volume);
}

}  // namespace zorbin
