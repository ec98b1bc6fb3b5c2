/*
 * Relays the events of registered pickups through one event, so listeners need not know the single
 * pickups, and shows each pickup by its objective threshold.
 */
#include "game/gameplay/SpeedUpPickupManager.h"

#include "engine/core/GameObject.h"

namespace zorbin {

void SpeedUpPickupManager::Register(SpeedUpPickup& pickup) {
    _subscriptions.push_back(pickup.SpeedUpWasPickedUpEvent.Add(
        *this, [this](SpeedUpPickup::SpeedUpPickupTypeEnum type) { SpeedUpWasPickedUpEvent.Invoke(type); }));
    _speedUpPickups.emplace_back(&pickup);
    // Also applied here, so a pickup registered after the count was set starts out right: one
    // needing 3 stays hidden at 2.
    pickup.GetGameObject().SetActive(_numberOfFinishedObjectives >= pickup.NumberOfObjectivesToUnlockThis());
}

void SpeedUpPickupManager::SetNumberOfFinishedObjectives(int n) {
    _numberOfFinishedObjectives = n;
    for (auto& h : _speedUpPickups)
        if (SpeedUpPickup* p = h.Get()) p->GetGameObject().SetActive(n >= p->NumberOfObjectivesToUnlockThis());
}

}  // namespace zorbin
