#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace zorbin {

// The one vertex layout every mesh, batch and particle stream uses (36 bytes):
// attribute 0 position, 1 normal, 2 colour (normalised bytes), 3 uv.
struct RenderVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    uint32_t color = 0xFFFFFFFFu;  // RGBA bytes in memory order
    glm::vec2 uv{0.0f};
};
static_assert(sizeof(RenderVertex) == 36, "the device binds this layout by offsets");

}  // namespace zorbin
