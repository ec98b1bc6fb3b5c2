#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Rigidbody2D;

// Pushes the zorbin to the right every physics step and applies the per-step friction.
class PlayerMovement final : public Component {
public:
    void BoostVelocity(glm::vec2 boost) { _velocityBoost += boost; }
    bool DisableAcceleration() const { return _disableAcceleration; }
    void SetDisableAcceleration(bool v) { _disableAcceleration = v; }
    bool DisableFriction() const { return _disableFriction; }
    void SetDisableFriction(bool v) { _disableFriction = v; }
    bool UseSkateFriction() const { return _useSkateFriction; }
    void SetUseSkateFriction(bool v) { _useSkateFriction = v; }

    // The push waiting for the next physics step.
    glm::vec2 PendingBoost() const { return _velocityBoost; }

    void Start() override;
    void FixedUpdate() override;

    // Forward push; at the 0.9 friction the speed settles at 9 x force x step (8.5 units/s).
    float _force = 47.0f;
    float _friction = 0.9f;
    float _skateFriction = 0.99f;
    glm::vec2 _startVelocity{6.0f, 0.0f};

private:
    Rigidbody2D* _rigidBody2D = nullptr;
    bool _disableAcceleration = false;
    bool _disableFriction = false;
    bool _useSkateFriction = false;
    glm::vec2 _velocityBoost{0.0f};
};

}  // namespace zorbin
