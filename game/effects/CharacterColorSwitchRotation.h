#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class PlayerColor;

// Spins the object it sits on a full turn about the world's vertical axis on every colour
// change. The angle read back lies in [0, 360), so easing between 0.1 and 359.9 goes the long
// way round: each switch is one revolution, alternately one way and the other.
class CharacterColorSwitchRotation final : public Component {
public:
    static constexpr float kTurnedTarget = 359.9f;
    static constexpr float kHomeTarget = 0.1f;

    float TargetRotationY() const { return _targetRotationY; }

    void Awake() override;
    void Update() override;

    Handle<PlayerColor> _playerColor;
    float _smooth = 8.0f;  // per second

private:
    void OnColorDidChange();

    float _targetRotationY = 0.0f;
    Subscription _subscription;
};

}  // namespace zorbin
