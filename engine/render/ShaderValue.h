#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace zorbin {

class Texture;
class RenderTexture;

// One named shader property: a float (in x), a vector or colour, a matrix, or a texture
// (a CPU texture or a render texture).
struct ShaderValue {
    enum class Kind { None, Float, Vector, Matrix, Texture };
    Kind kind = Kind::None;
    glm::vec4 vector{0.0f};
    glm::mat4 matrix{1.0f};
    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;

    float Float() const { return vector.x; }
    bool HasTexture() const { return texture || renderTexture; }
};

}  // namespace zorbin
