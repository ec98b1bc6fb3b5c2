#pragma once

#include <string>

#include "game/scenes/LevelFile.h"

namespace zorbin {

// Limits under which every level the loader accepts also plays: the physics pairs every two
// objects whose boxes overlap (a pile of objects on one point makes pairs by the square of
// its height), float positions lose precision far from the origin, and the scenery is built
// along the level's width. The limits are far above what the authored levels use.
class LevelBudget final {
public:
    // Entries of the object arrays (platforms, coins, crystals, checkpoints, areas, switch gates,
    // speed-up pickups, tutorial regions) together.
    static constexpr int kMaxObjects = 5000;
    // Objects whose boxes (grown by the physics' margin) cover any one point.
    static constexpr int kMaxOverlapping = 64;
    // Every object lies within this distance of the origin on both axes.
    static constexpr float kMaxExtent = 5000.0f;
    // What the physics adds around every shape before it pairs them: its AABB margin and the
    // skin of polygons.
    static constexpr float kPairMargin = 0.11f;

    // The first object over a limit: false with its key path and the problem.
    static bool Check(const LevelFile& level, std::string& path, std::string& problem);
};

}  // namespace zorbin
