#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// Eases its object toward a target position; a new target restarts from where it stands.
class TweenPosition final : public Component {
public:
    void SetTargetPos(const glm::vec3& target);
    const glm::vec3& TargetPos() const { return _targetPos; }

    bool _unscaledTime = true;  // the pause moves the camera while time is frozen
    bool _localPosition = true;
    float _duration = 1.0f;
    std::function<float(float)> _animationCurve = [](float t) { return t * t * (3.0f - 2.0f * t); };

private:
    Routine Ease();

    glm::vec3 _targetPos{0.0f};
};

}  // namespace zorbin
