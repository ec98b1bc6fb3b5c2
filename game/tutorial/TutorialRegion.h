#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zorbin {

// A stretch of a tutorial level in x, from the object's own x to x + _width, where the game
// runs at _timeScale. Placed as a direct child of the level's RangeRegionManager.
class TutorialRegion : public Component {
public:
    void Awake() override;

    // Scene data.
    std::string _ID;
    float _width = 1.0f;
    float _timeScale = 1.0f;
};

}  // namespace zorbin
