/*
 * Replaces the caller's opening choices with the authored test ones when the test set-up is on,
 * and can then reset progress.
 */
#include "game/ui/menus/LevelSelectionSetup.h"

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"

namespace zorbin {

void LevelSelectionSetup::Awake() {
    if (!_useTestSetup) return;
    Log::Warning("Using test setup");
    Setup(_testIntroAnimationType, _testWorldNum, _testLevelNum);
    if (_resetProgress)
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
}

}  // namespace zorbin
