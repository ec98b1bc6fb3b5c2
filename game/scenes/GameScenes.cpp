#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"

namespace zorbin {

void RegisterGameScenes() {
    // Start-up and menu scenes are filled in by their subsystems; until then the first scene
    // in build order is an empty stage so the game starts and runs.
    SceneRegistry::Register("Consent", [](Scene&) { GameObject::Create("Consent"); });
}

}  // namespace zorbin
