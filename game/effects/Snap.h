#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

// A level-editing aid that keeps an object on a grid while a level is laid out. Scenes are
// only ever built by the running game, so at run time it leaves the object where it is.
class Snap final : public Component {
public:
    // round(position / snap) * snap + offset per axis, ties to even; unchanged when any snap
    // value is zero. For level tools.
    static glm::vec3 Snapped(const glm::vec3& position, const glm::vec3& snap, const glm::vec3& offset);

    // Does nothing while the game runs.
    void SnapPosition();

    glm::vec3 snap{1.0f, 1.0f, 1.0f};
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
};

}  // namespace zorbin
