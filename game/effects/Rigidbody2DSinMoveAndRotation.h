#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Rigidbody2D;

// Rigidbody2DSinMove that also rocks the body by up to _rotationOffset degrees, on the
// zorbin's position or, with _usePlayerDistance off, on the time since the level loaded.
class Rigidbody2DSinMoveAndRotation final : public Component {
public:
    void Start() override;
    void FixedUpdate() override;

    glm::vec2 _offset{0.0f};
    float _speed = 1.0f;  // periods per unit of player travel, or per second
    float _timingOffset = 0.0f;
    float _rotationOffset = 0.0f;  // degrees at k = 1
    bool _usePlayerDistance = true;
    Handle<Rigidbody2D> _rigidbody2D;        // its own body when not set
    Handle<Rigidbody2D> _playerRigidbody2D;  // from MainGameParts when not set

    // The cosine factor of the coming step.
    float Factor() const;

private:
    glm::vec2 _startPos{0.0f};
    float _startRotation = 0.0f;
};

}  // namespace zorbin
