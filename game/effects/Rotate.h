#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Transform;

// Slow decorative spin, only while on screen. The angle comes from the time since the level
// was loaded, not from the time spent visible, so it is right the moment it reappears.
class Rotate final : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    glm::vec3 _rotationVector{0.0f, 1.0f, 0.0f};
    float _speed = 1.0f;  // degrees per second along _rotationVector

private:
    Transform* _transform = nullptr;
    glm::vec3 _startRotationAngles{0.0f};
};

}  // namespace zorbin
