#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// Would show `_gameObject` without a touch screen; the game is a touch-screen
// application, so it leaves it as authored.
class ActivateOnNonTouchDevices final : public Component {
public:
    Handle<GameObject> _gameObject;
};

}  // namespace zorbin
