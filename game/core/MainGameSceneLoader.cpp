#include "game/core/MainGameSceneLoader.h"

#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/HintsManager.h"
#include "game/gameplay/MainGameSetup.h"

namespace zorbin {

void MainGameSceneLoader::LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const std::string scene = data->LevelStaticData(worldNum, levelNum).SceneName();
    MainGameSetup::Setup(worldNum, levelNum);
    if (HintsManager::ShouldShowSpeedUpPickupsHint(worldNum, levelNum)) {
        HintsManager::SpeedUpPickupsHintWasShown();
        _pendingHint = 1;
        _hintNextScene = scene;
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
    } else if (HintsManager::ShouldShowLateColorSwitchHint(worldNum, levelNum)) {
        HintsManager::LateColorSwitchHintWasShown();
        _pendingHint = 2;
        _hintNextScene = scene;
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
    } else {
        GameScenesManager::LoadSceneAfterDelay(scene, minTransitionDuration);
    }
}

}  // namespace zorbin
