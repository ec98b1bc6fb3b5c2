/*
 * Assembles the level selection from its setup component, event system, menu music and screen. The
 * event system has to exist before the screen, because BuildScreen takes it.
 */
#include "game/scenes/LevelSelectionScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/GameAudioAssets.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/ui/menus/LevelSelectionManager.h"
#include "game/ui/menus/LevelSelectionPrefabs.h"
#include "game/ui/menus/LevelSelectionSetup.h"

namespace zorbin {

void LevelSelectionScene::Build(Scene&) {
    GameObject::Create("LevelSelectionSetup").AddComponent<LevelSelectionSetup>();
    GameObject& eventSystem = GameObject::Create("EventSystem");
    eventSystem.AddComponent<EventSystem>();
    GameObject& screen = GameObject::Create("LevelSelection");
    GameAudioAssets::AddMusicStarter(screen, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
    LevelSelectionManager& manager = LevelSelectionPrefabs::BuildScreen(screen, eventSystem);
    // Handed over as a function, so level files are read when a hash is asked for, not here.
    manager._levelContentHash = LevelSceneBuilder::ContentHashOfScene;
}

}  // namespace zorbin
