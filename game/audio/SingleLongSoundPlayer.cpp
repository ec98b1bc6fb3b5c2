/*
 * Plays one clip with a gradual rise and fall of its source's volume. Awake silences the source so
 * that the first PlaySound rises from zero, and both PlaySound and StopSound hand their target to
 * FadeTo, which runs across frames and stops the source after a fade to zero.
 */
#include "game/audio/SingleLongSoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/audio/SmoothStep.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void SingleLongSoundPlayer::Awake() {
    if (!_audioSource) return;
    _audioSource->SetVolume(0.0f);
    _audioSource->SetLoop(_loop);
}

void SingleLongSoundPlayer::Start() {
    if (_autoStart) PlaySound();
}

void SingleLongSoundPlayer::PlaySound() {
    if (!_audioSource) return;
    _audioSource->SetClip(_audioClip);
    _audioSource->Play();
    // The target is computed once here: a setting of 0.5 and a _volume of 0.5 give 0.25, and a
    // later settings change does not alter a running fade.
    StartCoroutine(FadeTo(LocalSettings::SoundVolume() * _volume));
}

void SingleLongSoundPlayer::StopSound() { StartCoroutine(FadeTo(0.0f)); }

Routine SingleLongSoundPlayer::FadeTo(float destinationVolume) {
    // A source's volume never leaves 0..1, so neither may the destination, or the fade would
    // chase it for ever.
    destinationVolume = std::clamp(destinationVolume, 0.0f, 1.0f);
    // Steps shrink as the gap closes, so the loop ends within the tolerance and the exact target
    // is set afterwards.
    while (_audioSource && std::fabs(_audioSource->Volume() - destinationVolume) > kFadeDoneWithin) {
        _audioSource->SetVolume(SmoothStep::Towards(_audioSource->Volume(), destinationVolume, Time::DeltaTime(), kFadeRate));
        co_await WaitForEndOfFrame();
    }
    if (!_audioSource) co_return;
    _audioSource->SetVolume(destinationVolume);
    if (destinationVolume == 0.0f) _audioSource->Stop();
}

}  // namespace zorbin
