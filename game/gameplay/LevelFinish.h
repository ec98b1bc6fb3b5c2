#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zorbin {

// The finish line: a trigger area raising its event whenever the player enters it.
class LevelFinish final : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;

    Event<> PlayerDidEnterFinishEvent;

    uint32_t _playerLayerMask = ~0u;
};

}  // namespace zorbin
