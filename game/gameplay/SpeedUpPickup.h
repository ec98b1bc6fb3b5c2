#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameObject;

// A bolt (one push) or a skate (a push and a few seconds of skating) along the track; some
// appear only once enough of the level's objectives are complete.
class SpeedUpPickup final : public Component {
public:
    enum class SpeedUpPickupTypeEnum : int32_t { Undefined = 0, Bolt = 1, Skate = 2 };
    static constexpr float kRemoveDelay = 1.5f;

    int NumberOfObjectivesToUnlockThis() const { return _numberOfObjectivesToUnlockThis; }
    SpeedUpPickupTypeEnum Type() const { return _speedUpPickupType; }
    bool PickedUp() const { return _pickedUp; }

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    Event<SpeedUpPickupTypeEnum> SpeedUpWasPickedUpEvent;

    int _numberOfObjectivesToUnlockThis = 0;
    SpeedUpPickupTypeEnum _speedUpPickupType = SpeedUpPickupTypeEnum::Bolt;
    Handle<GameObject> _model;

private:
    bool _pickedUp = false;
};

}  // namespace zorbin
