/*
 * Loads the shared game scene on waking if no MainGameParts is found, and from Start records a
 * game-start flag after a short wait.
 */
#include "game/scenes/MainLoader.h"

#include "engine/core/FindObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameScenesManager.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {

void MainLoader::Awake() {
    if (!FindObjectOfType<MainGameParts>()) GameScenesManager::LoadSceneAdditive(GameScenesManager::kMainGameSceneName);
}

void MainLoader::Start() { StartCoroutine(MarkGameStart()); }

Routine MainLoader::MarkGameStart() {
    co_await WaitForSeconds(0.1f);
    PreferenceStore& store = PreferenceStore::Shared();
    // Only a missing or zero entry is written; any other value stays.
    if (store.GetInt(kGameStartKey, 0) == 0) store.SetInt(kGameStartKey, 1);
}

}  // namespace zorbin
