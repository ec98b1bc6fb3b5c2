#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/app/ReplayFile.h"

namespace zorbin {

class HeadlessBackend;
class InputScript;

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
        // As stored after the run.
        bool objectiveCoins = false, objectiveCrystals = false, objectiveNoColorSwitch = false;
        // What this run itself achieved: finished with every coin, every crystal, or without a switch.
        bool metCoins = false, metCrystals = false, metNoColorSwitch = false;

        std::string ToJson() const;
    };

    // Registers the level (by name from content/levels, or a file path) so that it can be
    // loaded by name. Empty with `error` when the level cannot be read.
    static std::optional<std::string> PrepareLevel(const std::string& nameOrPath, std::string& error);
    // PrepareLevel, then points the game at it as the menus would: an authored level by its
    // world and number, any other as a level of its own that saves no progress.
    static std::optional<std::string> SetupLevel(const std::string& nameOrPath, std::string& error);

    // Decides input live: called before each frame with the frame's number; the events it
    // appends apply at the start of that frame and are recorded.
    using Pilot = std::function<void(int frame, std::vector<ReplayFile::Entry>& events)>;

    // Queues one replay event as the touches a player's fingers would make.
    static void Feed(InputScript& script, const ReplayFile::Entry& e);

    // Runs the replay on `backend` (a fresh one). The game's scenes must be registered. With a
    // pilot, its events are played as well and `recorded` (if given) receives every event.
    static Report Run(HeadlessBackend& backend, const std::string& sceneName, const ReplayFile& replay,
                      const Pilot& pilot = {}, ReplayFile* recorded = nullptr);
};

}  // namespace zorbin
