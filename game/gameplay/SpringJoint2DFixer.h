#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

// Hangs the object on stiff short springs from world points just above its joints' anchors.
class SpringJoint2DFixer final : public Component {
public:
    static constexpr float kDampingRatio = 0.4f;
    static constexpr float kFrequency = 2.5f;
    static constexpr float kDistance = 0.005f;

    void Awake() override;

    glm::vec2 _offset{0.0f, 0.1f};
};

}  // namespace zorbin
