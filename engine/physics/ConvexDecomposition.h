#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/ColliderShape.h"

namespace zorbin {

// Splits a simple polygon outline (either winding) into convex pieces of at most
// ColliderShape::kMaxPoints points: convex outlines are fanned, concave ones ear-clipped and
// the triangles merged back greedily, so flat ground keeps few internal edges.
class ConvexDecomposition final {
public:
    // Appends the pieces; false (nothing appended) for outlines with no area or that cross
    // themselves.
    static bool Decompose(std::span<const glm::vec2> outline, std::vector<ColliderShape>& pieces);
};

}  // namespace zorbin
