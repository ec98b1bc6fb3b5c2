/*
 * Places the object at its target once, then steers the body there by rewriting its velocity each
 * physics step.
 */
#include "game/gameplay/PhysicsFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

void PhysicsFollow::Start() {
    _rigidBody2D = GetComponent<Rigidbody2D>();
    if (_targetTransform) GetTransform().SetPosition(_targetTransform->Position() + _offset);
}

void PhysicsFollow::FixedUpdate() {
    if (!_rigidBody2D || !_targetTransform) return;
    const glm::vec3 goal = _targetTransform->Position() + _offset;
    const glm::vec2 d = glm::vec2(goal.x, goal.y) - _rigidBody2D->Position();
    const glm::vec2 v = _rigidBody2D->Velocity();
    // With the defaults, a resting body 1 unit away at a 0.02 s step gets 0.9 * 0.02 * 10 = 0.18
    // units per second.
    _rigidBody2D->SetVelocity(_friction * (v + Time::FixedDeltaTime() * _elasticity * d));
}

}  // namespace zorbin
