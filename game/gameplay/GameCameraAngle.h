#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class Transform;

// Tilts the camera up or down toward the player, smoothed and within limits.
class GameCameraAngle final : public Component {
public:
    void Awake() override { _angle = _offset; }
    void LateUpdate() override;

    Transform* _playerTransform = nullptr;
    float _minAngle = -10.0f;
    float _maxAngle = 5.0f;
    float _smooth = 2.0f;
    float _offset = 5.0f;

    float Angle() const { return _angle; }

private:
    float _angle = 0.0f;
};

}  // namespace zorbin
