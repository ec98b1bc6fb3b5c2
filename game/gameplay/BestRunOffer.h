#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/services/RunRecord.h"

namespace zorbin {

// What a finished level's kept best run offers the menus: practice from each checkpoint it
// reached, and watching it when it replays on this build and level.
struct BestRunOffer {
    // The content hash of a level by its scene name; empty when the level cannot be read.
    using LevelHash = std::function<std::optional<std::uint32_t>(const std::string& sceneName)>;

    std::optional<RunRecord> run;
    int checkpoints = 0;         // splits of the run, each a checkpoint to practise from
    std::string watchReasonKey;  // empty when the run can be watched; else why not (a string key)

    bool CanWatch() const { return run && watchReasonKey.empty(); }
    static BestRunOffer For(const std::string& leaderboardID, const std::string& sceneName, const LevelHash& levelHash);
};

}  // namespace zorbin
