#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace zorbin {

// Six planes (xyz normal pointing inside, w distance) taken from a clip matrix, so custom
// view matrices and oblique projections cull exactly as they draw.
struct Frustum {
    std::array<glm::vec4, 6> planes{};

    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& b) const;
};

}  // namespace zorbin
