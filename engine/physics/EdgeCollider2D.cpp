/*
 * Turns a polyline into one segment per neighbouring pair of points, each with the points before
 * and after it where they exist.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <utility>

namespace zorbin {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    _points = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    // Adding to i instead of subtracting from the unsigned size keeps an empty list from wrapping
    // around.
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Segment;
        s.count = 2;
        s.points[0] = Offset() + _points[i];
        s.points[1] = Offset() + _points[i + 1];
        s.hasPrevious = i > 0;
        if (s.hasPrevious) s.previous = Offset() + _points[i - 1];
        s.hasNext = i + 2 < _points.size();
        if (s.hasNext) s.next = Offset() + _points[i + 2];
        out.push_back(s);
    }
}

}  // namespace zorbin
