/*
 * Turns the jump button into jumps, one physics step at a time. A fresh press below the jump limit
 * raises the upward speed and loads the energy, and later held steps add that energy as force
 * while it shrinks. Landing, seen by the ground event or the grounded check, sets the count back
 * to 0.
 */
#include "game/gameplay/PlayerJump.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GroundedCheck.h"

namespace zorbin {

void PlayerJump::Awake() {
    _groundCheck = GetComponent<GroundedCheck>();
    _rigidbody2D = GetComponent<Rigidbody2D>();
    if (_groundCheck) {
        _groundSubscription = _groundCheck->GroundCollisionEnterEvent.Add(*this, [this](const CastHitInfo2D&, glm::vec2, int) {
            // True only at 0, since the timer is clamped there. A button held for under 0.2
            // seconds when landing after two jumps is marked as released, so the next FixedUpdate
            // jumps without a new press.
            if (_canGroundTimer < std::numeric_limits<float>::min()) {
                // A press in the last moments before landing after the air jump counts as new.
                if (_numberOfJumpsSinceGrounded == 2 && _jumpButtonIsActiveTimer < kCanPressJumpBeforeGroundedThreshold)
                    _didReleaseJumpButton = true;
                _numberOfJumpsSinceGrounded = 0;
            }
        });
    }
}

void PlayerJump::OnEnable() {
    _numberOfJumpsSinceGrounded = 0;
    _didReleaseJumpButton = true;
    _isJumping = false;
    _jumpButtonIsActiveTimer = 0.0f;
}

void PlayerJump::Start() { _gameControlsManager = GameControlsManager::Instance(); }

bool PlayerJump::JumpHeld() const {
    const GameControlsManager* c = _gameControlsManager.Get();
    return c && c->JumpButtonIsActive();
}

void PlayerJump::FixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    _canGroundTimer = std::max(0.0f, _canGroundTimer - dt);
    if (_canGroundTimer == 0.0f && _groundCheck && _groundCheck->IsGrounded()) _numberOfJumpsSinceGrounded = 0;

    const bool held = JumpHeld();
    _jumpButtonIsActiveTimer = held ? _jumpButtonIsActiveTimer + dt : 0.0f;

    if (held) {
        // The release flag keeps one long press from using up both jumps.
        if (_numberOfJumpsSinceGrounded != kMaxNumberOfJumps && _didReleaseJumpButton) {
            _isJumping = true;
            const int before = _numberOfJumpsSinceGrounded;
            PlayerDidJumpEvent.Invoke(before);
            ++_numberOfJumpsSinceGrounded;
            _jumpEnergy = _startJumpEnergy;
            // The ground may still be reported just after take-off; without this pause the count
            // would drop to 0 and give an extra jump.
            if (before == 0) _canGroundTimer = kCanGroundTimeInterval;
            if (_rigidbody2D) {
                glm::vec2 v = _rigidbody2D->Velocity();
                // A fall of -3 becomes the jump speed of 4, while a rise of 6 stays 6.
                v.y = std::max(v.y, _jumpVelocity);
                _rigidbody2D->SetVelocity(v);
            }
        } else if (_rigidbody2D) {
            _rigidbody2D->AddForce({0.0f, _jumpEnergy});
        }
        _didReleaseJumpButton = false;
        // Runs on the press step too: with the defaults 10 becomes 5 before the first force, then
        // 2.5, 1.25 and so on.
        _jumpEnergy *= _jumpEnergyDepletionMul;
        return;
    }
    if (!_didReleaseJumpButton) {
        _jumpEnergy = 0.0f;
        _didReleaseJumpButton = true;
        _isJumping = false;
        PlayerDidFinishJumpEvent.Invoke();
    }
}

}  // namespace zorbin
