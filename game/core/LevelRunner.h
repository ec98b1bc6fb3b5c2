#pragma once

#include <optional>
#include <string>

#include "game/core/ReplayFile.h"

namespace zorbin {

class HeadlessBackend;

// Plays one level with a replay on the headless loop and reports how it went.
class LevelRunner final {
public:
    struct Report {
        std::string outcome = "timeout";  // "finished", "dead" or "timeout"
        float time = 0.0f;
        std::optional<int> scoreMs;       // when finished
        int coinsPicked = 0, coinsTotal = 0;
        int crystalsPicked = 0, crystalsTotal = 0;
        int colorSwitches = 0;
        int respawns = 0;
        int jumps = 0;
        int frames = 0;
        int steps = 0;
        bool objectiveCoins = false, objectiveCrystals = false, objectiveNoColorSwitch = false;

        std::string ToJson() const;
    };

    // Registers the level (by name from content/levels, or a file path) so that it can be
    // loaded by name. Empty with `error` when the level cannot be read.
    static std::optional<std::string> PrepareLevel(const std::string& nameOrPath, std::string& error);

    // Runs the replay on `backend` (a fresh one). The game's scenes must be registered.
    static Report Run(HeadlessBackend& backend, const std::string& sceneName, const ReplayFile& replay);
};

}  // namespace zorbin
