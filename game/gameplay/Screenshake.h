/*
 * Declares a timed shake that stays disabled while idle, with its clock and its fade curve open to
 * change.
 */
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace zorbin {

// Shakes its object's local position for a while (the camera on a death).
class Screenshake final : public Component {
public:
    void Awake() override { SetEnabled(false); }
    void LateUpdate() override;
    void Shake(float duration, float strength, float speed) { Shake(duration, glm::vec2(strength), speed); }
    void Shake(float duration, glm::vec2 strength, float speed);

    // Real time lets the shake run its course while the time scale is 0.
    bool _unscaledTime = true;
    // Takes the elapsed share of the duration and returns a factor for the strength: 0.25 gives
    // 0.75.
    std::function<float(float)> _strengthCurve = [](float t) { return 1.0f - t; };

private:
    float _elapsedTime = 0.0f;
    float _duration = 0.0f;
    glm::vec2 _strength{0.0f};
    float _speed = 0.0f;
    float _randomOffset = 0.0f;
    Random _random{0x5ea4e};
};

}  // namespace zorbin
