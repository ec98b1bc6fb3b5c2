#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// Shows what only makes sense with a touch screen (on-screen touch hints). The game is a
// touch-screen application, so the object is always switched on.
class ActivateOnTouchDevices final : public Component {
public:
    void Awake() override;

    Handle<GameObject> _gameObject;
};

}  // namespace zorbin
