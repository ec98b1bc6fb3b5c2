/*
 * Eases an object toward a followed position plus offset. Start jumps straight to that goal, and
 * LateUpdate then closes part of the remaining gap.
 */
#include "game/gameplay/FlexyFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zorbin {

void FlexyFollow::Write(const glm::vec3& p) {
    if (_useLocalPosition) GetTransform().SetLocalPosition(p);
    else GetTransform().SetPosition(p);
}

void FlexyFollow::Start() {
    if (_followObject) Write(_followObject->Position() + _offset);
}

void FlexyFollow::LateUpdate() {
    if (!_followObject) return;
    const glm::vec3 current = _useLocalPosition ? GetTransform().LocalPosition() : GetTransform().Position();
    const glm::vec3 goal = _followObject->Position() + _offset;
    // Capped at 1 so a long frame lands on the goal without overshooting; speed 2 and 0.1 s close
    // 0.2 of the gap.
    const float t = std::clamp(Time::DeltaTime() * _followSpeed, 0.0f, 1.0f);
    const bool fixed[3] = {_fixedXOffset, _fixedYOffset, _fixedZOffset};
    glm::vec3 next;
    for (int a = 0; a < 3; ++a) next[a] = fixed[a] ? goal[a] : current[a] + (goal[a] - current[a]) * t;
    Write(next);
}

}  // namespace zorbin
