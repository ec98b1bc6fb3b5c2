#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class AreaDetector;
class Rigidbody2D;

// The game camera: a body of its own pulled toward a point ahead of the player with a
// spring that grows with a power of the distance, then damped, so it lags jumps and catches
// up smoothly. Without a target it drifts to rest at the last target point.
class GameCameraFollow final : public Component {
public:
    static constexpr float kMinHeight = 0.2f;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void ResetCameraPos();
    void SetTargetRigidBody2D(Rigidbody2D* target) { _targetRigidBody2D = Handle<Rigidbody2D>(target); }
    Rigidbody2D* TargetRigidBody2D() const { return _targetRigidBody2D.Get(); }
    glm::vec2 TargetPosition() const { return _targetPosition; }
    // Field-of-view factor for the finish zoom (1: the authored field of view).
    void SetZoom(float zoom) { _zoom = zoom; }
    float Zoom() const { return _zoom; }

    Handle<Rigidbody2D> _targetRigidBody2D;
    Handle<AreaDetector> _areaDetector;
    glm::vec3 _offset{2.5f, 1.6f, -11.0f};
    glm::vec2 _friction{0.7f, 0.7f};
    glm::vec2 _elasticity{100.0f, 60.0f};
    glm::vec2 _powFactor{1.0f, 1.4f};
    glm::vec2 _beforePowMul{1.0f, 1.0f};
    glm::vec2 _noTargetFriction{0.97f, 0.97f};
    glm::vec2 _noTargetElasticity{20.0f, 20.0f};
    float _reverseMovementElasticityMul = 2.0f;
    float _reverseMovementThreshold = 5.0f;
    float _forwardMovementThreshold = 5.0f;

private:
    Rigidbody2D* _rigidBody2D = nullptr;
    glm::vec2 _targetPosition{0.0f};
    float _zoom = 1.0f;
};

}  // namespace zorbin
