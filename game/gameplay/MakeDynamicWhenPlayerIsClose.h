#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Rigidbody2D;

// A body that hangs frozen until the player comes within reach, and freezes again, for
// good, once the player is past it.
class MakeDynamicWhenPlayerIsClose final : public Component {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    Handle<Rigidbody2D> _rigidbody2D;
    float _triggerDistance = 5.0f;
    float _disableDistance = 5.0f;
    // The player's body; taken from the game scene's registry when not set.
    Handle<Rigidbody2D> _playerRigidbody2D;

private:
    bool _triggered = false;
    float _posX = 0.0f;
};

}  // namespace zorbin
