#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class PlayerMovement;
class SpeedUpPickupManager;

// Turns speed-up pickups into pushes, and a skate into a few seconds of low friction.
class SpeedUpPickupPlayerBoost final : public Component {
public:
    bool Skating() const { return _skating; }
    float SkatingDuration() const { return _skatingDuration; }

    void Awake() override;
    void Start() override;

    Event<> SkatingDidStartEvent;
    Event<> SkatingDidFinishEvent;

    float _boost = 4.0f;
    float _skatePickupBoost = 3.0f;
    float _skatingDuration = 3.0f;

private:
    Routine EndSkating();

    PlayerMovement* _playerMovement = nullptr;
    Handle<SpeedUpPickupManager> _manager;
    Subscription _subscription;
    bool _skating = false;
};

}  // namespace zorbin
