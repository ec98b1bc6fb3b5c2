#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/gameplay/SpeedUpPickup.h"

namespace zorbin {

// Shows each speed-up pickup exactly when enough objectives are complete, and forwards pickups.
class SpeedUpPickupManager final : public Singleton<SpeedUpPickupManager> {
public:
    void Register(SpeedUpPickup& pickup);
    void SetNumberOfFinishedObjectives(int n);

    Event<SpeedUpPickup::SpeedUpPickupTypeEnum> SpeedUpWasPickedUpEvent;

private:
    std::vector<Handle<SpeedUpPickup>> _speedUpPickups;
    std::vector<Subscription> _subscriptions;
    int _numberOfFinishedObjectives = 0;
};

}  // namespace zorbin
