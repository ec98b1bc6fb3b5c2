#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace zorbin {

class AudioSource;

// The whoosh of a jump: restarted at a fresh pitch on every jump, faded out on real time
// once the jump is over.
class FlyingSoundController final : public Component {
public:
    static constexpr float kFadeRate = 8.0f;       // 1/s, unscaled time
    static constexpr float kStopBelowGain = 0.05f;

    void Start() override;
    void Update() override;

    void StartSound();
    void StopSound() { _flying = false; }
    // Pauses the source and the fade with it (the component is disabled while paused).
    void Pause();
    void Play();

    // The sound-volume setting; the source plays at Volume × the fade gain.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Flying() const { return _flying; }
    float Gain() const { return _gain; }

    AudioSource* _audioSource = nullptr;
    AudioClipPtr _flyingAudioClip;

private:
    bool _flying = false;
    float _gain = 0.0f;
    float _volume = 1.0f;
};

}  // namespace zorbin
