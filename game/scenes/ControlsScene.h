#pragma once

namespace zorbin {

class Scene;

// The controls screen ("Controls"), opened from the settings: the keys and pad buttons of
// jump, switch, pause and back, each editable, and a way back to the defaults.
class ControlsScene final {
public:
    static constexpr const char* kSceneName = "Controls";
    static void Build(Scene& scene);
};

}  // namespace zorbin
