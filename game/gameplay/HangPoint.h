#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Transform;

// A hanging decoration that turns toward a point of its target while it is seen.
class HangPoint final : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    Transform* _targetTransform = nullptr;

private:
    glm::vec3 _targetOffset{0.0f};
};

}  // namespace zorbin
