/*
 * Extracts culling planes from a clip matrix and tests boxes against them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace zorbin {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Gribb-Hartmann: plane = row3 +/- rowN of the clip matrix (glm is column-major).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        // Makes w a true distance; the guard avoids dividing by zero.
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        // The box's reach along the normal. With n = (1,0,0), w = 5, centre x = -7, extent 1: -2 <
        // -1, so it is outside.
        const float r = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
}

}  // namespace zorbin
