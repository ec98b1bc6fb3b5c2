#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Transform;

// Drifts an object at a constant world velocity (clouds, birds), in game time.
class MoveInDirection final : public Component {
public:
    void Awake() override;
    void Update() override;

    glm::vec3 _direction{0.0f};  // units per second

private:
    Transform* _transform = nullptr;
};

}  // namespace zorbin
