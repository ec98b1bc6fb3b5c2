/*
 * Declares the link between the player's sibling components and the code that runs the attempt.
 * That code places the player and sets the state, and the death rules and the switch input act
 * only while it is Playing. The events report teleports, deadly hits and late boosts back to it.
 */
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class AreaDetector;
class GameControlsManager;
class GameObject;
class GroundDeathEffect;
class GroundedCheck;
class LateColorSwitchBoost;
class PlayerColor;
class PlayerJump;
class PlayerMovement;
class Rigidbody2D;

// Decides when the zorbin dies (colour rules with their two tolerances, deadly tags, mixed
// surfaces, the fall below the level), maps area flags to movement and gravity, forwards
// the switch input and places the player. It never ends the attempt itself.
class PlayerController final : public Component {
public:
    enum class PlayerStateEnum : int32_t { Undefined = 0, Playing = 1, Dead = 2, Finished = 3 };

    PlayerStateEnum PlayerState() const { return _playerState; }
    void SetPlayerState(PlayerStateEnum state);
    bool ColorSwitchWasUsed() const { return _colorSwitchWasUsed; }
    void SetColorSwitchWasUsed(bool v) { _colorSwitchWasUsed = v; }

    void MoveToStartPos(const glm::vec3& pos);
    void TeleportToPosition(const glm::vec3& pos, std::optional<ZorbinColor> color);
    void SwitchColorToColor(ZorbinColor color);
    Routine SwitchColorAndWait(std::optional<ZorbinColor> color);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    Event<> PlayerDidTeleportEvent;
    // Reports the hit and changes no state; the handler decides what follows.
    Event<PlayerController&> PlayerDidHitDeadlyElementEvent;
    Event<> PlayerDidPerformLateColorSwitchBoostEvent;

    Handle<GroundDeathEffect> _groundDeathEffect;
    Handle<AreaDetector> _areaDetector;
    Handle<GameObject> _character;
    // Seconds allowed on ground of the other colour before the colour is checked.
    float _deadlyHitTimeTolerance = 0.09f;
    // Seconds allowed to leave ground that a switch has made wrong.
    float _switchOnGroundTolerance = 0.1f;

    // Read by tests.
    float MustHaveThisColorTimer() const { return _mustHaveThisColorTimer; }
    float MustBeNotGroundedTimer() const { return _mustBeNotGroundedTimer; }

private:
    void GroundDeath(glm::vec3 normal);
    void OnAreaMaskChanged(int mask);

    // Siblings found in Awake; a missing one stays null, so test before each use.
    PlayerColor* _playerColor = nullptr;
    GroundedCheck* _groundedCheck = nullptr;
    PlayerMovement* _playerMovement = nullptr;
    PlayerJump* _playerJump = nullptr;
    LateColorSwitchBoost* _lateColorSwitchBoost = nullptr;
    Rigidbody2D* _rigidbody2D = nullptr;
    float _originalGravityScale = 1.0f;
    PlayerStateEnum _playerState = PlayerStateEnum::Undefined;
    // Keeps its last value after the countdown ends; the timer alone tells whether it still
    // counts.
    ZorbinColor _mustHaveThisColor = ZorbinColor::Undefined;
    // Runs on below zero, so idle means zero or less, not exactly zero.
    float _mustHaveThisColorTimer = 0.0f;
    // Set to 0 by leaving the ground or touching a matching surface, which cancels the pending
    // death.
    float _mustBeNotGroundedTimer = 0.0f;
    bool _colorSwitchWasUsed = false;
    Handle<GameControlsManager> _controls;
    Subscription _areaSubscription;
    Subscription _colorSubscription;
    Subscription _groundEnterSubscription;
    Subscription _notGroundedSubscription;
    Subscription _surfacesSubscription;
    Subscription _lateBoostSubscription;
    Subscription _switchSubscription;
};

}  // namespace zorbin
