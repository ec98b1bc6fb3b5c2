/*
 * Builds the level-complete scene from code through a function registered under the scene's name.
 */
#include "game/scenes/LevelCompleteScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/GameAudioAssets.h"
#include "game/core/GameScenesManager.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/ui/hud/LevelCompleteController.h"
#include "game/ui/hud/LevelCompletePrefabs.h"
#include "game/ui/hud/LevelCompleteSetup.h"

namespace zorbin {

// Has to run before the scene is asked for by name. The function captures nothing, so it can build
// the scene afresh whenever it is called.
void LevelCompleteScene::Register() {
    SceneRegistry::Register(GameScenesManager::kLevelCompleteSceneName, [](Scene&) {
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& setup = GameObject::Create("LevelCompleteSetup");
        setup.AddComponent<LevelCompleteSetup>();
        GameObject& screen = GameObject::Create("LevelComplete");
        GameAudioAssets::AddMusicStarter(screen, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
        // BuildLevelCompleteScreen returns what it built, which lets the hash hook be set right
        // here.
        LevelCompletePrefabs::BuildLevelCompleteScreen(screen)._levelContentHash = LevelSceneBuilder::ContentHashOfScene;
    });
}

}  // namespace zorbin
