/*
 * Swings a body about its starting position and angle, with one factor per physics step driving
 * both, so the two motions stay in phase.
 */
#include "game/effects/Rigidbody2DSinMoveAndRotation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/SinMove.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {

void Rigidbody2DSinMoveAndRotation::Start() {
    if (!_rigidbody2D.IsAlive()) _rigidbody2D = GetComponent<Rigidbody2D>();
    if (!_playerRigidbody2D.IsAlive())
        if (MainGameParts* parts = MainGameParts::Instance()) _playerRigidbody2D = parts->_playerRigidbody2D;
    _startPos = glm::vec2(GetTransform().LocalPosition());
    if (const Rigidbody2D* body = _rigidbody2D.Get()) _startRotation = body->Rotation();
}

float Rigidbody2DSinMoveAndRotation::Factor() const {
    if (_usePlayerDistance) {
        const Rigidbody2D* player = _playerRigidbody2D.Get();
        // The fallback of 1 reaches outside callers only, since FixedUpdate returns before asking
        // when the player is gone.
        return player ? SinMove::Factor(_speed, _timingOffset, player->Position().x, _startPos.x) : 1.0f;
    }
    // A _timingOffset of 1 shifts by half a period. At speed 0.5 and time 1 the phase is pi and
    // the factor -1; with that offset it is 2 pi and 1.
    const double phase = static_cast<double>(_speed) * Time::TimeSinceLevelLoad() * glm::two_pi<double>() +
                         static_cast<double>(_timingOffset) * glm::pi<double>();
    return static_cast<float>(std::cos(phase));
}

void Rigidbody2DSinMoveAndRotation::FixedUpdate() {
    Rigidbody2D* body = _rigidbody2D.Get();
    if (!body || (_usePlayerDistance && !_playerRigidbody2D.IsAlive())) return;
    const float k = Factor();
    body->MovePosition(_startPos + _offset * k);
    body->MoveRotation(_startRotation + k * _rotationOffset);
}

}  // namespace zorbin
