#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

// A trigger area that becomes the respawn point when the player touches it.
class Checkpoint final : public Component {
public:
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    Event<Checkpoint&> CheckpointWasHitByPlayerEvent;

    uint32_t _playerLayerMask = ~0u;
    ZorbinColor _zorbinColor = ZorbinColor::Blue;
};

}  // namespace zorbin
