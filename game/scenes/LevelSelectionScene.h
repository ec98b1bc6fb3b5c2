#pragma once

namespace zorbin {

class Scene;

// The "LevelSelection" scene: its input dispatcher, the menu music and the screen.
class LevelSelectionScene final {
public:
    static void Build(Scene& scene);
};

}  // namespace zorbin
