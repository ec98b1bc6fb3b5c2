/*
 * Drives a looping source's volume from a gain that chases _maxGain while skating and zero
 * otherwise. StartSound and StopSound flip the flag, and Update does the fading, so the source
 * keeps playing through the fade-out.
 */
#include "game/audio/SkatingSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/audio/SmoothStep.h"

namespace zorbin {

void SkatingSoundController::Start() {
    if (_audioSource) _audioSource->SetVolume(0.0f);
}

void SkatingSoundController::StartSound() {
    if (_audioSource) _audioSource->Play();
    _skating = true;
}

void SkatingSoundController::Update() {
    const float dt = Time::UnscaledDeltaTime();
    if (_skating) {
        // At 60 frames a second each step covers 12/60 = 0.2 of the gap: with _maxGain 0.8, the
        // gain goes 0, 0.16, 0.288.
        _gain = SmoothStep::Towards(_gain, _maxGain, dt, kFadeRate);
    } else {
        _gain = SmoothStep::Towards(_gain, 0.0f, dt, kFadeRate);
        if (_gain < kStopBelowGain && _audioSource && _audioSource->IsPlaying()) _audioSource->Stop();
    }
    if (_audioSource) _audioSource->SetVolume(_volume * _gain);
}

void SkatingSoundController::Pause() {
    if (_audioSource) _audioSource->Pause();
    // With Update off, the gain holds its value until Play.
    SetEnabled(false);
}

void SkatingSoundController::Play() {
    if (_skating && _audioSource) _audioSource->Play();
    SetEnabled(true);
}

}  // namespace zorbin
