#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderVertex.h"

namespace zorbin {

// Triangles from vertex, index, colour, normal and uv arrays. Setters copy into storage
// kept between calls, so a mesh rewritten every frame with the same sizes never allocates.
// Setting triangles recomputes the bounds; setting vertices alone does not (call
// RecalculateBounds when the shape moved).
class Mesh final {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetVertices(std::span<const glm::vec3> v);
    void SetNormals(std::span<const glm::vec3> n);
    void SetColors(std::span<const Color32> c);
    void SetColors(std::span<const Color> c);
    void SetUVs(std::span<const glm::vec2> uv);
    void SetTriangles(std::span<const uint32_t> indices);
    void SetTriangles(std::span<const int> indices);
    void Clear();

    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<Color32>& Colors() const { return _colors; }
    const std::vector<glm::vec2>& UVs() const { return _uvs; }
    const std::vector<uint32_t>& Triangles() const { return _indices; }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int IndexCount() const { return static_cast<int>(_indices.size()); }

    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }
    void RecalculateBounds();
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();

    // Every index refers to a vertex and the optional arrays are empty or match the vertex
    // count. Invalid meshes are skipped by the renderer (with one warning).
    bool IsValid() const;
    // A hint that the mesh changes often: the renderer streams it instead of keeping a copy
    // on the GPU.
    void MarkDynamic() {
        if (!_dynamic && _boundsTaken) ++_staticEdits;
        _dynamic = true;
    }
    bool IsDynamic() const { return _dynamic; }
    // Counts the changes (and the markings) of meshes not marked dynamic whose bounds a
    // renderer has taken: culling, which keeps the bounds of renderers with such meshes, looks
    // again at all of them when it moved. Meshes built and filled before anything shows them
    // (all of a level load's) count nothing.
    static uint32_t StaticEdits() { return _staticEdits; }
    void NoteBoundsTaken() const { _boundsTaken = true; }

    // Bumped on every change.
    uint32_t Version() const { return _version; }
    // The arrays interleaved in the renderer's layout, rebuilt when the mesh changed.
    const std::vector<RenderVertex>& Interleaved() const;

    // Renderer-owned GPU state.
    uint32_t gpuVertexBuffer = 0;
    uint32_t gpuIndexBuffer = 0;
    uint32_t gpuVertexArray = 0;
    uint32_t gpuVersion = 0;
    uint32_t gpuDevice = 0;
    bool warnedInvalid = false;

private:
    void Changed();

    std::string _name;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<Color32> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    uint32_t _version = 1;
    bool _dynamic = false;
    mutable bool _boundsTaken = false;
    mutable bool _validKnown = false;
    mutable bool _valid = false;
    mutable std::vector<RenderVertex> _interleaved;
    mutable uint32_t _interleavedVersion = 0;
    static inline uint32_t _staticEdits = 0;
};

}  // namespace zorbin
