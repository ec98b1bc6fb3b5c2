#pragma once

namespace zorbin {

class GameObject;
class Scene;

// The intro: the title springs in over the menus' backdrop (on screen from the first frame)
// and leaves for the main menu, or fades to black before the first level.
class IntroScene final {
public:
    static void Build(Scene& scene);
    // The intro's first picture, still, on its own canvas under everything: screens before the
    // intro (the consent gate) show it, so the game never starts on a black screen.
    static void BuildStill(GameObject& root);
};

}  // namespace zorbin
