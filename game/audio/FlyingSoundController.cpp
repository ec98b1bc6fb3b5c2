/*
 * Shapes the whoosh through a gain on its source's volume. StartSound sets the gain to one,
 * StopSound only clears the flying flag, and Update then lowers the gain until the source can be
 * stopped.
 */
#include "game/audio/FlyingSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/audio/SmoothStep.h"

namespace zorbin {

namespace {
// Effects draw from their own generator, never the simulation's.
Random& PitchRandom() {
    // One generator serves every controller, so the pitches carry on instead of starting over with
    // each new one.
    static Random random(0xF17E5u);
    return random;
}
}  // namespace

void FlyingSoundController::Start() {
    // Nothing is heard before the first jump.
    if (_audioSource) _audioSource->SetVolume(0.0f);
}

void FlyingSoundController::StartSound() {
    if (_audioSource) {
        // Ends the previous whoosh first, so quick jumps don't pile up.
        if (_audioSource->IsPlaying()) _audioSource->Stop();
        _audioSource->SetPitch(PitchRandom().Range(0.9f, 1.1f));
        _audioSource->PlayOneShot(_flyingAudioClip, 0.1f);
    }
    _flying = true;
    _gain = 1.0f;
}

void FlyingSoundController::Update() {
    if (!_flying) {
        _gain = SmoothStep::Towards(_gain, 0.0f, Time::UnscaledDeltaTime(), kFadeRate);
        // Tests the gain without the volume setting, so a quiet setting can't cut the fade short.
        if (_gain < kStopBelowGain && _audioSource && _audioSource->IsPlaying()) _audioSource->Stop();
    }
    if (_audioSource) _audioSource->SetVolume(_volume * _gain);
}

void FlyingSoundController::Pause() {
    if (_audioSource) _audioSource->Pause();
    SetEnabled(false);
}

void FlyingSoundController::Play() {
    if (_audioSource) _audioSource->Play();
    SetEnabled(true);
}

}  // namespace zorbin
