/*
 * Describes a box as one four-point polygon centred on the inherited offset.
 */
#include "engine/physics/BoxCollider2D.h"

namespace zorbin {

void BoxCollider2D::SetSize(glm::vec2 size) {
    if (size == _size) return;
    _size = size;
    MarkShapeChanged();
}

void BoxCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    const glm::vec2 h = _size * 0.5f;
    const glm::vec2 c = Offset();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = 4;
    // Corners run counter-clockwise for a positive size: size (2, 1) at offset (3, 0) starts at
    // (2, -0.5), then (4, -0.5).
    s.points[0] = c + glm::vec2(-h.x, -h.y);
    s.points[1] = c + glm::vec2(h.x, -h.y);
    s.points[2] = c + glm::vec2(h.x, h.y);
    s.points[3] = c + glm::vec2(-h.x, h.y);
    out.push_back(s);
}

}  // namespace zorbin
