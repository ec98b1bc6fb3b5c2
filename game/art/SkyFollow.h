#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

// Keeps the sky backdrop at a fixed offset from the main camera, after everything else has
// moved the camera this frame, so the sky never slides or shows an edge.
class SkyFollow final : public Component {
public:
    SkyFollow() { SetExecutionOrder(10000); }
    void LateUpdate() override;

    glm::vec3 _offset{0.0f, 40.0f, 105.0f};
};

}  // namespace zorbin
