#include "game/effects/Snap.h"

#include <cmath>

namespace zorbin {

glm::vec3 Snap::Snapped(const glm::vec3& position, const glm::vec3& snap, const glm::vec3& offset) {
    if (snap.x == 0.0f || snap.y == 0.0f || snap.z == 0.0f) return position;
    glm::vec3 out;
    // nearbyint rounds halves to even in the default rounding mode.
    for (int i = 0; i < 3; ++i) out[i] = std::nearbyint(position[i] / snap[i]) * snap[i] + offset[i];
    return out;
}

// Snapping belongs to laying a level out; a running level keeps its authored positions.
void Snap::SnapPosition() {}

}  // namespace zorbin
