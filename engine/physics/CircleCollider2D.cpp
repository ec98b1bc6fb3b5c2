/*
 * Describes a circle as one centre point and an unscaled radius; a changed radius only asks the
 * base class for a rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

namespace zorbin {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    MarkShapeChanged();
}

void CircleCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.count = 1;
    s.points[0] = Offset();
    s.radius = _radius;
    out.push_back(s);
}

}  // namespace zorbin
