/*
 * Turns the height and depth difference to the player into a smoothed camera pitch.
 */
#include "game/gameplay/GameCameraAngle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zorbin {

void GameCameraAngle::LateUpdate() {
    if (!_playerTransform) return;
    const glm::vec3 player = _playerTransform->Position();
    const glm::vec3 cam = GetTransform().Position();
    float a = std::atan2(player.y - cam.y, player.z - cam.z) * 57.29577951308232f + _offset;
    // _angle has the opposite sign to the written pitch, so the limits swap: pitch -10 to 5
    // becomes -5 to 10.
    a = std::clamp(a, -_maxAngle, -_minAngle);
    _angle += (a - _angle) * std::clamp(Time::DeltaTime() * _smooth, 0.0f, 1.0f);
    glm::vec3 e = GetTransform().LocalEulerAngles();
    e.x = -_angle;
    GetTransform().SetLocalEulerAngles(e);
}

}  // namespace zorbin
