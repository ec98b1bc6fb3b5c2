/*
 * Moves the camera's own body by changing its velocity at each physics step, toward a point
 * derived from the target body's position and speed. FixedUpdate does the pulling, ResetCameraPos
 * jumps there directly, and LateUpdate keeps the final height at kMinHeight or above.
 */
#include "game/gameplay/GameCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/AreaDetector.h"

namespace zorbin {

void GameCameraFollow::Start() {
    _rigidBody2D = GetComponent<Rigidbody2D>();
    ResetCameraPos();
}

void GameCameraFollow::ResetCameraPos() {
    const Rigidbody2D* target = _targetRigidBody2D.Get();
    if (!target) return;
    const glm::vec2 p = target->Position();
    const glm::vec3 at{p.x + _offset.x, p.y + _offset.y, _offset.z};
    GetTransform().SetPosition(at);
    // Clearing the velocity keeps speed from before the reset from carrying the camera off again.
    if (_rigidBody2D) {
        _rigidBody2D->SetPosition({at.x, at.y});
        _rigidBody2D->SetVelocity({0.0f, 0.0f});
    }
}

void GameCameraFollow::FixedUpdate() {
    if (!_rigidBody2D) return;
    const float dt = Time::FixedDeltaTime();
    glm::vec2 v = _rigidBody2D->Velocity();
    glm::vec2 friction, elasticity;
    bool pull = true;
    if (const Rigidbody2D* target = _targetRigidBody2D.Get()) {
        const glm::vec2 tv = target->Velocity();
        _targetPosition = target->Position() + glm::vec2(_offset.x, _offset.y);
        // Below the threshold the point slides back by up to 0.5: at speed 2.5 of 5, s is 0.5 and
        // the shift 0.25.
        const float s = std::clamp(tv.x, 0.0f, _forwardMovementThreshold) / _forwardMovementThreshold;
        _targetPosition.x -= 0.5f * (1.0f - s);
        elasticity = _elasticity;
        const AreaDetector* areas = _areaDetector.Get();
        if (areas && areas->AreaTypeMask() != 0) {
            const float r = std::clamp(-tv.x, 0.0f, _reverseMovementThreshold) / _reverseMovementThreshold;
            _targetPosition.x -= r;
            elasticity *= (_reverseMovementElasticityMul - 1.0f) * r + 1.0f;
        }
        _targetPosition.y = std::max(_targetPosition.y, kMinHeight);
        friction = _friction;
    } else {
        friction = _noTargetFriction;
        elasticity = _noTargetElasticity;
        // _targetPosition starts at zero and is at least kMinHeight high once a target was seen,
        // so this stops a pull toward the origin before then.
        pull = _targetPosition.y > 0.05f;
    }
    if (pull) {
        const glm::vec2 p = _rigidBody2D->Position();
        for (int a = 0; a < 2; ++a) {
            const float d = _targetPosition[a] - p[a];
            const float sign = d < 0.0f ? -1.0f : 1.0f;
            // The sign is applied separately because pow of a negative base with a fractional
            // exponent such as 1.4 is NaN.
            v[a] += dt * elasticity[a] * sign * std::pow(std::fabs(_beforePowMul[a] * d), _powFactor[a]);
        }
    }
    _rigidBody2D->SetVelocity({friction.x * v.x, friction.y * v.y});
}

void GameCameraFollow::LateUpdate() {
    glm::vec3 p = GetTransform().Position();
    if (p.y < kMinHeight) {
        p.y = kMinHeight;
        GetTransform().SetPosition(p);
    }
}

}  // namespace zorbin
