#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/render/Color32.h"

namespace zorbin {

class Mesh;

// Collects triangles for the procedural art. Faces wind clockwise as seen from their front
// (the renderer's convention); every primitive takes a colour per face so shading and
// two-tone looks come from vertex colours, and a transform so parts can be placed.
class MeshBuilder final {
public:
    // Applied to everything added after it (position, rotation, scale).
    void SetTransform(const glm::vec3& offset, const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                      const glm::vec3& scale = glm::vec3(1.0f));
    void ResetTransform() { SetTransform(glm::vec3(0.0f)); }

    // One vertex; returns its index.
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const Color& c, const glm::vec2& uv = {0, 0});
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // a, b, c, d clockwise as seen from the front.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const Color& color,
              const glm::vec2& uvA = {0, 0}, const glm::vec2& uvB = {0, 1}, const glm::vec2& uvC = {1, 1},
              const glm::vec2& uvD = {1, 0});

    // Axis-aligned box centred at `center`; front (-z), top, sides and back get their own
    // colours. UVs of the front and back follow x and y scaled by `uvScale` (world-sized
    // patterns); the top's follow x and z.
    struct BoxColors {
        Color front, top, side, bottom, back;
    };
    void Box(const glm::vec3& center, const glm::vec3& size, const BoxColors& colors, float uvScale = 1.0f);
    void Box(const glm::vec3& center, const glm::vec3& size, const Color& color) {
        Box(center, size, {color, color, color, color, color});
    }
    // A 2D outline (counter-clockwise or clockwise, may be concave) extruded from z0 to z1.
    // Edges facing up get `top`, others `side`; the front cap gets `front`.
    void Prism(std::span<const glm::vec2> outline, float z0, float z1, const Color& front, const Color& top,
               const Color& side, float uvScale = 1.0f);
    // Ellipsoid from latitude/longitude bands (smooth normals).
    void Sphere(const glm::vec3& center, const glm::vec3& radii, const Color& color, int slices = 16, int stacks = 10);
    // Cylinder along local z (a coin, a wheel), with caps.
    void Cylinder(const glm::vec3& center, float radius, float depth, const Color& cap, const Color& side,
                  int segments = 24);
    // Flat disc or ring facing -z.
    void Disc(const glm::vec3& center, float inner, float outer, const Color& color, int segments = 24);

    size_t VertexCount() const { return _positions.size(); }
    // A mesh holding everything added (bounds computed).
    std::shared_ptr<Mesh> Build(const std::string& name) const;

    // Splits a simple polygon into triangles (ear clipping); indices into `outline`,
    // clockwise as seen from -z. Empty when the outline is degenerate. Outlines longer than
    // kLongOutline go through EarClipper (a different split of the same area).
    static constexpr size_t kLongOutline = 64;
    static std::vector<uint32_t> Triangulate(std::span<const glm::vec2> outline);

private:
    glm::vec3 P(const glm::vec3& p) const;
    glm::vec3 N(const glm::vec3& n) const;

    glm::mat4 _m{1.0f};
    glm::mat3 _n{1.0f};
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<Color32> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _indices;
};

}  // namespace zorbin
