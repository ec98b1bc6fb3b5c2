#include "game/effects/SinMove.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {

float SinMove::Factor(float speed, float timingOffset, float playerX, float startX) {
    // In double: far along a level the phase is hundreds of radians.
    const double phase = static_cast<double>(speed) * (static_cast<double>(playerX) - startX) * glm::two_pi<double>() +
                         static_cast<double>(timingOffset) * glm::pi<double>();
    return static_cast<float>(std::cos(phase));
}

void SinMove::Start() {
    _transform = &GetTransform();
    _startPos = _transform->LocalPosition();
    if (!_playerTransform)
        if (MainGameParts* parts = MainGameParts::Instance())
            if (Rigidbody2D* body = parts->_playerRigidbody2D.Get()) _playerTransform = &body->GetTransform();
    if (_playerTransform) _playerObject = &_playerTransform->GetGameObject();
}

void SinMove::LateUpdate() {
    // A float kept by a reload of its level outlives the player it followed: it follows the new one.
    if (!_playerObject.IsAlive()) {
        MainGameParts* parts = MainGameParts::Instance();
        Rigidbody2D* body = parts ? parts->_playerRigidbody2D.Get() : nullptr;
        if (!body) return;
        _playerTransform = &body->GetTransform();
        _playerObject = &body->GetGameObject();
    }
    const float k = Factor(_speed, _timingOffset, _playerTransform->Position().x, _startPos.x);
    _transform->SetLocalPosition(_startPos + _offset * k);
}

}  // namespace zorbin
