/*
 * Moves a body around its start position by a factor taken from the player's x. The target is
 * computed afresh each step instead of being added to the last one, so rounding errors do not
 * build up.
 */
#include "game/effects/Rigidbody2DSinMove.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/SinMove.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {

void Rigidbody2DSinMove::Start() {
    if (!_rigidbody2D.IsAlive()) _rigidbody2D = GetComponent<Rigidbody2D>();
    // A player body that is already set wins over the shared one.
    if (!_playerRigidbody2D.IsAlive())
        if (MainGameParts* parts = MainGameParts::Instance()) _playerRigidbody2D = parts->_playerRigidbody2D;
    _startPos = glm::vec2(GetTransform().LocalPosition());
}

void Rigidbody2DSinMove::FixedUpdate() {
    Rigidbody2D* body = _rigidbody2D.Get();
    const Rigidbody2D* player = _playerRigidbody2D.Get();
    if (!body || !player) return;
    const float k = SinMove::Factor(_speed, _timingOffset, player->Position().x, _startPos.x);
    body->MovePosition(_startPos + _offset * k);
}

}  // namespace zorbin
