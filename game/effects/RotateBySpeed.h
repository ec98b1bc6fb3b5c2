#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Rigidbody2D;
class Transform;

// Leans an object with the horizontal speed of a body (a flag on something that moves),
// eased so a sudden stop does not snap it upright. Without a body set it follows the
// nearest Rigidbody2D on itself or above it in the hierarchy.
class RotateBySpeed final : public Component {
public:
    void Awake() override;
    void Update() override;

    Handle<Rigidbody2D> _rigidbody;
    float _minRotation = -6.0f;  // degrees about z at _minSpeed and below
    float _maxRotation = 6.0f;
    float _minSpeed = -1.0f;
    float _maxSpeed = 1.0f;
    float _smooth = 4.0f;  // per second

    float CurrentRotation() const { return _currentRotation; }

private:
    Transform* _transform = nullptr;
    float _currentRotation = 0.0f;
};

}  // namespace zorbin
