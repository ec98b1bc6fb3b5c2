/*
 * Switches a body's simulation on and off by the player's x position alone. Awake freezes it,
 * Start fixes the reference x and finds the player, and FixedUpdate does the switching.
 */
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/FindObject.h"
#include "game/core/Check.h"
#include "game/gameplay/PlayerController.h"

namespace zorbin {

void MakeDynamicWhenPlayerIsClose::Awake() {
    Check::Null(_rigidbody2D);
    if (Rigidbody2D* b = _rigidbody2D.Get()) b->SetSimulated(false);
}

void MakeDynamicWhenPlayerIsClose::Start() {
    _posX = GetTransform().Position().x;
    if (!_playerRigidbody2D.IsAlive())
        if (PlayerController* player = FindObjectOfType<PlayerController>())
            _playerRigidbody2D = Handle<Rigidbody2D>(player->GetComponent<Rigidbody2D>());
}

void MakeDynamicWhenPlayerIsClose::FixedUpdate() {
    const Rigidbody2D* player = _playerRigidbody2D.Get();
    Rigidbody2D* body = _rigidbody2D.Get();
    if (!player || !body) return;
    const float p = player->Position().x;
    // With the object at x = 20 and the default distances, the body wakes at 15 and freezes at 25.
    // A player jumping from 14 to 26 in one step wakes it first and freezes it on the next step.
    if (p >= _posX + _disableDistance && _triggered) {
        body->SetSimulated(false);
        SetEnabled(false);
    } else if (p >= _posX - _triggerDistance && !_triggered) {
        body->SetSimulated(true);
        _triggered = true;
    }
}

}  // namespace zorbin
