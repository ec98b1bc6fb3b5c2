#pragma once

namespace zorbin {

class Scene;

// The shared game scene "Main": the gameplay manager and its registries, clock, controls,
// the zorbin, the camera rig, the HUD, the pause and the presentations.
class MainScene final {
public:
    static void Build(Scene& scene);
};

}  // namespace zorbin
