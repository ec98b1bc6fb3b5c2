#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "game/core/PersistentSingleton.h"

namespace zorbin {

class AudioSource;

// The one music player of the run: a track at a time on its own source, a quick fade out
// and a slow fade in on every change, the new track starting somewhere in its first half.
// The music-volume setting scales it all and switches it off below 0.01.
class MusicManager final : public PersistentSingleton<MusicManager> {
public:
    static constexpr float _fadeOutSpeed = 8.0f;  // track volume per second
    static constexpr float _fadeInSpeed = 2.0f;
    static constexpr float kSilentBelow = 0.01f;

    void Awake() override;
    void Update() override;

    void FadeToMusic(AudioClipPtr musicAudioClip, float volume, bool loop, bool randomStartPosition);
    // The music stops at once; the next track fades in from silence.
    void FadeToNothing() { FadeToMusic(nullptr, 0.0f, false, false); }
    void HandleMusicVolumeHasChangedEvent(float volume);

    const AudioClipPtr& CurrentMusicAudioClip() const;
    const AudioClipPtr& NextMusicAudioClip() const { return _nextMusicAudioClip; }
    AudioSource* Source() const { return _audioSource; }
    float MusicTrackVolume() const { return _musicTrackVolume; }
    float MaxMusicTrackVolume() const { return _maxMusicTrackVolume; }

private:
    void SwapToNextClip();

    AudioClipPtr _nextMusicAudioClip;
    AudioSource* _audioSource = nullptr;
    float _maxMusicTrackVolume = 0.0f;
    float _musicTrackVolume = 0.0f;
    float _globalMusicVolume = 0.4f;
    bool _loopNextTrack = true;
    bool _randomStartPosition = true;
    Subscription _musicVolumeSubscription;
    Random _random{0x3051Cu};  // start positions
};

}  // namespace zorbin
