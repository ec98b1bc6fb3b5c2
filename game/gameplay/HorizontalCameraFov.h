#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Keeps the horizontal field of view the same on every screen shape.
class HorizontalCameraFov final : public Component {
public:
    void Awake() override;

    float _horizontalFOV = 75.0f;  // degrees
};

}  // namespace zorbin
