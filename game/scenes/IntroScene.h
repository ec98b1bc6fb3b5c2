#pragma once

namespace zorbin {

class Scene;

// The intro: the title springs in over the menus' backdrop (on screen from the first frame)
// and leaves for the main menu, or fades to black before the first level.
class IntroScene final {
public:
    static void Build(Scene& scene);
};

}  // namespace zorbin
