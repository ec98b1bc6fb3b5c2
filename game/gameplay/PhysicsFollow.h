#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Rigidbody2D;
class Transform;

// A body that follows a target on a damped spring.
class PhysicsFollow final : public Component {
public:
    void Start() override;
    void FixedUpdate() override;

    Transform* _targetTransform = nullptr;
    glm::vec3 _offset{0.0f};
    float _friction = 0.9f;
    float _elasticity = 10.0f;

private:
    Rigidbody2D* _rigidBody2D = nullptr;
};

}  // namespace zorbin
