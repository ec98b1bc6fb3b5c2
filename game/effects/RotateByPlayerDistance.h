#pragma once

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

class Transform;

// Turns an object from one pose to another as the zorbin approaches it (a gate swinging
// open, a sign tipping over), so the pose follows progress along the level, not time.
// The player is the body MainGameParts names, unless the scene sets _playerTransform.
class RotateByPlayerDistance final : public Component {
public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    glm::vec3 _startRotation{0.0f};  // world Euler angles, degrees
    glm::vec3 _endRotation{0.0f};
    float _startDistance = 5.0f;   // how far before the turning point the turn begins
    float _distanceOffset = 0.5f;  // the turning point lies this far left of the object
    // Once the zorbin has passed the turning point, settle in the end pose for good.
    bool _stopWhenPlayerIsOnTheRightSide = false;
    AnimationCurve _rotationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Transform* _playerTransform = nullptr;

private:
    void SetRotation(const glm::vec3& euler);

    Handle<GameObject> _playerObject;  // tells whether _playerTransform is still there
    Transform* _transform = nullptr;
    float _posX = 0.0f;
};

}  // namespace zorbin
