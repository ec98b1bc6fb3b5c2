#pragma once

#include <memory>
#include <utility>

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

    void SetFloat(float v) {
        kind = Kind::Float;
        vector = {v, 0.0f, 0.0f, 0.0f};
    }
    void SetVector(const glm::vec4& v) {
        kind = Kind::Vector;
        vector = v;
    }
    void SetMatrix(const glm::mat4& m) {
        kind = Kind::Matrix;
        matrix = m;
    }
    // A property holds one kind of texture at a time.
    void SetTexture(std::shared_ptr<Texture> t) {
        kind = Kind::Texture;
        texture = std::move(t);
        renderTexture.reset();
    }
    void SetTexture(std::shared_ptr<RenderTexture> t) {
        kind = Kind::Texture;
        renderTexture = std::move(t);
        texture.reset();
    }

    float Float() const { return vector.x; }
    bool HasTexture() const { return texture || renderTexture; }
};

}  // namespace zorbin
