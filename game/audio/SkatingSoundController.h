#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class AudioSource;

// The skating loop: fades in while skating on the ground, out (on real time) otherwise, and
// stops its source once nearly silent. The source's clip is the loop, set to loop.
class SkatingSoundController final : public Component {
public:
    static constexpr float kFadeRate = 12.0f;  // 1/s, unscaled time
    static constexpr float kStopBelowGain = 0.05f;

    void Start() override;
    void Update() override;

    // Restarts the loop and fades it in.
    void StartSound();
    void StopSound() { _skating = false; }
    void Pause();
    // Resumes the source only while skating.
    void Play();

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Skating() const { return _skating; }
    float Gain() const { return _gain; }

    AudioSource* _audioSource = nullptr;
    float _maxGain = 0.8f;

private:
    bool _skating = false;
    float _gain = 0.0f;
    float _volume = 1.0f;
};

}  // namespace zorbin
