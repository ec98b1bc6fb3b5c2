#pragma once

#include "game/scenes/LevelFile.h"

namespace zorbin {

// The tutorial of a level file: its regions under a RangeRegionManager, the tutorial named by
// the file, and the tutorial's own layer of hint text and animated touch controls.
class TutorialSceneBuilder final {
public:
    // Sits above the HUD and below the pause menu's overlays.
    static constexpr int kSortingOrder = 11;

    // Builds into the scene being built; nothing for a level without tutorial or regions.
    static void Build(const LevelFile& level);
};

}  // namespace zorbin
