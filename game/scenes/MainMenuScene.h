#pragma once

namespace zorbin {

class Scene;

// The main menu: the zorbin skating on its floor under the camera, the title, the start,
// settings and achievements buttons, the regional button row and the achievements view.
class MainMenuScene final {
public:
    static void Build(Scene& scene);
};

}  // namespace zorbin
