/*
 * On waking, loads the level named by _customLevelSceneName beside the current scene, unless an
 * EnvironmentManager can already be found.
 */
#include "game/scenes/LevelLoader.h"

#include "engine/core/FindObject.h"
#include "game/core/GameScenesManager.h"
#include "game/gameplay/EnvironmentManager.h"

namespace zorbin {

void LevelLoader::Awake() {
    if (!FindObjectOfType<EnvironmentManager>()) GameScenesManager::LoadSceneAdditive(_customLevelSceneName);
}

}  // namespace zorbin
