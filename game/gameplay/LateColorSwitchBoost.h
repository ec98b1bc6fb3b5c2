#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zorbin {

class GroundedCheck;
class PlayerColor;
class PlayerMovement;

// Rewards a switch made just in time: to the colour of the ground one stands on, or within
// 0.15 s before landing on a matching surface (the closer, the stronger). One push a switch.
class LateColorSwitchBoost final : public Component {
public:
    void Awake() override;

    Event<> LateColorSwitchBoostEvent;

    float _boost = 1.7f;
    float _maxTimeBeforeTouch = 0.15f;

    bool NeedColorSwitchForNextBoost() const { return _needColorSwitchForNextBoost; }

private:
    void Push(float amount);

    GroundedCheck* _groundedCheck = nullptr;
    PlayerMovement* _playerMovement = nullptr;
    PlayerColor* _playerColor = nullptr;
    bool _needColorSwitchForNextBoost = false;
    Subscription _colorSubscription;
    Subscription _groundSubscription;
};

}  // namespace zorbin
