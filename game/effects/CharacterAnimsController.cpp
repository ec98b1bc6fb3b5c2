/*
 * Turns ground contact and body velocity into animator parameters in each Update, while jump and
 * skating events set a flag or trigger as they arrive. Awake must come first, since it finds the
 * animator and hashes the parameter names used everywhere else. LateUpdate ends the jump flag that
 * the event raised.
 */
#include "game/effects/CharacterAnimsController.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin {

namespace {

// Degrees between `n` and up; 0 for a degenerate normal.
float AngleFromUp(glm::vec2 n) {
    const float lengths = glm::length(n);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, for which acos gives NaN; the clamp prevents
    // that.
    return glm::degrees(std::acos(std::clamp(n.y / lengths, -1.0f, 1.0f)));
}

// Covers a fraction of the remaining distance. The clamp keeps a long frame from overshooting: a
// step of 0.12 takes 0.5 towards 1.0 to 0.56, a step of 3 lands on the target.
float SmoothTowards(float value, float target, float step) { return value + (target - value) * std::clamp(step, 0.0f, 1.0f); }

}  // namespace

void CharacterAnimsController::Awake() {
    _animator = GetComponent<Animator>();
    _jumpParamID = Animator::StringToHash(kJumpParam);
    _floorGroundedID = Animator::StringToHash(kFloorGrounded);
    _jumpID = Animator::StringToHash(kJump);
    _ceilingHitID = Animator::StringToHash(kCeilingHit);
    _skateAngleID = Animator::StringToHash(kSkateAngle);
    _switchToRunningID = Animator::StringToHash(kSwitchToRunning);
    _switchToSkatingID = Animator::StringToHash(kSwitchToSkating);
    _runningSpeedID = Animator::StringToHash(kRunningSpeed);
    _smoothSkateAngle = 0.5f;
}

void CharacterAnimsController::OnEnable() {
    if (PlayerJump* jump = _playerJump.Get())
        _jumpSubscription = jump->PlayerDidJumpEvent.Add(*this, [this](int) {
            // Stays true until this frame's or the next LateUpdate clears it.
            if (_animator) _animator->SetBool(_jumpID, true);
        });
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        _skatingStartSubscription =
            boost->SkatingDidStartEvent.Add(*this, [this] { SetCharacterAnimType(CharacterAnimTypeEnum::Skating); });
        _skatingFinishSubscription =
            boost->SkatingDidFinishEvent.Add(*this, [this] { SetCharacterAnimType(CharacterAnimTypeEnum::Running); });
    }
}

void CharacterAnimsController::OnDisable() {
    // Dropping the subscriptions here keeps a later OnEnable from adding to old ones, and a
    // disabled controller from reacting to events.
    _jumpSubscription.Reset();
    _skatingStartSubscription.Reset();
    _skatingFinishSubscription.Reset();
}

void CharacterAnimsController::SetCharacterAnimType(CharacterAnimTypeEnum value) {
    // A repeated value must not set the trigger again. The type starts as Undefined, so the first
    // switch to Running does get through.
    if (value == _characterAnimType) return;
    GameObject* skate = _skateGO.Get();
    if (value == CharacterAnimTypeEnum::Skating) {
        if (skate) skate->SetActive(true);
        if (_animator) _animator->SetTrigger(_switchToSkatingID);
    } else if (value == CharacterAnimTypeEnum::Running) {
        if (skate) skate->SetActive(false);
        if (_animator) _animator->SetTrigger(_switchToRunningID);
    }
    _characterAnimType = value;
}

void CharacterAnimsController::Update() {
    if (!_animator) return;
    const float dt = Time::DeltaTime();
    const GroundedCheck* ground = _groundCheck.Get();
    bool ceilingHit = false, floorGrounded = false;
    if (!ground || ground->NumberOfTouchingGrounds() <= 0) {
        // In the air the lean eases back to the neutral 0.5.
        _smoothSkateAngle = SmoothTowards(_smoothSkateAngle, 0.5f, dt * kSkateAngleSmooth);
    } else {
        const glm::vec2 n = ground->GroundNormal();
        const float a = AngleFromUp(n);
        // Normals from 46 to 120 degrees off up set neither flag: they count as wall, not as floor
        // or ceiling.
        ceilingHit = a > kMinCeilingAngle;
        // On a wall the lean keeps what it had.
        if (a < kMaxFloorAngle) {
            // Ground rising ahead (the zorbin runs right) leans back, falling ground forward.
            const float target = std::clamp(n.x < 0.0f ? a / 90.0f + 0.5f : 0.5f - a / 90.0f, 0.0f, 1.0f);
            floorGrounded = true;
            // A 30 degree slope gives a target of 0.83 when it rises ahead and 0.17 when it falls.
            // Close to the 46 degree limit the sum passes 1 and is clamped.
            _smoothSkateAngle = SmoothTowards(_smoothSkateAngle, target, dt * kSkateAngleSmooth);
        }
    }
    _animator->SetFloat(_skateAngleID, _smoothSkateAngle);
    _animator->SetBool(_ceilingHitID, ceilingHit);
    _animator->SetBool(_floorGroundedID, floorGrounded);

    const Rigidbody2D* body = _playerRigidBody.Get();
    // Without a body the velocity counts as zero, so the pose settles to its middle and the run
    // cycle to its slowest.
    const glm::vec2 v = body ? body->Velocity() : glm::vec2(0.0f);
    _smoothVelocityY = SmoothTowards(_smoothVelocityY, v.y, dt * _velocitySmooth);
    // At the default scale a smoothed speed of 0 gives 0.5, rising at 2.5 or more gives 0 and
    // falling at 2.5 or more gives 1.
    _animator->SetFloat(_jumpParamID, std::clamp(0.5f - _jumpParamScale * _smoothVelocityY, 0.0f, 1.0f));
    // At the default normal speed, 4 gives 1.0 and 6 or more gives 1.5. The lower bound keeps the
    // cycle moving when the player stands still or moves backwards.
    _animator->SetFloat(_runningSpeedID, std::clamp(v.x / _normalXVelocity, 0.05f, 1.5f));
}

void CharacterAnimsController::LateUpdate() {
    if (_animator) _animator->SetBool(_jumpID, false);
}

}  // namespace zorbin
