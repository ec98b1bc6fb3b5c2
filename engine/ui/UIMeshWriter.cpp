/*
 * Turns local-space shapes into vertices, indices and draw commands appended to a shared batch.
 * Begin comes first for a graphic, because it also resets the texture; SetTexture may follow, then
 * the shapes. Quads and fans create corners through Vertex and triangles through Indices, where
 * Command decides whether the last draw command can grow.
 */
#include "engine/ui/UIMeshWriter.h"

namespace zorbin {

void UIMeshWriter::Begin(const glm::mat4& localToScreen, const Color& multiplier, const glm::vec4& clipRect) {
    _matrix = localToScreen;
    _multiplier = multiplier;
    _clip = clipRect;
    _texture = nullptr;
    _alphaTexture = false;
}

void UIMeshWriter::SetTexture(const Texture* texture, bool alphaTexture) {
    _texture = texture;
    _alphaTexture = alphaTexture;
}

// Compares with the last command only, so textures A, B, A give three commands and the drawing
// order is kept.
UIDrawCommand& UIMeshWriter::Command() {
    auto& cmds = _batch.commands;
    if (cmds.empty() || cmds.back().texture != _texture || cmds.back().alphaTexture != _alphaTexture ||
        cmds.back().clipRect != _clip) {
        UIDrawCommand c;
        c.texture = _texture;
        c.alphaTexture = _alphaTexture;
        c.clipRect = _clip;
        c.firstIndex = static_cast<uint32_t>(_batch.indices.size());
        cmds.push_back(c);
    }
    return cmds.back();
}

uint32_t UIMeshWriter::Vertex(glm::vec2 p, glm::vec2 uv, const Color& color) {
    const glm::vec4 s = _matrix * glm::vec4(p, 0.0f, 1.0f);
    _batch.vertices.push_back({glm::vec2(s), uv, color * _multiplier});
    return static_cast<uint32_t>(_batch.vertices.size() - 1);
}

void UIMeshWriter::Indices(std::initializer_list<uint32_t> indices) {
    // Must run before the appends, since a new command takes the current index count as its start.
    UIDrawCommand& c = Command();
    for (uint32_t i : indices) _batch.indices.push_back(i);
    c.indexCount += static_cast<uint32_t>(indices.size());
}

void UIMeshWriter::Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 uv0, glm::vec2 uv1,
                        glm::vec2 uv2, glm::vec2 uv3, const Color& color) {
    const uint32_t a = Vertex(p0, uv0, color);
    const uint32_t b = Vertex(p1, uv1, color);
    const uint32_t c = Vertex(p2, uv2, color);
    const uint32_t d = Vertex(p3, uv3, color);
    Indices({a, b, c, a, c, d});
}

void UIMeshWriter::Rectangle(glm::vec2 mn, glm::vec2 mx, const glm::vec4& uv, const Color& color) {
    if (mx.x <= mn.x || mx.y <= mn.y) return;
    Quad(mn, {mx.x, mn.y}, mx, {mn.x, mx.y}, {uv.x, uv.y}, {uv.x + uv.z, uv.y}, {uv.x + uv.z, uv.y + uv.w},
         {uv.x, uv.y + uv.w}, color);
}

// Every triangle shares the first point: five points give (0,1,2), (0,2,3) and (0,3,4). Fewer than
// three add nothing.
void UIMeshWriter::Fan(const glm::vec2* points, const glm::vec2* uvs, int count, const Color& color) {
    if (count < 3) return;
    const uint32_t first = Vertex(points[0], uvs[0], color);
    uint32_t prev = Vertex(points[1], uvs[1], color);
    for (int i = 2; i < count; ++i) {
        const uint32_t next = Vertex(points[i], uvs[i], color);
        Indices({first, prev, next});
        prev = next;
    }
}

}  // namespace zorbin
