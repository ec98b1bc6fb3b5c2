#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Would hide its object without a touch screen; the game is a touch-screen application,
// so it leaves it as authored.
class DeactivateOnNonTouchDevices final : public Component {};

}  // namespace zorbin
