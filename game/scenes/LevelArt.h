#pragma once

namespace zorbin {

// Connects the procedural art to the game's scenes: the level builder's decorators (platform
// looks, pickups, checkpoints, finish, gates, scenery) and, when the shared game scene
// loads, a camera with the game's effects, the zorbin's figure and the blob shadow wherever
// the scene has none of its own yet.
class LevelArt final {
public:
    // Idempotent; call once at start-up, before any level is built.
    static void Install();
};

}  // namespace zorbin
