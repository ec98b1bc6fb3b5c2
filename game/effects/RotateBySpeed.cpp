/*
 * Maps the body's x velocity to a target angle between the two rotation limits and eases the z
 * angle towards it.
 */
#include "game/effects/RotateBySpeed.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

void RotateBySpeed::Awake() {
    _transform = &GetTransform();
    if (!_rigidbody.IsAlive()) _rigidbody = GetGameObject().GetComponentInParent<Rigidbody2D>();
}

void RotateBySpeed::Update() {
    const Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    const float v = body->Velocity().x;
    const float span = _maxSpeed - _minSpeed;
    // A zero-width speed range is a step at that speed rather than a division by zero.
    const float s = span == 0.0f ? (v >= _maxSpeed ? 1.0f : 0.0f)
                                 : (std::clamp(v, std::min(_minSpeed, _maxSpeed), std::max(_minSpeed, _maxSpeed)) -
                                    _minSpeed) / span;
    // With the defaults, a velocity of 0.5 gives s = 0.75 and a target of 3 degrees.
    const float target = _minRotation + (_maxRotation - _minRotation) * s;
    // The clamp keeps a long frame from overshooting: at 4 per second, a step of 0.25 s or more
    // lands on the target.
    _currentRotation += (target - _currentRotation) * std::clamp(_smooth * Time::DeltaTime(), 0.0f, 1.0f);
    glm::vec3 euler = _transform->EulerAngles();
    euler.z = _currentRotation;
    _transform->SetEulerAngles(euler);
}

}  // namespace zorbin
