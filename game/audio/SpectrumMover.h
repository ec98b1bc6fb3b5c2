#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class MusicObserver;

// Jitters scenery up and down with one raw sample of the music's waveform. With a mesh
// renderer it only runs while a camera sees it.
class SpectrumMover final : public Component {
public:
    void Start() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    int _sampleNumber = 32;
    bool _randomSampleNumber = false;
    float _strength = 1.0f;

private:
    glm::vec3 _startPos{0.0f};
    Handle<MusicObserver> _musicObserver;
};

}  // namespace zorbin
