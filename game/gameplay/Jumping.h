#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

// Decoration: bobs its object up and down.
class Jumping final : public Component {
public:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _startPos{0.0f};
};

}  // namespace zorbin
