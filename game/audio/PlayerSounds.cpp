/*
 * Listens to the player's components and the pickup managers and turns their events into calls on
 * the game sound manager. Awake fills in unset references and makes the subscriptions; after that
 * the handlers do the work, playing nothing if the manager is gone. Two sounds are started and
 * stopped instead of played once: flying starts with a jump and ends on finishing it, on ground
 * contact or on death, while skating also depends on _skating and on being grounded. ImpactFor
 * decides how a ground contact sounds from the surface's slope and the speed into it.
 */
#include "game/audio/PlayerSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/audio/GameSoundManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

namespace {

// Subscribes `callback` to `event` of `publisher`, when there is one.
template <typename Publisher, typename... Args, typename F>
Subscription Subscribe(const Component& subscriber, Publisher* publisher, Event<Args...> Publisher::*event, F callback) {
    // An absent publisher gives an empty Subscription, so a player without a jump component, say,
    // still gets the rest wired up.
    if (!publisher) return {};
    return (publisher->*event).Add(subscriber, std::move(callback));
}

}  // namespace

// The normal should have length 1, since the speed comes from its dot product with the velocity;
// motion along the surface adds nothing.
PlayerSounds::Impact PlayerSounds::ImpactFor(glm::vec2 n, glm::vec2 v) {
    const glm::vec2 up(0.0f, 1.0f);
    const float lengths = glm::length(n) * glm::length(up);
    // The angle is in degrees from straight up: 0 for a floor, 90 for a wall, 180 for a ceiling.
    // Clamping keeps rounding from pushing acos out of its domain and giving NaN. A zero normal
    // takes angle 0 and speed 0, so it ends as no impact.
    const float angle =
        lengths < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(n, up) / lengths, -1.0f, 1.0f)) * 57.29578f;
    const float speed = std::fabs(glm::dot(v, n));
    if (angle < kMaxLandingAngle) {
        // A speed of 2 or less makes no sound. At 3 the value is 0.6, squared to a gain of 0.36;
        // from about 3.67 the gain stays at 1.
        const float g = (speed - 2.0f) * 0.6f;
        if (g <= 0.0f) return {};
        const float capped = std::min(g, 1.0f);
        return {Impact::KindEnum::Landing, capped * capped};
    }
    // There is no threshold here, so speed 1 already gives a gain of 0.36 and about 1.67 gives
    // full gain.
    const float g = std::min(speed * 0.6f, 1.0f);
    return {Impact::KindEnum::BodyHit, g * g};
}

void PlayerSounds::Awake() {
    GameObject& go = GetGameObject();
    // A reference set beforehand is kept. The lookups must come before the subscriptions, which
    // are made on whichever components are known by then.
    if (!_playerJump) _playerJump = go.GetComponent<PlayerJump>();
    if (!_groundedCheck) _groundedCheck = go.GetComponent<GroundedCheck>();
    if (!_playerColor) _playerColor = go.GetComponent<PlayerColor>();
    if (!_playerController) _playerController = go.GetComponent<PlayerController>();
    if (!_speedUpPickupPlayerBoost) _speedUpPickupPlayerBoost = go.GetComponent<SpeedUpPickupPlayerBoost>();
    _gameSoundManager = Handle<GameSoundManager>(GameSoundManager::Instance());

    _subscriptions.push_back(Subscribe(*this, _playerJump, &PlayerJump::PlayerDidJumpEvent,
                                     [this](int n) { HandlePlayerDidJumpEvent(n); }));
    _subscriptions.push_back(Subscribe(*this, _playerJump, &PlayerJump::PlayerDidFinishJumpEvent,
                                     [this] { HandlePlayerDidFinishJumpEvent(); }));
    _subscriptions.push_back(Subscribe(*this, _groundedCheck, &GroundedCheck::GroundCollisionEnterEvent,
                                     [this](const CastHitInfo2D& c, glm::vec2 v, int n) {
                                         HandleGroundCollisionEnterEvent(c, v, n);
                                     }));
    _subscriptions.push_back(Subscribe(*this, _groundedCheck, &GroundedCheck::NotGroundedEvent,
                                     [this] { HandleNotGroundedEvent(); }));
    _subscriptions.push_back(Subscribe(*this, _playerColor, &PlayerColor::PlayerColorDidChangeEvent,
                                     [this](ZorbinColor c, bool initial) { HandlePlayerColorDidChangeEvent(c, initial); }));
    // The pickup managers are looked up only here, so one created later goes unheard.
    _subscriptions.push_back(Subscribe(*this, CoinManager::Instance(), &CoinManager::CoinWasPickedUpEvent,
                                     [this] { HandleCoinWasPickedUpEvent(); }));
    _subscriptions.push_back(Subscribe(*this, CrystalManager::Instance(), &CrystalManager::CrystalWasPickedUpEvent,
                                     [this] { HandleCrystalWasPickedUpEvent(); }));
    _subscriptions.push_back(Subscribe(*this, _playerController, &PlayerController::PlayerDidPerformLateColorSwitchBoostEvent,
                                     [this] { HandlePlayerDidPerformLateColorSwitchBoostEvent(); }));
    _subscriptions.push_back(Subscribe(*this, _playerController, &PlayerController::PlayerDidHitDeadlyElementEvent,
                                     [this](PlayerController& p) { HandlePlayerDidHitDeadlyElementEvent(p); }));
    _subscriptions.push_back(Subscribe(*this, SpeedUpPickupManager::Instance(), &SpeedUpPickupManager::SpeedUpWasPickedUpEvent,
                                     [this](SpeedUpPickup::SpeedUpPickupTypeEnum t) { HandleSpeedUpWasPickedUpEvent(t); }));
    _subscriptions.push_back(Subscribe(*this, _speedUpPickupPlayerBoost, &SpeedUpPickupPlayerBoost::SkatingDidStartEvent,
                                     [this] { HandleSkatingDidStartEvent(); }));
    _subscriptions.push_back(Subscribe(*this, _speedUpPickupPlayerBoost, &SpeedUpPickupPlayerBoost::SkatingDidFinishEvent,
                                     [this] { HandleSkatingDidFinishEvent(); }));
}

bool PlayerSounds::Grounded() const { return _groundedCheck && _groundedCheck->IsGrounded(); }

void PlayerSounds::HandlePlayerDidJumpEvent(int numberOfJumpsSinceGrounded) {
    GameSoundManager* m = Manager();
    if (!m) return;
    // A count other than 0 makes this a double jump. With a count of 0, the grounded check tells a
    // normal take-off from a jump begun in mid-air.
    if (numberOfJumpsSinceGrounded != 0)
        m->PlayeDoubleJump();
    else if (Grounded())
        m->PlayJumpStart();
    else
        m->PlayJumpFromNowhere();
    m->StartFlyingSound();
}

void PlayerSounds::HandlePlayerDidFinishJumpEvent() {
    if (GameSoundManager* m = Manager()) m->StopFlyingSound();
}

void PlayerSounds::HandleCharacterFootDidTouchGroundEvent() {
    if (GameSoundManager* m = Manager(); m && Grounded()) m->PlayStepSound();
}

void PlayerSounds::HandleGroundCollisionEnterEvent(const CastHitInfo2D&, glm::vec2 velocity, int) {
    GameSoundManager* m = Manager();
    if (!m) return;
    // The slope comes from the grounded check's normal and the speed from the event's velocity. A
    // zero normal gives no impact sound, but the flying and skating steps below still run.
    const glm::vec2 normal = _groundedCheck ? _groundedCheck->GroundNormal() : glm::vec2(0.0f);
    const Impact impact = ImpactFor(normal, velocity);
    if (impact.kind == Impact::KindEnum::Landing)
        m->PlayLanding(impact.gain);
    else if (impact.kind == Impact::KindEnum::BodyHit)
        m->PlayBodyHit(impact.gain);
    m->StopFlyingSound();
    // Skating resumes on touching the ground again.
    if (_skating) m->StartSkatingSound();
}

// Only the sound stops; _skating stays as it is, so the next ground contact can start the sound
// again.
void PlayerSounds::HandleNotGroundedEvent() {
    if (GameSoundManager* m = Manager()) m->StopSkatingSound();
}

void PlayerSounds::HandlePlayerColorDidChangeEvent(ZorbinColor color, bool initialChange) {
    GameSoundManager* m = Manager();
    // The initial color is not a switch, so it makes no sound.
    if (!m || initialChange) return;
    if (color == ZorbinColor::Blue)
        m->PlayColorSwitchSound0();
    else
        m->PlayColorSwitchSound1();
}

void PlayerSounds::HandleCoinWasPickedUpEvent() {
    if (GameSoundManager* m = Manager()) m->PlayCoinPickupSound();
}

void PlayerSounds::HandleCrystalWasPickedUpEvent() {
    if (GameSoundManager* m = Manager()) m->PlayCrystalPickupSound();
}

void PlayerSounds::HandlePlayerDidPerformLateColorSwitchBoostEvent() {
    if (GameSoundManager* m = Manager()) m->PlayLateColorSwitchSound();
}

void PlayerSounds::HandlePlayerDidHitDeadlyElementEvent(PlayerController&) {
    GameSoundManager* m = Manager();
    if (!m) return;
    m->StopFlyingSound();
    m->StopSkatingSound();
    m->PlayDeathSound();
}

void PlayerSounds::HandleSpeedUpWasPickedUpEvent(SpeedUpPickup::SpeedUpPickupTypeEnum type) {
    GameSoundManager* m = Manager();
    if (!m) return;
    using Type = SpeedUpPickup::SpeedUpPickupTypeEnum;
    switch (type) {
        case Type::Skate: m->PlaySkatePickupSound(); break;
        case Type::Bolt: m->PlayBoltPickupSound(); break;
        case Type::Undefined: break;
    }
}

void PlayerSounds::HandleSkatingDidStartEvent() {
    // Recorded even without a manager or in mid-air, where the sound waits for ground contact.
    _skating = true;
    if (GameSoundManager* m = Manager(); m && Grounded()) m->StartSkatingSound();
}

void PlayerSounds::HandleSkatingDidFinishEvent() {
    _skating = false;
    if (GameSoundManager* m = Manager()) m->StopSkatingSound();
}

}  // namespace zorbin
