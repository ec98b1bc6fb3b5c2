#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/UIBatch.h"

namespace zorbin {

class Texture;

// Appends one graphic's geometry to the frame's interface batch: local points go through
// the graphic's world matrix to screen pixels, colours get the graphic's tint and its groups'
// alpha, and consecutive geometry with the same texture and clip rectangle shares one draw
// command.
class UIMeshWriter final {
public:
    explicit UIMeshWriter(UIBatch& batch) : _batch(batch) {}

    // State for the graphic about to be written.
    void Begin(const glm::mat4& localToScreen, const Color& multiplier, const glm::vec4& clipRect);
    void SetTexture(const Texture* texture, bool alphaTexture);

    // Corners counter-clockwise from the bottom left; uv likewise.
    void Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 uv2,
              glm::vec2 uv3, const Color& color);
    // An axis-aligned local rectangle with a uv rectangle (x, y, w, h).
    void Rectangle(glm::vec2 min, glm::vec2 max, const glm::vec4& uvRect, const Color& color);
    // A convex polygon as a fan from its first point.
    void Fan(const glm::vec2* points, const glm::vec2* uvs, int count, const Color& color);

    UIBatch& Batch() { return _batch; }

private:
    uint32_t Vertex(glm::vec2 p, glm::vec2 uv, const Color& color);
    void Indices(std::initializer_list<uint32_t> indices);
    UIDrawCommand& Command();

    UIBatch& _batch;
    glm::mat4 _matrix{1.0f};
    Color _multiplier = Color::White();
    glm::vec4 _clip{0.0f};
    const Texture* _texture = nullptr;
    bool _alphaTexture = false;
};

}  // namespace zorbin
