/*
 * Grows, tests and transforms centre-and-extents boxes; growing goes through the corners and back.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace zorbin {

// A default box is a point at the origin, not empty, so growing one keeps the origin inside.
void Bounds::Encapsulate(const glm::vec3& p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
}

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    const glm::vec3 d = glm::abs(b.center - center);
    const glm::vec3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Arvo's method: the new half extents are |M3| times the old ones.
    Bounds out;
    out.center = glm::vec3(m * glm::vec4(center, 1.0f));
    // The mat3 drops the translation, which must not affect size. A quarter turn about z takes
    // extents (2, 1, 0) to (1, 2, 0).
    const glm::mat3 a(m);
    for (int i = 0; i < 3; ++i)
        out.extents[i] = std::abs(a[0][i]) * extents.x + std::abs(a[1][i]) * extents.y + std::abs(a[2][i]) * extents.z;
    return out;
}

}  // namespace zorbin
