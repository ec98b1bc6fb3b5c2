/*
 * Turns ground, colour, area and input events into death reports and changes to the player's
 * physics. Awake subscribes to the sibling components, whose handlers either report a death at
 * once or arm one of two countdowns that FixedUpdate runs down. GroundDeath shows the effect and
 * sends PlayerDidHitDeadlyElementEvent but leaves the state alone, so a subscriber has to call
 * SetPlayerState to stop the rules.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Check.h"
#include "game/core/ExtensionMethods.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/VectorAngle.h"

namespace zorbin {

void PlayerController::Awake() {
    Check::Null(_groundDeathEffect);
    Check::Null(_areaDetector);
    Check::Null(_character);
    _rigidbody2D = GetComponent<Rigidbody2D>();
    _playerColor = GetComponent<PlayerColor>();
    _groundedCheck = GetComponent<GroundedCheck>();
    _playerMovement = GetComponent<PlayerMovement>();
    _playerJump = GetComponent<PlayerJump>();
    _lateColorSwitchBoost = GetComponent<LateColorSwitchBoost>();

    if (AreaDetector* area = _areaDetector.Get())
        _areaSubscription = area->AreaTypeMaskDidChangeEvent.Add(*this, [this](int mask) { OnAreaMaskChanged(mask); });

    if (_playerColor) {
        // Covers a switch made while already standing on ground, which brings no new collision
        // event. If the ground no longer matches, the player gets a short time to leave it.
        _colorSubscription = _playerColor->PlayerColorDidChangeEvent.Add(*this, [this](ZorbinColor newColor, bool) {
            if (_playerState != PlayerStateEnum::Playing || !_groundedCheck) return;
            const auto tag = _groundedCheck->GroundTag();
            if (!tag || _playerColor->DoesTagMatchesPlayerColor(tag)) return;
            (void)newColor;
            if (_groundedCheck->NumberOfTouchingGrounds() <= 0) return;
            // With gravity straight down, a floor's normal is 180 degrees from it and a wall's 90,
            // so both arm the countdown; a ceiling's is near 0 and does not. A countdown already
            // running is not restarted, so switching again cannot extend it.
            const float angle = AngleBetween(_groundedCheck->GroundNormal(), Physics2D::Gravity());
            if (angle > 45.0f && _mustBeNotGroundedTimer <= 0.0f) _mustBeNotGroundedTimer = _switchOnGroundTolerance;
        });
    }

    if (_groundedCheck) {
        _groundEnterSubscription =
            _groundedCheck->GroundCollisionEnterEvent.Add(*this, [this](const CastHitInfo2D& entry, glm::vec2, int) {
            if (_playerState != PlayerStateEnum::Playing || !_playerColor) return;
            const GameObject* touched = entry.gameObject.Get();
            std::optional<std::string_view> tag;
            if (touched) tag = touched->Tag();
            // Three outcomes: a matching surface ends the wait to leave the ground, an untagged or
            // uncoloured one kills at once, and one of the other colour starts the wait for a
            // switch.
            if (_playerColor->DoesTagMatchesPlayerColor(tag)) {
                _mustBeNotGroundedTimer = 0.0f;
            } else if (_playerColor->TagIsNotAColorTag(tag)) {
                GroundDeath({_groundedCheck->GroundNormal(), 0.0f});
            } else {
                // The wanted colour follows the latest touch, but a running countdown keeps its
                // first deadline.
                _mustHaveThisColor = _playerColor->ColorForTag(tag);
                if (_mustHaveThisColorTimer <= 0.0f) _mustHaveThisColorTimer = _deadlyHitTimeTolerance;
            }
        });
        _notGroundedSubscription = _groundedCheck->NotGroundedEvent.Add(*this, [this] { _mustBeNotGroundedTimer = 0.0f; });
        _surfacesSubscription = _groundedCheck->TouchingMultipleSurfacesWithDifferentTagsEvent.Add(*this, [this] {
            if (_playerState == PlayerStateEnum::Playing) GroundDeath({_groundedCheck->GroundNormal(), 0.0f});
        });
    }

    if (_lateColorSwitchBoost)
        _lateBoostSubscription = _lateColorSwitchBoost->LateColorSwitchBoostEvent.Add(
            *this, [this] { PlayerDidPerformLateColorSwitchBoostEvent.Invoke(); });

    // Kept because areas and teleports set the scale to 0 and need the starting value to put back.
    if (_rigidbody2D) _originalGravityScale = _rigidbody2D->GravityScale();
}

void PlayerController::Start() {
    _controls = GameControlsManager::Instance();
    if (GameControlsManager* c = _controls.Get()) {
        _switchSubscription = c->SwitchButtonWasPressedEvent.Add(*this, [this] {
            if (_playerState != PlayerStateEnum::Playing || !_playerColor) return;
            // Set before the switch, so handlers of the colour event already see it. Gates switch
            // the colour without passing here and leave it unset.
            _colorSwitchWasUsed = true;
            _playerColor->SwitchColor(false);
        });
    }
}

void PlayerController::FixedUpdate() {
    if (_playerState != PlayerStateEnum::Playing) return;
    const float dt = Time::FixedDeltaTime();
    if (GetTransform().Position().y < 0.0f) GroundDeath({0.0f, 1.0f, 0.0f});
    // The colour is compared just once, on the step where the countdown crosses zero, so a wrong
    // colour before that is forgiven. With a tolerance of 0.09 and a step of 0.02, the timer reads
    // 0.01 on the fifth step and the test falls there.
    if (_playerColor && _mustHaveThisColor != ZorbinColor::Undefined && _mustHaveThisColor != _playerColor->CurrentColor() &&
        _mustHaveThisColorTimer > 0.0f && _mustHaveThisColorTimer - dt <= 0.0f) {
        GroundDeath({_groundedCheck ? _groundedCheck->GroundNormal() : glm::vec2(0.0f), 0.0f});
    }
    if (_mustBeNotGroundedTimer > 0.0f) {
        _mustBeNotGroundedTimer -= dt;
        if (_mustBeNotGroundedTimer <= 0.0f) GroundDeath({_groundedCheck ? _groundedCheck->GroundNormal() : glm::vec2(0.0f), 0.0f});
    }
    // Lowered after the test above, which therefore subtracts dt itself. It keeps falling below
    // zero, where the test no longer passes.
    _mustHaveThisColorTimer -= dt;
}

void PlayerController::GroundDeath(glm::vec3 normal) {
    const ZorbinColor color = _playerColor ? _playerColor->CurrentColor() : ZorbinColor::Undefined;
    glm::vec2 pos{0.0f}, velocity{0.0f};
    if (_rigidbody2D) {
        pos = _rigidbody2D->Position();
        velocity = _rigidbody2D->Velocity();
    }
    // The effect is shown before the event goes out, since a subscriber that sets the Dead state
    // stops the body and hides the character.
    if (GroundDeathEffect* effect = _groundDeathEffect.Get()) effect->Present(color, {pos, 0.0f}, normal, velocity);
    PlayerDidHitDeadlyElementEvent.Invoke(*this);
}

// The mask holds the flags in force now, so each call sets both on and off, and a flag that has
// gone undoes its own effect.
void PlayerController::OnAreaMaskChanged(int mask) {
    if (_playerMovement) {
        _playerMovement->SetDisableFriction((mask & AreaAffector::NoFriction) != 0);
        _playerMovement->SetDisableAcceleration((mask & AreaAffector::NoAcceleration) != 0);
    }
    if (_rigidbody2D) _rigidbody2D->SetGravityScale((mask & AreaAffector::NoGravity) ? 0.0f : _originalGravityScale);
}

// Finished stops the rules but leaves the body simulated and the character visible; Dead also
// freezes and hides them. Repeating the current state does nothing.
void PlayerController::SetPlayerState(PlayerStateEnum state) {
    if (state == _playerState) return;
    _playerState = state;
    auto stopRules = [this] {
        SetEnabled(false);
        if (_playerMovement) _playerMovement->SetEnabled(false);
        if (_playerJump) _playerJump->SetEnabled(false);
        if (_playerColor) _playerColor->SetEnabled(false);
    };
    if (state == PlayerStateEnum::Finished) {
        stopRules();
    } else if (state == PlayerStateEnum::Dead) {
        stopRules();
        if (_rigidbody2D) _rigidbody2D->SetSimulated(false);
        if (GameObject* character = _character.Get()) character->SetActive(false);
    }
}

void PlayerController::MoveToStartPos(const glm::vec3& pos) {
    if (_rigidbody2D) _rigidbody2D->SetPosition({pos.x, pos.y});
}

// The body moves first, so teleport subscribers find it at the new place, while the colour is
// still the old one.
void PlayerController::TeleportToPosition(const glm::vec3& pos, std::optional<ZorbinColor> color) {
    if (_rigidbody2D) _rigidbody2D->SetPosition({pos.x, pos.y});
    PlayerDidTeleportEvent.Invoke();
    ExtensionMethods::StartUniqueCoroutine(*this, "SwitchColorAndWait", SwitchColorAndWait(color));
}

void PlayerController::SwitchColorToColor(ZorbinColor color) {
    if (!_playerColor || color == _playerColor->CurrentColor()) return;
    _playerColor->SwitchColor(true);
    _playerColor->SetTimeSinceLastColorSwitch(-1.0f);  // a set colour, not a player switch
}

// Holds the player still after a teleport: movement off, no gravity, no speed. The colour changes
// at the end of the frame, and control comes back 0.15 seconds later. Without a colour the current
// one stays.
Routine PlayerController::SwitchColorAndWait(std::optional<ZorbinColor> color) {
    if (_playerMovement) _playerMovement->SetEnabled(false);
    if (_rigidbody2D) {
        _rigidbody2D->SetGravityScale(0.0f);
        _rigidbody2D->SetVelocity({0.0f, 0.0f});
    }
    co_await WaitForEndOfFrame();
    if (color && _playerColor && *color != _playerColor->CurrentColor()) {
        _playerColor->SwitchColor(true);
        _playerColor->SetTimeSinceLastColorSwitch(-1.0f);
    }
    co_await WaitForSeconds(0.15f);
    if (_playerMovement) _playerMovement->SetEnabled(true);
    // Restores the scale read in Awake and not the one found on entry, which could be the 0 of
    // another hold.
    if (_rigidbody2D) _rigidbody2D->SetGravityScale(_originalGravityScale);
}

}  // namespace zorbin
