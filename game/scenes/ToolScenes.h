#pragma once

#include "game/core/GameScenesManager.h"
#include "game/tools/MobileDemoManager.h"

namespace zorbin {

class Scene;

// The beta-test and demonstration scenes: reached only by name from the command line, never
// from the menus.
class ToolScenes final {
public:
    static constexpr const char* kBetatestSceneName = GameScenesManager::kBetatestSceneName;
    static constexpr const char* kDemoSceneName = GameScenesManager::kDemoSceneName;
    static constexpr const char* kMobileDemoSceneName = MobileDemoManager::kMobileDemoSceneName;

    static void Register();
    static void BuildBetatest(Scene& scene);
    static void BuildDemo(Scene& scene, bool mobile);
};

}  // namespace zorbin
