#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameControlsManager;
class GroundedCheck;
class Rigidbody2D;

// Up to two jumps between groundings: a press sets an upward speed at once; holding adds an
// upward force that halves every step, so a tap hops and a hold jumps higher.
class PlayerJump final : public Component {
public:
    static constexpr float kCanGroundTimeInterval = 0.05f;
    static constexpr int kMaxNumberOfJumps = 2;
    static constexpr float kCanPressJumpBeforeGroundedThreshold = 0.2f;

    int NumberOfJumpsSinceGrounded() const { return _numberOfJumpsSinceGrounded; }
    bool IsJumping() const { return _isJumping; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    // The number of jumps made since grounded before this one (0 ground jump, 1 air jump).
    Event<int> PlayerDidJumpEvent;
    Event<> PlayerDidFinishJumpEvent;

    float _startJumpEnergy = 10.0f;
    float _jumpVelocity = 4.0f;
    float _jumpEnergyDepletionMul = 0.5f;

private:
    bool JumpHeld() const;

    float _jumpEnergy = 0.0f;
    float _canGroundTimer = 0.0f;
    int _numberOfJumpsSinceGrounded = 0;
    bool _didReleaseJumpButton = true;
    bool _isJumping = false;
    float _jumpButtonIsActiveTimer = 0.0f;
    GroundedCheck* _groundCheck = nullptr;
    Rigidbody2D* _rigidbody2D = nullptr;
    Handle<GameControlsManager> _gameControlsManager;
    Subscription _groundSubscription;
};

}  // namespace zorbin
