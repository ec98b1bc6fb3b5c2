#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

// Shakes its object for a while around where it stands (scene events).
class Shaker final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Shake(float duration);

    float _shakeScale = 0.2f;
    float _shakeSpeed = 0.2f;
    float _maxShakeDuration = 1.0f;
    float RemainingShakeTime() const { return _remainingShakeTime; }

private:
    glm::vec3 _startLocalPos{0.0f};
    float _remainingShakeTime = 0.0f;
    float _noiseTime = 0.0f;
};

}  // namespace zorbin
