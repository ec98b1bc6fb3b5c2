/*
 * Turns its object each frame to face a point near the target. Awake leaves it disabled, and the
 * visibility callbacks switch Update on and off.
 */
#include "game/gameplay/HangPoint.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace zorbin {

void HangPoint::Awake() {
    if (Transform* parent = GetTransform().Parent()) {
        const glm::vec3 p = parent->LocalPosition();
        // The parent's local x and y serve as an offset in the target's own space.
        _targetOffset = {p.x, p.y, 0.1f};
    }
    SetEnabled(false);
}

void HangPoint::Update() {
    if (!_targetTransform) return;
    const glm::vec3 target = _targetTransform->TransformPoint(_targetOffset);
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 dir = target - from;
    // At almost zero distance there is no direction to normalize.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // Forward (+z) to the target with the world's up kept as up, as a look-at does.
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // Looking straight up or down, the cross product with world up would vanish, so z stands in.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    GetTransform().SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace zorbin
