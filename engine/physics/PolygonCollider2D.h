#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace zorbin {

// A closed outline of any simple shape, convex or not; it is split into convex pieces when
// the points are set. Outlines without area or that cross themselves collide with nothing.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;
    const char* ColliderTypeName() const override { return "PolygonCollider2D"; }

private:
    std::vector<glm::vec2> _points;
    std::vector<ColliderShape> _pieces;  // in collider space, without the offset
};

}  // namespace zorbin
