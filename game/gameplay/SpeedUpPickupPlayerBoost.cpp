/*
 * Listens to the pickup manager and pushes the player along x, by an amount that depends on the
 * pickup's type. A skate also switches the player to skate friction, and a coroutine switches it
 * back after the skating duration. Without a manager at Start, the component does nothing.
 */
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

#include "engine/core/GameObject.h"
#include "game/core/Check.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupManager.h"

namespace zorbin {

void SpeedUpPickupPlayerBoost::Awake() {
    _playerMovement = GetComponent<PlayerMovement>();
    Check::Null(_playerMovement);
}

void SpeedUpPickupPlayerBoost::Start() {
    _manager = SpeedUpPickupManager::Instance();
    SpeedUpPickupManager* m = _manager.Get();
    if (!m) return;
    _subscription = m->SpeedUpWasPickedUpEvent.Add(*this, [this](SpeedUpPickup::SpeedUpPickupTypeEnum type) {
        if (!_playerMovement) return;
        if (type == SpeedUpPickup::SpeedUpPickupTypeEnum::Skate) {
            _playerMovement->BoostVelocity({_skatePickupBoost, 0.0f});
            _skating = true;
            _playerMovement->SetUseSkateFriction(true);
            SkatingDidStartEvent.Invoke();
            // Each skate ends on its own clock; a second one does not extend the first.
            StartCoroutine(EndSkating());
        } else if (type == SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt) {
            _playerMovement->BoostVelocity({_boost, 0.0f});
        }
    });
}

// Runs once for each skate. With skates at 0 s and 2 s and a duration of 3 s, the friction returns
// to normal at 3 s, and the finish event fires at 3 s and again at 5 s.
Routine SpeedUpPickupPlayerBoost::EndSkating() {
    co_await WaitForSeconds(_skatingDuration);
    if (_playerMovement) _playerMovement->SetUseSkateFriction(false);
    _skating = false;
    SkatingDidFinishEvent.Invoke();
}

}  // namespace zorbin
