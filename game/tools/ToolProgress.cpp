/*
 * Puts player data into a known state through the GameDataManager singleton. FinishWorlds begins
 * with the same reset as Reset, then writes one shared finished record into every level of the
 * chosen worlds.
 */
#include "game/tools/ToolProgress.h"

#include <algorithm>

#include "game/data/GameDataManager.h"
#include "game/data/HintsManager.h"

namespace zorbin {

void ToolProgress::Reset() { GameDataManager::Instance()->ResetProgress(); }

void ToolProgress::FinishWorlds(int worldCount, bool allObjectives) {
    GameDataManager& data = *GameDataManager::Instance();
    data.ResetProgress();
    HintsManager::SpeedUpPickupsHintWasShown();
    // The count is capped: with 5 worlds, 8 gives 5, 0 finishes none and -1 gives all 5.
    const int worlds = worldCount < 0 ? data.NumberOfWorlds() : std::min(worldCount, data.NumberOfWorlds());
    const LevelDynamicData finished(true, 1.0f, allObjectives, allObjectives, allObjectives, kFinishedTime);
    for (int w = 0; w < worlds; ++w) {
        const int levels = data.WorldStaticData(w).NumberOfLevels();
        for (int l = 0; l < levels; ++l) {
            data.SetLevelDynamicDataForCurrentPlayer(w, l, finished);
            data.SetPresentedLevelDynamicDataForCurrentPlayer(w, l, finished);
        }
    }
}

}  // namespace zorbin
