/*
 * Decides how the game leaves its opening scene: at once on Android, elsewhere after a delay, by
 * the consent screen or straight on if consent is stored.
 */
#include "game/regional/InitContorller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "game/regional/AdManager.h"
#include "game/regional/PrivacyContorller.h"

namespace zorbin {

void InitContorller::Start() {
    AdManager* bridge = AdManager::instance();
    if (bridge && bridge->platform == AdManager::Platform::Android) {
        LoadScene();
        return;
    }
    StartCoroutine(ShowPrivacy());
}

void InitContorller::LoadScene() {
    // Stops a waiting ShowPrivacy, which could otherwise still open its screen or load a scene.
    StopAllCoroutines();
    LoadNext();
}

void InitContorller::LoadNext() {
    if (!nextSceneName.empty()) {
        SceneManager::LoadScene(nextSceneName);
        return;
    }
    const Scene* active = SceneManager::GetActiveScene();
    // Without a name the build order decides: from index 0 it loads 1, as it does with no active
    // scene.
    SceneManager::LoadScene(active ? active->BuildIndex() + 1 : 1);
}

Routine InitContorller::ShowPrivacy() {
    const bool needed = PreferenceStore::Shared().GetInt(PrivacyContorller::kPrivacyKey, 0) != 1;
    // Handed over even when consent is stored, since FunctionBtn opens the same template later.
    if (AdManager* bridge = AdManager::instance()) bridge->privacyPrefab = privacyPrefab;
    co_await WaitForSeconds(kShowDelay);
    if (needed) Instantiate(privacyPrefab, &GetTransform());
    else LoadNext();  // the routine ends here on its own
}

}  // namespace zorbin
