#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/core/RandomObjectPicker.h"

namespace zorbin {

class AudioSource;

// The coin chime: each pickup soon after the last one plays a step higher, so a run of
// coins climbs; a pause resets the pitch.
class PitchIncreasingSoundController final : public Component {
public:
    static constexpr float kPickInterval = 0.05f;

    void Start() override;

    void PlaySound();

    // The source's own volume.
    float Volume() const;
    void SetVolume(float volume);
    float CurrentPitch() const { return _pitch; }

    AudioSource* _audioSource = nullptr;
    float _maxContinuityInterval = 0.5f;
    float _pitchChange = 0.1f;
    float _gain = 1.0f;
    std::vector<AudioClipPtr> _audioClips;

private:
    std::optional<RandomObjectPicker<AudioClipPtr>> _audioClipPicker;
    float _pitch = 1.0f;
    float _prevPlayTime = 0.0f;
};

}  // namespace zorbin
