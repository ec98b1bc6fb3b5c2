/*
 * Forwards scene requests to the current Runtime, which holds the scene list and does the loading;
 * no state is kept here. A build index is first turned into a name through SceneRegistry, after
 * which it takes the same path as a load by name.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"

namespace zorbin {

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Runtime::Current().LoadScene(name, mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string name = SceneRegistry::NameAt(buildIndex);
    // NameAt returns an empty name for a negative or too large index, so a bad index is logged and
    // no load is requested.
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is out of range");
        return;
    }
    LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Runtime::Current().LoadScene(name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return Runtime::Current().UnloadScene(name);
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }

std::string SceneManager::ActiveSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->Name() : std::string();
}

void SceneManager::SetActiveScene(Scene& scene) { Runtime::Current().SetActiveScene(&scene); }

int SceneManager::SceneCount() {
    int n = 0;
    for (auto& s : Runtime::Current().Scenes())
        if (!s->IsPersistent()) ++n;
    return n;
}

// Index counts non-persistent scenes only, matching SceneCount(). With the list {persistent, A,
// B}, index 1 skips the first, passes A at n = 0 and returns B. A negative or too large index
// gives null.
Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (auto& s : Runtime::Current().Scenes()) {
        if (s->IsPersistent()) continue;
        if (n++ == index) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) { return Runtime::Current().FindScene(name); }

}  // namespace zorbin
