/*
 * Holds mesh data on the CPU as separate vertex streams and derives bounds, normals, a validity
 * verdict and an interleaved copy from them. Each edit ends in Changed, which bumps the version
 * and drops the cached verdict; Interleaved compares versions to know when to rebuild. Destroying
 * the mesh releases its GPU buffers through Graphics.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/Graphics.h"

namespace zorbin {

namespace {
template <typename T, typename U>
void CopyInto(std::vector<T>& dst, std::span<const U> src) {
    dst.resize(src.size());
    std::copy(src.begin(), src.end(), dst.begin());
}
}  // namespace

Mesh::Mesh(std::string name) : _name(std::move(name)) {}

Mesh::~Mesh() { Graphics::ReleaseMesh(*this); }

void Mesh::Changed() {
    ++_version;
    // Counts edits to a mesh not marked dynamic, once its bounds have been taken.
    if (!_dynamic && _boundsTaken) ++_staticEdits;
    _validKnown = false;
    warnedInvalid = false;
}

void Mesh::SetVertices(std::span<const glm::vec3> v) {
    CopyInto(_vertices, v);
    Changed();
}

void Mesh::SetNormals(std::span<const glm::vec3> n) {
    CopyInto(_normals, n);
    Changed();
}

void Mesh::SetColors(std::span<const Color32> c) {
    CopyInto(_colors, c);
    Changed();
}

void Mesh::SetColors(std::span<const Color> c) {
    _colors.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i) _colors[i] = Color32::FromColor(c[i]);
    Changed();
}

void Mesh::SetUVs(std::span<const glm::vec2> uv) {
    CopyInto(_uvs, uv);
    Changed();
}

// Bounds come from the vertices present at this moment, so set the vertices first. SetVertices
// alone leaves the bounds as they were.
void Mesh::SetTriangles(std::span<const uint32_t> indices) {
    CopyInto(_indices, indices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetTriangles(std::span<const int> indices) {
    _indices.resize(indices.size());
    // A plain cast would turn -1 into 4294967295; clamping makes it vertex 0.
    for (size_t i = 0; i < indices.size(); ++i) _indices[i] = static_cast<uint32_t>(std::max(indices[i], 0));
    RecalculateBounds();
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    _indices.clear();
    _bounds = {};
    Changed();
}

// Covers all vertices, including those no triangle uses.
void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    glm::vec3 mn = _vertices[0], mx = _vertices[0];
    for (const auto& v : _vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    _bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), glm::vec3(0.0f));
    const size_t n = _vertices.size();
    // The cross product's length is twice the triangle's area, so summing unnormalised vectors
    // lets larger triangles weigh more. One or two leftover indices are ignored.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        // The indices may not have been validated yet, so bad triangles are skipped rather than
        // read out of range.
        if (a >= n || b >= n || c >= n) continue;
        // Front faces wind clockwise as seen by the viewer (x right, y up, z into the
        // screen), which makes (b - a) x (c - a) point at the viewer.
        const glm::vec3 w = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        _normals[a] += w;
        _normals[b] += w;
        _normals[c] += w;
    }
    for (auto& v : _normals) {
        const float len = glm::length(v);
        // Unused vertices and those with only degenerate triangles have no direction to normalise;
        // they get one facing the viewer.
        v = len > 1e-12f ? v / len : glm::vec3(0, 0, -1);
    }
    Changed();
}

// Needs whole triangles, in-range indices, and optional streams either empty or as long as the
// vertices. An empty mesh passes. The scan over all indices runs once per change.
bool Mesh::IsValid() const {
    if (_validKnown) return _valid;
    const size_t n = _vertices.size();
    bool ok = _indices.size() % 3 == 0;
    ok = ok && (_normals.empty() || _normals.size() == n) && (_colors.empty() || _colors.size() == n) &&
         (_uvs.empty() || _uvs.size() == n);
    if (ok)
        for (uint32_t i : _indices)
            if (i >= n) {
                ok = false;
                break;
            }
    _valid = ok;
    _validKnown = true;
    return ok;
}

// Returns the same buffer each time, rewritten after an edit. A stream whose length differs from
// the vertex count is replaced by defaults: normal towards the viewer, opaque white, zero UV.
const std::vector<RenderVertex>& Mesh::Interleaved() const {
    if (_interleavedVersion == _version) return _interleaved;
    const size_t n = _vertices.size();
    _interleaved.resize(n);
    const bool hasN = _normals.size() == n, hasC = _colors.size() == n, hasUV = _uvs.size() == n;
    for (size_t i = 0; i < n; ++i) {
        RenderVertex& v = _interleaved[i];
        v.position = _vertices[i];
        v.normal = hasN ? _normals[i] : glm::vec3(0, 0, -1);
        v.color = hasC ? _colors[i].Packed() : 0xFFFFFFFFu;
        v.uv = hasUV ? _uvs[i] : glm::vec2(0.0f);
    }
    _interleavedVersion = _version;
    return _interleaved;
}

}  // namespace zorbin
