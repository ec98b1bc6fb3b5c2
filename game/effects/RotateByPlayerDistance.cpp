/*
 * Maps the player's x distance from a turning point to a blend between two world rotations. Start
 * resolves the player and a handle to its object, which LateUpdate checks before using the raw
 * transform pointer.
 */
#include "game/effects/RotateByPlayerDistance.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {

void RotateByPlayerDistance::Awake() {
    _transform = &GetTransform();
    // Taken once, so later movement of the object does not shift the turning point.
    _posX = _transform->Position().x;
    SetRotation(_startRotation);
}

void RotateByPlayerDistance::Start() {
    if (!_playerTransform)
        if (MainGameParts* parts = MainGameParts::Instance())
            if (Rigidbody2D* body = parts->_playerRigidbody2D.Get()) _playerTransform = &body->GetTransform();
    if (_playerTransform) _playerObject = &_playerTransform->GetGameObject();
}

void RotateByPlayerDistance::LateUpdate() {
    if (!_playerObject.IsAlive()) return;
    const float playerX = _playerTransform->Position().x;
    const float x0 = _posX - _distanceOffset;
    if (_stopWhenPlayerIsOnTheRightSide && playerX > x0) {
        SetRotation(_endRotation);
        SetEnabled(false);
        return;
    }
    // A zero distance would divide by zero; it means "turn at the point itself".
    const float u = _startDistance > 0.0f ? 1.0f - std::fabs(playerX - x0) / _startDistance : (playerX == x0 ? 1.0f : -1.0f);
    // Beyond _startDistance the last written pose stays. With a distance of 5, a player 2 units
    // off gives u = 0.6, on either side of the point.
    if (u < 0.0f) return;
    const float c = std::clamp(_rotationCurve.Evaluate(u), 0.0f, 1.0f);
    SetRotation(_startRotation + (_endRotation - _startRotation) * c);
}

void RotateByPlayerDistance::SetRotation(const glm::vec3& euler) { _transform->SetEulerAngles(euler); }

}  // namespace zorbin
