#include "game/gameplay/LevelFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ExtensionMethods.h"

#include <cmath>

namespace zorbin {

void LevelFinish::Start() {
    if (GameObject* player = GameObject::FindWithTag("Player")) _player = player->GetComponent<Rigidbody2D>();
}

void LevelFinish::FixedUpdate() {
    if (!_player) return;
    const glm::vec2 now = _player->Position();
    const glm::vec2 centre(GetTransform().Position());
    const glm::vec2 half = _size * 0.5f + glm::vec2(_playerRadius);
    // The body's centre sits a radius above its origin (the feet).
    const auto inside = [&](glm::vec2 p) {
        p.y += _playerRadius;
        return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
    };
    if (_last && _last->x < centre.x - half.x && now.x > centre.x + half.x && !inside(*_last) && !inside(now)) {
        // Passed over the whole line within one step: where was it as it crossed?
        const float t = (centre.x - _last->x) / (now.x - _last->x);
        const float y = _last->y + (now.y - _last->y) * t + _playerRadius;
        if (std::abs(y - centre.y) <= half.y) PlayerDidEnterFinishEvent.Invoke();
    }
    _last = now;
}

void LevelFinish::OnTriggerEnter2D(Collider2D& other) {
    if (ExtensionMethods::ContainsLayer(_playerLayerMask, other.GetGameObject().Layer())) PlayerDidEnterFinishEvent.Invoke();
}

}  // namespace zorbin
