#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace zorbin {

// A rectangle of a texture (usually the generated sprite atlas), with the border used by
// sliced images and the size it has at one pixel per unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1};    // x, y, width, height in 0..1, y up
    glm::vec4 border{0, 0, 0, 0};    // left, bottom, right, top in pixels
    glm::vec2 size{1, 1};            // pixels
    glm::vec2 pivot{0.5f, 0.5f};
};

}  // namespace zorbin
