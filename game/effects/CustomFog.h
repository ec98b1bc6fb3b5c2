#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace zorbin {

// Hands the distance fog to every shader: "_FogColor" (colour times exposure, all four
// channels), "_FogStart" and "_FogEnd", every frame after all frame updates.
class CustomFog final : public Component {
public:
    void LateUpdate() override;

    Color _fogColor = Color::White();
    float _fogExposure = 1.0f;
    float _fogStart = 0.0f;
    float _fogEnd = 50.0f;
};

}  // namespace zorbin
