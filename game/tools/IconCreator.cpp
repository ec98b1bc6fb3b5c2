/*
 * Applies the chosen time scale each frame, then places the camera on a circle and turns it to the
 * target.
 */
#include "game/tools/IconCreator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace zorbin {

void IconCreator::Update() {
    if (_timeStepForwardHeld) {
        // Zeroing the stored scale leaves time stopped after the button is released, until Play is
        // pressed.
        _timeScale = 0.0f;
        Time::SetTimeScale(kStepTimeScale);
    } else {
        Time::SetTimeScale(_timeScale);
    }
    if (!_camera || !_target) return;
    Transform& cam = _camera->GetGameObject().GetTransform();
    const glm::vec3 eye{std::sin(_fi) * _radius, _zCameraOffset, std::cos(_fi) * _radius};
    const glm::vec3 look = _target->Position() + _targetOffset - eye;
    cam.SetPosition(eye);
    // A zero-length direction cannot be normalised, so the old rotation stays.
    if (glm::dot(look, look) > 1e-12f) cam.SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

}  // namespace zorbin
