#pragma once

namespace zorbin {

class Scene;

// The world selection: one panel per authored world (a row on landscape screens, a column
// on portrait ones), the back button, the zorbin counter and its alert.
class WorldSelectionScene final {
public:
    static void Build(Scene& scene);
};

}  // namespace zorbin
