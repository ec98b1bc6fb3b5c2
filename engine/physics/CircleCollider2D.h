#pragma once

#include "engine/physics/Collider2D.h"

namespace zorbin {

// A circle; a scaled object scales the radius by the larger of its x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;
    const char* ColliderTypeName() const override { return "CircleCollider2D"; }

private:
    float _radius = 0.5f;
};

}  // namespace zorbin
