#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

class AudioSource;

// One long clip (the level-complete jingle, the fireworks) faded in to its share of the
// sound volume and faded out before it stops.
class SingleLongSoundPlayer final : public Component {
public:
    static constexpr float kFadeRate = 8.0f;  // 1/s, game time
    static constexpr float kFadeDoneWithin = 0.01f;

    void Awake() override;
    void Start() override;

    void PlaySound();
    void StopSound();

    AudioSource* _audioSource = nullptr;
    AudioClipPtr _audioClip;
    float _volume = 1.0f;  // share of the sound-volume setting
    bool _autoStart = false;
    bool _loop = false;

private:
    Routine FadeTo(float destinationVolume);
};

}  // namespace zorbin
