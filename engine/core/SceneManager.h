#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace zorbin {

class Scene;

// Static front of the runtime's scene loading. Loads take effect at the start of the next
// frame; a single load replaces every scene but the persistent one.
class SceneManager final {
public:
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    static void SetActiveScene(Scene& scene);
    // Loaded scenes, the persistent one excluded.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);
};

}  // namespace zorbin
