/*
 * Splits the outline once per SetPoints and stores the pieces without the offset, so an offset
 * change needs no new split.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <utility>

#include "engine/physics/ConvexDecomposition.h"

namespace zorbin {

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    _points = std::move(points);
    // Decompose appends, so old pieces must go first; a rejected outline then leaves none.
    _pieces.clear();
    ConvexDecomposition::Decompose(_points, _pieces);
    MarkShapeChanged();
}

void PolygonCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    for (ColliderShape s : _pieces) {
        for (int i = 0; i < s.count; ++i) s.points[static_cast<size_t>(i)] += Offset();
        out.push_back(s);
    }
}

}  // namespace zorbin
