#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Rigidbody2D;

// SinMove for a kinematic body: moved each physics step through the physics engine, so
// what it carries moves with it. Keep it on bodies that never meet the zorbin: a moving
// body the player can touch changes the run.
class Rigidbody2DSinMove final : public Component {
public:
    void Start() override;
    void FixedUpdate() override;

    glm::vec2 _offset{0.0f};
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    Handle<Rigidbody2D> _rigidbody2D;        // its own body when not set
    Handle<Rigidbody2D> _playerRigidbody2D;  // from MainGameParts when not set

private:
    glm::vec2 _startPos{0.0f};
};

}  // namespace zorbin
