#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace zorbin {

class PlayerColor;

// Switch gates: entering one switches the zorbin's colour (not counted as the player's switch).
class PlayerAutoSwitch final : public Component {
public:
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    uint32_t _autoSwitchGateLayerMask = 0;

private:
    PlayerColor* _playerColor = nullptr;
};

}  // namespace zorbin
