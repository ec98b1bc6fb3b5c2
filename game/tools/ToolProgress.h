#pragma once

namespace zorbin {

// The progress set-ups of the beta-test and demo menus: a fresh start, or every level of
// some worlds finished (both records, so the level selection animates nothing).
class ToolProgress final {
public:
    static constexpr float kFinishedTime = 100.0f;

    static void Reset();
    // Resets, marks the speed-up pickups hint as shown, then finishes every level of worlds
    // [0, worldCount) (all worlds when worldCount < 0) with progress 1 and time 100.
    static void FinishWorlds(int worldCount, bool allObjectives);
};

}  // namespace zorbin
