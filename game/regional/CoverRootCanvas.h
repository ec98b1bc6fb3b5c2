#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Keeps a screen with its own canvas covering the whole display when it is created inside
// another canvas (the privacy button's row): a nested canvas is laid out by its parent, so
// on its own the screen would shrink to the row. The screen keeps its own reference
// resolution by scaling itself. As a root canvas it has nothing to do.
class CoverRootCanvas final : public Component {
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace zorbin
