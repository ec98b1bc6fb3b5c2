/*
 * Routes a level start either straight to the level's scene or through the hint menu. The level is
 * stored in MainGameSetup first, and a due hint receives the scene name so that the menu knows
 * which level scene it precedes.
 */
#include "game/core/MainGameSceneLoader.h"

#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/HintsManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/ui/menus/HintMenuSetup.h"

namespace zorbin {

void MainGameSceneLoader::LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const std::string scene = data->LevelStaticData(worldNum, levelNum).SceneName();
    // Done before branching, since both the direct route and the hint route end in a scene change.
    MainGameSetup::Setup(worldNum, levelNum);
    // At most one hint is shown per start; when both are due, the speed-up one wins and the other
    // stays unmarked for a later start.
    if (HintsManager::ShouldShowSpeedUpPickupsHint(worldNum, levelNum)) {
        HintsManager::SpeedUpPickupsHintWasShown();
        HintMenuSetup::Setup(HintsManager::HintsEnum::SpeedUpPickups, scene);
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
    } else if (HintsManager::ShouldShowLateColorSwitchHint(worldNum, levelNum)) {
        HintsManager::LateColorSwitchHintWasShown();
        HintMenuSetup::Setup(HintsManager::HintsEnum::LateColorSwitch, scene);
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
    } else {
        GameScenesManager::LoadSceneAfterDelay(scene, minTransitionDuration);
    }
}

}  // namespace zorbin
