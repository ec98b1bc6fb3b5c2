#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Transform;

// Follows an object at a fixed offset, with any axis pinned to a fixed value.
class FixedFollow final : public Component {
public:
    void Awake() override { Follow(); }
    void LateUpdate() override { Follow(); }

    Transform* followObject = nullptr;
    glm::vec3 offset{0.0f};
    glm::vec3 fixedPos{0.0f};
    bool fixedX = false, fixedY = false, fixedZ = false;

private:
    void Follow();
};

}  // namespace zorbin
