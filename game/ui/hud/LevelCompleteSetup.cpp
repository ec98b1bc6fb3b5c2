/*
 * Feeds the level-complete screen with authored test numbers when the test switch is on: the new
 * record goes to the data manager and the old one into the static result. With the switch off it
 * changes nothing and at most logs a warning.
 */
#include "game/ui/hud/LevelCompleteSetup.h"

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"

namespace zorbin {

void LevelCompleteSetup::Awake() {
    if (_useTestSetup) {
        Log::Warning("Using test setup");
        const LevelDynamicData current(_newFinished, _newProgress, _newCoinsObjective, _newCrystalsObjective,
                                       _newNoColorSwitchObjective, _newTime);
        const LevelDynamicData old(_oldFinished, _oldProgress, _oldCoinsObjective, _oldCrystalsObjective,
                                   _oldNoColorSwitchObjective, _oldTime);
        // Installed for the screen only: the test record is not saved.
        if (GameDataManager* data = GameDataManager::Instance())
            data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum, current);
        // The old record is passed because the new one is already installed above. Setup also
        // empties the splits text.
        Setup(_worldNum, _levelNum, _time, _pickedCoinsCount, _totalCoins, _pickedCrystalsCount, _totalCrystals, old);
    } else if (!_isSet) {
        Log::Warning("LevelCompleteSetup is not set.");
    }
}

}  // namespace zorbin
