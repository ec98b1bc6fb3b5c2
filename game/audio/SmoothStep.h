#pragma once

#include <algorithm>

namespace zorbin {

// The game's smoothing step: a value covers the fraction dt × rate (at most all) of its
// remaining distance to the target each frame, so fades are frame-rate independent enough
// and never overshoot.
class SmoothStep final {
public:
    static float Towards(float value, float target, float dt, float rate) {
        return value + (target - value) * std::clamp(dt * rate, 0.0f, 1.0f);
    }
};

}  // namespace zorbin
