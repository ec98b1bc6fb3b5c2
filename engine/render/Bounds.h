#pragma once

#include <glm/glm.hpp>

namespace zorbin {

// Axis-aligned box given by centre and half extents (world or mesh space).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return {(mn + mx) * 0.5f, mx - mn}; }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const Bounds& b);
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& b) const;
    // The box around this box after `m` (exact for the eight corners).
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace zorbin
