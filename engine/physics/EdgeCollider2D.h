#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace zorbin {

// An open polyline that collides on both sides (ground lines, walls); bodies slide over its
// joints without catching. Needs at least two points.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;
    const char* ColliderTypeName() const override { return "EdgeCollider2D"; }

private:
    std::vector<glm::vec2> _points;
};

}  // namespace zorbin
