/*
 * Each colour change flips the target angle between two values, and Update eases the object's y
 * angle towards it, leaving x and z as read.
 */
#include "game/effects/CharacterColorSwitchRotation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

void CharacterColorSwitchRotation::Awake() {
    if (PlayerColor* player = _playerColor.Get())
        _subscription = player->PlayerColorDidChangeEvent.Add(*this, [this](ZorbinColor, bool) { OnColorDidChange(); });
}

void CharacterColorSwitchRotation::OnColorDidChange() {
    // The target starts at 0, so successive changes give 359.9, 0.1, 359.9 and so on.
    _targetRotationY = _targetRotationY < 180.0f ? kTurnedTarget : kHomeTarget;
}

void CharacterColorSwitchRotation::Update() {
    Transform& t = GetTransform();
    glm::vec3 euler = t.EulerAngles();
    // At the default rate a 0.02 s frame covers 16 percent of what is left, about 57.6 degrees
    // from 0 towards 359.9.
    euler.y += (_targetRotationY - euler.y) * std::clamp(Time::DeltaTime() * _smooth, 0.0f, 1.0f);
    t.SetEulerAngles(euler);
}

}  // namespace zorbin
