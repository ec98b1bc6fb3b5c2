#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class GameSoundManager;
class GroundedCheck;
class PlayerColor;
class PlayerController;
class PlayerJump;
class SpeedUpPickupPlayerBoost;
struct CastHitInfo2D;

// Turns the zorbin's events into sounds. Sits on the player; the references default to the
// components of its own object.
class PlayerSounds final : public Component {
public:
    // What touching a surface sounds like: floors and gentle slopes land, steeper ones hit.
    struct Impact {
        enum class KindEnum { None, Landing, BodyHit };
        KindEnum kind = KindEnum::None;
        float gain = 0.0f;  // the argument of PlayLanding / PlayBodyHit
    };
    static constexpr float kMaxLandingAngle = 80.0f;
    static Impact ImpactFor(glm::vec2 groundNormal, glm::vec2 velocity);

    void Awake() override;

    void HandlePlayerDidJumpEvent(int numberOfJumpsSinceGrounded);
    void HandlePlayerDidFinishJumpEvent();
    // The character animation's foot-down marker (its events class subscribes this).
    void HandleCharacterFootDidTouchGroundEvent();
    void HandleGroundCollisionEnterEvent(const CastHitInfo2D& coll, glm::vec2 velocity, int numberOfTouchingGrounds);
    void HandleNotGroundedEvent();
    void HandlePlayerColorDidChangeEvent(ZorbinColor color, bool initialChange);
    void HandleCoinWasPickedUpEvent();
    void HandleCrystalWasPickedUpEvent();
    void HandlePlayerDidPerformLateColorSwitchBoostEvent();
    void HandlePlayerDidHitDeadlyElementEvent(PlayerController& controller);
    void HandleSpeedUpWasPickedUpEvent(SpeedUpPickup::SpeedUpPickupTypeEnum type);
    void HandleSkatingDidStartEvent();
    void HandleSkatingDidFinishEvent();

    bool Skating() const { return _skating; }

    PlayerJump* _playerJump = nullptr;
    GroundedCheck* _groundedCheck = nullptr;
    PlayerColor* _playerColor = nullptr;
    PlayerController* _playerController = nullptr;
    SpeedUpPickupPlayerBoost* _speedUpPickupPlayerBoost = nullptr;

private:
    bool Grounded() const;
    GameSoundManager* Manager() const { return _gameSoundManager.Get(); }

    Handle<GameSoundManager> _gameSoundManager;
    bool _skating = false;
    std::vector<Subscription> _subscriptions;
};

}  // namespace zorbin
