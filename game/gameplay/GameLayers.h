/*
 * Numbers the physics layers and builds the single bit that stands for a layer in a 32-bit mask.
 */
#pragma once

#include <cstdint>

namespace zorbin {

// The physics layers of the game's objects.
struct GameLayers {
    static constexpr int kDefault = 0;
    static constexpr int kPlayer = 8;
    static constexpr int kGround = 9;
    static constexpr int kSwitchGate = 10;
    static constexpr int kArea = 11;
    static constexpr int kPickup = 12;
    static constexpr int kCheckpoint = 13;
    static constexpr int kScenery = 14;

    // layer must be 0 to 31; kGround gives 512.
    static constexpr uint32_t Mask(int layer) { return 1u << layer; }
};

}  // namespace zorbin
