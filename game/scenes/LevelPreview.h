#pragma once

#include "game/scenes/LevelFile.h"

namespace zorbin {

class Camera;
class GameObject;

// A level as it looks, without its gameplay: platforms in their looks, pickups, checkpoints,
// the finish, the scenery, the zorbin at the start and a camera rigged like the game's
// (half resolution with the focus pass, fog, random globals, blob shadow). Screenshots of a
// level whose scene is not registered use it, and so do the drawing tests.
class LevelPreview final {
public:
    // Depth of the play plane from the follow camera (its offset is 11 units back).
    static constexpr float kPlayPlaneDistance = 11.0f;
    // Half-depth of the sharp band around it; beyond, the blur ramps up over ~13 units.
    static constexpr float kPlayBandDepth = 3.0f;
    static constexpr float kNoBlurDepth = 1.0e4f;

    struct Result {
        Camera* camera = nullptr;
        GameObject* zorbin = nullptr;
    };

    // Builds into the scene being built (or the active scene).
    static Result Build(const LevelFile& level);
    // Adds the game camera's effects to a camera object: MainEffect with the game's pass.
    static void RigCamera(GameObject& camera);
    // The scene-wide effect objects: GlobalEffects and, under `player`, the blob shadow.
    static void AddGlobalEffects(GameObject* player);
};

}  // namespace zorbin
