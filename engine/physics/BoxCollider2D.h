#pragma once

#include "engine/physics/Collider2D.h"

namespace zorbin {

// An axis-aligned box in the object's space (rotated and scaled with the object).
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;
    const char* ColliderTypeName() const override { return "BoxCollider2D"; }

private:
    glm::vec2 _size{1.0f, 1.0f};
};

}  // namespace zorbin
