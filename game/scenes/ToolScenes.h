#pragma once

namespace zorbin {

class Scene;

// The beta-test and demonstration scenes: reached only by name from the command line, never
// from the menus.
class ToolScenes final {
public:
    static constexpr const char* kBetatestSceneName = "Betatest";
    static constexpr const char* kDemoSceneName = "Demo";
    static constexpr const char* kMobileDemoSceneName = "MobileDemo";

    static void Register();
    static void BuildBetatest(Scene& scene);
    static void BuildDemo(Scene& scene, bool mobile);
};

}  // namespace zorbin
