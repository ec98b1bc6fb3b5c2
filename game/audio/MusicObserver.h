#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace zorbin {

class AudioSource;

// Listens to the music for the scenery: the latest samples, a spectrum and the loudness,
// each worked out at most once a frame when first asked for. It observes the audio source
// on its own object, or the music manager's when its object has none. The music's pitch
// follows the time scale, so the music slows with the game.
class MusicObserver final : public Singleton<MusicObserver> {
public:
    static constexpr int kNumberOfSamples = 1024;
    static constexpr float kRiseRate = 10.0f;  // 1/s
    static constexpr float kFallRate = 4.0f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    const std::vector<float>& Spectrum();
    const std::vector<float>& Samples();
    float RMS();
    float FilteredRMS() const { return _filteredRMS; }

    AudioSource* ObservedSource() const { return _audioSource.Get(); }

private:
    Handle<AudioSource> _audioSource;
    std::vector<float> _spectrum;
    std::vector<float> _samples;
    bool _needsRefreshSpectrum = true;
    bool _needsRefreshSamples = true;
    bool _needsRefreshRMS = true;
    float _RMS = 0.0f;
    float _filteredRMS = 0.0f;
};

}  // namespace zorbin
