/*
 * Picks at most one hint per level start from the current player's seen flags, the level's
 * tutorial flag and its recorded objectives. The Should methods change no flag, the WasShown
 * methods set one, and HintToShowBeforeLevel joins the two steps. Without a GameDataManager
 * instance no hint is due and nothing is marked.
 */
#include "game/data/HintsManager.h"

#include "game/data/GameDataManager.h"

namespace zorbin {

bool HintsManager::ShouldShowSpeedUpPickupsHint(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    // The seen flag comes first, so once it is set the level lookups are skipped.
    return !data->GameDynamicData().CurrentPlayerData().SpeedUpPickupsHintWasShown() &&
           !data->LevelStaticData(worldNum, levelNum).IsTutorial() &&
           data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum).NumberOfCompletedObjectives() >= 1;
}

bool HintsManager::ShouldShowLateColorSwitchHint(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return false;
    return !data->GameDynamicData().CurrentPlayerData().LateColorSwitchHintWasShown() &&
           !data->LevelStaticData(worldNum, levelNum).IsTutorial() &&
           data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum).AllObjectivesCompleted();
}

void HintsManager::SpeedUpPickupsHintWasShown() {
    if (GameDataManager* data = GameDataManager::Instance()) data->GameDynamicData().CurrentPlayerData().SetSpeedUpPickupsHintWasShown();
}

void HintsManager::LateColorSwitchHintWasShown() {
    if (GameDataManager* data = GameDataManager::Instance())
        data->GameDynamicData().CurrentPlayerData().SetLateColorSwitchHintWasShown();
}

HintsManager::HintsEnum HintsManager::HintToShowBeforeLevel(int worldNum, int levelNum) {
    // With all three objectives done and neither hint seen, the first call gives the speed-up
    // hint, the second the late-switch hint and the third None.
    if (ShouldShowSpeedUpPickupsHint(worldNum, levelNum)) {
        // Choosing a hint uses it up, so call this only when the result will be shown.
        SpeedUpPickupsHintWasShown();
        return HintsEnum::SpeedUpPickups;
    }
    if (ShouldShowLateColorSwitchHint(worldNum, levelNum)) {
        LateColorSwitchHintWasShown();
        return HintsEnum::LateColorSwitch;
    }
    return HintsEnum::None;
}

}  // namespace zorbin
