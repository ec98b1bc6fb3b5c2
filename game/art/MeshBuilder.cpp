/*
 * Collects simple solids and flat shapes into one set of vertex arrays and turns them into a mesh.
 * The shape methods place their points through Vertex, which applies the current transform, and
 * join them through Triangle, which settles the winding from the stored normals. SetTransform
 * affects what is added after it, so it must come before the part it is meant for. Build copies
 * nothing back and clears nothing: parts keep adding up over the builder's life.
 */
#include "game/art/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "game/art/EarClipper.h"

namespace zorbin {

// Scales first, then rotates, then moves, and replaces the earlier transform instead of adding to
// it. No scale factor may be zero, as the matrix is inverted next.
void MeshBuilder::SetTransform(const glm::vec3& offset, const glm::quat& rotation, const glm::vec3& scale) {
    _m = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly. With scale
    // (2, 1, 1) the direction (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5,
    // 1, 0), still perpendicular.
    _n = glm::transpose(glm::inverse(glm::mat3(_m)));
}

glm::vec3 MeshBuilder::P(const glm::vec3& p) const { return glm::vec3(_m * glm::vec4(p, 1.0f)); }

glm::vec3 MeshBuilder::N(const glm::vec3& n) const {
    const glm::vec3 t = _n * n;
    const float len = glm::length(t);
    return len > 1e-12f ? t / len : n;
}

// Appends to all four arrays together, so one index is valid in each. Positions and normals are
// stored already transformed.
uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const Color& c, const glm::vec2& uv) {
    _positions.push_back(P(p));
    _normals.push_back(N(n));
    _colors.push_back(Color32::FromColor(c));
    _uvs.push_back(uv);
    return static_cast<uint32_t>(_positions.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Keep the front (clockwise as seen) on the side the normals point to; a mirroring
    // transform would otherwise turn the part inside out.
    const glm::vec3 w = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    // The sum stands for the side the triangle should face. Both it and the cross product use
    // transformed values, so callers needn't care about mirroring, but their normals must point
    // outwards.
    const glm::vec3 n = _normals[a] + _normals[b] + _normals[c];
    if (glm::dot(w, n) < 0.0f)
        _indices.insert(_indices.end(), {a, c, b});
    else
        _indices.insert(_indices.end(), {a, b, c});
}

// Corners go round clockwise as seen from the front, because the normal comes from a, b and c in
// that order. It is taken before the transform, and Vertex transforms it. If those three lie on a
// line, the normal falls back to -z.
void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const Color& color, const glm::vec2& uvA, const glm::vec2& uvB, const glm::vec2& uvC,
                       const glm::vec2& uvD) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::vec3(0, 0, -1);
    const uint32_t ia = Vertex(a, n, color, uvA), ib = Vertex(b, n, color, uvB), ic = Vertex(c, n, color, uvC),
                   id = Vertex(d, n, color, uvD);
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

void MeshBuilder::Box(const glm::vec3& c, const glm::vec3& size, const BoxColors& col, float uvScale) {
    const glm::vec3 h = size * 0.5f;
    const float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z, z1 = c.z + h.z;
    // Texture coordinates come from the untransformed position, so boxes placed side by side under
    // the same transform continue each other's pattern.
    auto uv = [uvScale](float u, float v) { return glm::vec2(u * uvScale, v * uvScale); };
    Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, col.front, uv(x0, y0), uv(x0, y1), uv(x1, y1),
         uv(x1, y0));
    Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, col.back, uv(x1, y0), uv(x1, y1), uv(x0, y1),
         uv(x0, y0));
    Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, col.top, uv(x0, z0), uv(x0, z1), uv(x1, z1),
         uv(x1, z0));
    Quad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, col.bottom, uv(x0, z1), uv(x0, z0), uv(x1, z0),
         uv(x1, z1));
    Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, col.side, uv(z1, y0), uv(z1, y1), uv(z0, y1),
         uv(z0, y0));
    Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, col.side, uv(z0, y0), uv(z0, y1), uv(z1, y1),
         uv(z1, y0));
}

// Clips ears and returns index triples into `in`. The result is empty for fewer than three points
// or an outline without area.
std::vector<uint32_t> MeshBuilder::Triangulate(std::span<const glm::vec2> in) {
    std::vector<uint32_t> out;
    const size_t n = in.size();
    if (n < 3) return out;
    // Searching from the start for each ear costs n² or more: fine for the art's small
    // shapes (whose triangles stay exactly as they were), not for a level-long range.
    if (n > kLongOutline && EarClipper::Triangulate(in, out)) return out;
    // Twice the signed area, positive for a counter-clockwise outline. Doubles limit the rounding
    // when large coordinates nearly cancel.
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = in[i], b = in[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (std::abs(area) < 1e-9) return out;
    std::vector<uint32_t> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(area > 0 ? i : n - 1 - i);  // counter-clockwise
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // Points on the border count as inside, so a vertex touching a candidate ear blocks it.
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const glm::vec2 a = in[ia], b = in[ib], c = in[ic];
            if (cross(a, b, c) <= 1e-12f) continue;  // reflex or flat
            bool ear = true;
            for (uint32_t k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                if (inside(in[k], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            // For the square (0,0), (1,0), (1,1), (0,1) the first ear is the corner at index 0,
            // giving 3, 1, 0; the remaining three points then give 1, 3, 2.
            out.insert(out.end(), {ia, ic, ib});  // clockwise as seen from -z
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting: keep what we have
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[2], idx[1]});
    return out;
}

// Expects z0 < z1, with z0 the front: the side quads take their normals from that order. The
// outline may wind either way, and one that can't be triangulated adds nothing.
void MeshBuilder::Prism(std::span<const glm::vec2> outline, float z0, float z1, const Color& front, const Color& top,
                        const Color& side, float uvScale) {
    const size_t n = outline.size();
    const std::vector<uint32_t> tris = Triangulate(outline);
    if (tris.empty()) return;
    // Front cap.
    const uint32_t base = static_cast<uint32_t>(_positions.size());
    // Each cap and side gets vertices of its own, so normals and colours don't blend across the
    // edges.
    for (const glm::vec2& p : outline) Vertex({p.x, p.y, z0}, {0, 0, -1}, front, p * uvScale);
    for (size_t i = 0; i < tris.size(); i += 3) Triangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
    // Back cap (the mirror sees it).
    const uint32_t back = static_cast<uint32_t>(_positions.size());
    for (const glm::vec2& p : outline) Vertex({p.x, p.y, z1}, {0, 0, 1}, side, p * uvScale);
    for (size_t i = 0; i < tris.size(); i += 3) Triangle(back + tris[i], back + tris[i + 2], back + tris[i + 1]);
    // Sides: outward normal right of each edge of the counter-clockwise outline.
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        // Turns the edges of a clockwise outline round, so that the right-hand side below is
        // outwards in both cases.
        if (area < 0) std::swap(a, b);
        const glm::vec2 d = b - a;
        const float len = glm::length(d);
        // Skips repeated points, such as a last point equal to the first.
        if (len < 1e-6f) continue;
        const glm::vec2 out(d.y / len, -d.x / len);
        // More than 0.5 means facing within 60 degrees of straight up, so slopes get the top
        // colour as well as level edges.
        const Color& c = out.y > 0.5f ? top : side;
        const float u0 = 0.0f, u1 = len * uvScale;
        Quad({b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, {a.x, a.y, z0}, c, {u1, z0 * uvScale}, {u1, z1 * uvScale},
             {u0, z1 * uvScale}, {u0, z0 * uvScale});
    }
}

// `r` holds a radius for each axis, none of them zero because the normal divides by it. The poles
// are on the y axis.
void MeshBuilder::Sphere(const glm::vec3& c, const glm::vec3& r, const Color& color, int slices, int stacks) {
    const uint32_t base = static_cast<uint32_t>(_positions.size());
    for (int i = 0; i <= stacks; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(stacks);
        // One vertex more than there are slices: the last repeats the first position with u = 1
        // instead of 0, so the texture closes without running backwards.
        for (int j = 0; j <= slices; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
            const glm::vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            const glm::vec3 p = c + unit * r;
            const glm::vec3 n = glm::normalize(unit / r);
            Vertex(p, n, color, {static_cast<float>(j) / static_cast<float>(slices), 1.0f - static_cast<float>(i) / static_cast<float>(stacks)});
        }
    }
    const uint32_t row = static_cast<uint32_t>(slices + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(stacks); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            const uint32_t a = base + i * row + j, b = a + 1, c2 = a + row, d = c2 + 1;
            // In the first row a and b are both at the pole, and in the last c2 and d are, so the
            // triangle that would have no area is left out.
            if (i != 0) Triangle(a, b, d);
            if (i + 1 != static_cast<uint32_t>(stacks)) Triangle(a, d, c2);
        }
}

// The axis runs along z. Caps and side don't share vertices, which keeps the rim sharp.
void MeshBuilder::Cylinder(const glm::vec3& c, float radius, float depth, const Color& cap, const Color& side,
                           int segments) {
    const float z0 = c.z - depth * 0.5f, z1 = c.z + depth * 0.5f;
    for (float z : {z0, z1}) {
        const glm::vec3 n(0, 0, z == z0 ? -1.0f : 1.0f);
        const uint32_t center = Vertex({c.x, c.y, z}, n, cap, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(_positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            Vertex({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius, z}, n, cap,
                   {std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f});
        }
        // Same order for both caps; Triangle turns one of them round to suit its normal.
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) Triangle(center, first + i, first + i + 1);
    }
    const uint32_t first = static_cast<uint32_t>(_positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n(std::cos(a), std::sin(a), 0);
        Vertex({c.x + n.x * radius, c.y + n.y * radius, z0}, n, side, {static_cast<float>(i) / static_cast<float>(segments), 0});
        Vertex({c.x + n.x * radius, c.y + n.y * radius, z1}, n, side, {static_cast<float>(i) / static_cast<float>(segments), 1});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t a = first + i * 2;
        Triangle(a, a + 1, a + 3);
        Triangle(a, a + 3, a + 2);
    }
}

// A flat ring facing -z, or a full disc when `inner` is 0. `outer` must not be zero, as it is a
// divisor for the texture coordinates.
void MeshBuilder::Disc(const glm::vec3& c, float inner, float outer, const Color& color, int segments) {
    const glm::vec3 n(0, 0, -1);
    const uint32_t first = static_cast<uint32_t>(_positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        Vertex({c.x + d.x * inner, c.y + d.y * inner, c.z}, n, color, d * (inner / outer) * 0.5f + 0.5f);
        Vertex({c.x + d.x * outer, c.y + d.y * outer, c.z}, n, color, d * 0.5f + 0.5f);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t a = first + i * 2;
        Triangle(a, a + 1, a + 3);
        // With no hole, a and a + 2 are both at the centre and this triangle would have no area.
        if (inner > 0.0f) Triangle(a, a + 3, a + 2);
    }
}

// Leaves the arrays as they are, so a later call makes a new mesh with the same parts and those
// added since.
std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(_positions);
    mesh->SetNormals(_normals);
    mesh->SetColors(_colors);
    mesh->SetUVs(_uvs);
    mesh->SetTriangles(_indices);
    return mesh;
}

}  // namespace zorbin
