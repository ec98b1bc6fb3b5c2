#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace zorbin {

// Placed in a scene to ask for its music: one of its clips, at random, unless (when told so)
// one of them already plays.
class MusicStarter final : public Component {
public:
    void Start() override;

    std::vector<AudioClipPtr> _musicAudioClips;
    float _volume = 1.0f;
    bool _loop = true;
    bool _randomStartPosition = true;
    bool _startOnlyIfNotAlreadyPlaying = false;
};

}  // namespace zorbin
