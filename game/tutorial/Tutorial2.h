#pragma once

#include "game/tutorial/Tutorial.h"

namespace zorbin {

// A later tutorial level: regions and hints only, with the level timer hidden.
class Tutorial2 final : public Tutorial {
public:
    static constexpr const char* kTapToJumpRegionID = "TapToJump";

    void Start() override;
};

}  // namespace zorbin
