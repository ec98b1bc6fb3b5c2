#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class MusicObserver;

// Lifts scenery with the music's smoothed loudness. With a mesh renderer it only runs while
// a camera sees it.
class RMSMove final : public Component {
public:
    void Start() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    float _strengthBase = 1.0f;
    float _randomStrength = 0.0f;
    float _offset = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;

    float Strength() const { return _strength; }

private:
    glm::vec3 _startPos{0.0f};
    Handle<MusicObserver> _musicObserver;
    float _strength = 1.0f;
};

}  // namespace zorbin
