#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class GameObject;
class GroundedCheck;
class PlayerJump;
class Rigidbody2D;
class SpeedUpPickupPlayerBoost;

// Feeds the zorbin's animation controller from the player's physics every frame: slope and
// contacts, the smoothed vertical speed (jump pose), the run-cycle speed, the jump pulse and
// the switch between the running and the skating body. Sits beside the Animator it drives.
class CharacterAnimsController final : public Component {
public:
    enum class CharacterAnimTypeEnum { Undefined = 0, Running = 1, Skating = 2 };

    static constexpr const char* kJumpParam = "JumpParam";
    static constexpr const char* kFloorGrounded = "FloorGrounded";
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kCeilingHit = "CeilingHit";
    static constexpr const char* kSkateAngle = "SkateAngle";
    static constexpr const char* kSwitchToRunning = "SwitchToRunning";
    static constexpr const char* kSwitchToSkating = "SwitchToSkating";
    static constexpr const char* kRunningSpeed = "RunningSpeed";
    // Steeper ground than this is a wall for the pose; a normal this far from up is a ceiling.
    static constexpr float kMaxFloorAngle = 46.0f;
    static constexpr float kMinCeilingAngle = 120.0f;
    static constexpr float kSkateAngleSmooth = 6.0f;  // per second

    CharacterAnimTypeEnum CharacterAnimType() const { return _characterAnimType; }
    void SetCharacterAnimType(CharacterAnimTypeEnum value);
    float SmoothSkateAngle() const { return _smoothSkateAngle; }
    float SmoothVelocityY() const { return _smoothVelocityY; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // After the animator has evaluated this frame: the jump pulse is seen exactly once.
    void LateUpdate() override;

    Handle<GroundedCheck> _groundCheck;
    Handle<PlayerJump> _playerJump;
    Handle<Rigidbody2D> _playerRigidBody;
    Handle<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    float _jumpParamScale = 0.2f;
    float _velocitySmooth = 2.0f;  // per second
    float _normalXVelocity = 4.0f;  // plays the run cycle at its authored speed
    Handle<GameObject> _skateGO;

private:

    Animator* _animator = nullptr;
    int _jumpParamID = 0;
    int _floorGroundedID = 0;
    int _jumpID = 0;
    int _ceilingHitID = 0;
    int _skateAngleID = 0;
    int _switchToRunningID = 0;
    int _switchToSkatingID = 0;
    int _runningSpeedID = 0;
    float _smoothVelocityY = 0.0f;
    float _smoothSkateAngle = 0.5f;
    CharacterAnimTypeEnum _characterAnimType = CharacterAnimTypeEnum::Undefined;
    Subscription _jumpSubscription;
    Subscription _skatingStartSubscription;
    Subscription _skatingFinishSubscription;
};

}  // namespace zorbin
