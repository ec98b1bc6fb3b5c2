#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Hides its own object on touch screens (keyboard hints); the game is a touch-screen
// application, so it always does.
class DeactivateOnTouchDevices final : public Component {
public:
    void Awake() override;
};

}  // namespace zorbin
