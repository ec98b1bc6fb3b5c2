#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class Shaker;

// Shakes the camera on every click, to tune the shaker by hand.
class ShakeTest final : public Component {
public:
    void Update() override;

    float _shakeDuration = 0.2f;
    Shaker* _shaker = nullptr;
};

}  // namespace zorbin
