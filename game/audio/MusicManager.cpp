/*
 * Changes tracks by fading one source down, swapping its clip and fading back up. FadeToMusic
 * records a request; Update does the fading and calls SwapToNextClip once the old track is quiet.
 * A non-empty _nextMusicAudioClip means a fade-out is under way, and clearing it turns Update to
 * the fade-in. The source's volume is the track volume times the music setting, so the two change
 * independently.
 */
#include "game/audio/MusicManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void MusicManager::Awake() {
    _loopNextTrack = true;
    _randomStartPosition = true;
    // The mixer has no effect chain, so the source is as unprocessed as a bypassed one.
    _audioSource = &GetGameObject().AddComponent<AudioSource>();
    _audioSource->SetLoop(true);
    _audioSource->SetDuckedUnderEffects(true);
    _audioSource->SetVolume(0.0f);
    _globalMusicVolume = LocalSettings::MusicVolume();
    _musicVolumeSubscription =
        LocalSettings::MusicVolumeHasChangedEvent().Add(*this, [this](float v) { HandleMusicVolumeHasChangedEvent(v); });
}

const AudioClipPtr& MusicManager::CurrentMusicAudioClip() const {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const AudioClipPtr none;
    return _audioSource ? _audioSource->Clip() : none;
}

void MusicManager::FadeToMusic(AudioClipPtr clip, float volume, bool loop, bool randomStartPosition) {
    if (!clip) {
        _audioSource->SetClip(nullptr);
        _nextMusicAudioClip.reset();
    }
    if (_audioSource->Clip() != clip) {
        _nextMusicAudioClip = clip;
        _randomStartPosition = randomStartPosition;
    }
    _maxMusicTrackVolume = volume;
    _loopNextTrack = loop;
}

void MusicManager::SwapToNextClip() {
    _audioSource->SetClip(_nextMusicAudioClip);
    // With a random start, a 120-second track begins somewhere between 0 and 60 seconds.
    const float start = _randomStartPosition ? _random.Range(0.0f, _nextMusicAudioClip->Length() * 0.5f) : 0.0f;
    _audioSource->SetTime(start);
    if (_globalMusicVolume > kSilentBelow) {
        _audioSource->Play();
        _audioSource->SetLoop(_loopNextTrack);
    }
    _nextMusicAudioClip.reset();
}

void MusicManager::Update() {
    const float dt = Time::DeltaTime();
    if (_nextMusicAudioClip) {
        // At 8 per second a full-volume track is gone in 0.125 seconds. A single step of that
        // length leaves exactly 0, which is not below zero, so the under-0.01 branch makes the
        // swap.
        _musicTrackVolume -= _fadeOutSpeed * dt;
        if (_musicTrackVolume < 0.0f) {
            _musicTrackVolume = 0.0f;
            SwapToNextClip();
        } else if (_musicTrackVolume > 1.0f) {
            _musicTrackVolume = 1.0f;
        } else if (_musicTrackVolume < 0.01f) {
            SwapToNextClip();
        }
    } else if (_audioSource->Clip()) {
        // Rises at 2 per second, so a target of 0.5 takes a quarter of a second; a target lowered
        // below the current level is taken at once.
        if (_musicTrackVolume < _maxMusicTrackVolume)
            _musicTrackVolume = std::max(0.0f, std::min(_musicTrackVolume + _fadeInSpeed * dt, _maxMusicTrackVolume));
        else
            _musicTrackVolume = _maxMusicTrackVolume;
    } else {
        _musicTrackVolume = _maxMusicTrackVolume;
    }
    _audioSource->SetVolume(_globalMusicVolume * _musicTrackVolume);
}

void MusicManager::HandleMusicVolumeHasChangedEvent(float volume) {
    if (volume < kSilentBelow)
        _audioSource->Stop();
    else if (_audioSource->Clip() && !_audioSource->IsPlaying())
        _audioSource->Play();
    _globalMusicVolume = volume;
}

}  // namespace zorbin
