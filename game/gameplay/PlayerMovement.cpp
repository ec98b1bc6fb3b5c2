/*
 * Unless switched off, adds the forward push and pending boost to the velocity, then scales its
 * horizontal part by the friction. The push is multiplied by the step length, while a boost is a
 * speed added once.
 */
#include "game/gameplay/PlayerMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

void PlayerMovement::Start() {
    _rigidBody2D = GetComponent<Rigidbody2D>();
    if (_rigidBody2D) _rigidBody2D->SetVelocity(_startVelocity);
}

void PlayerMovement::FixedUpdate() {
    if (!_rigidBody2D) return;
    glm::vec2 v = _rigidBody2D->Velocity();
    if (!_disableAcceleration) {
        v.x = v.x + _force * Time::FixedDeltaTime() + _velocityBoost.x;
        v.y = v.y + _velocityBoost.y;
    }
    if (!_disableFriction) v.x *= _useSkateFriction ? _skateFriction : _friction;
    _rigidBody2D->SetVelocity(v);
    _velocityBoost = {0.0f, 0.0f};  // also when acceleration is off: that boost is lost
}

}  // namespace zorbin
