#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class GroundedCheck;
class Rigidbody2D;

// Blends the running overlay (animation layer 1) in while the zorbin runs along a floor and
// out everywhere else: in the air, on steep ground, standing still.
class PlayerMeshController final : public Component {
public:
    static constexpr int kRunningLayer = 1;
    static constexpr float kMaxRunningGroundAngle = 30.0f;
    static constexpr float kMinRunningSpeed = 0.1f;

    void Awake() override;
    void Update() override;

    Handle<GroundedCheck> _groundCheck;
    Handle<Rigidbody2D> _playerRigidBody;

private:
    Animator* _animator = nullptr;
};

}  // namespace zorbin
