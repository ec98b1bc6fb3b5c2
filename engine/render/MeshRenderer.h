#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/Renderer.h"

namespace zorbin {

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on its object with its material. Small meshes are kept
// transformed to world space (refreshed only when the mesh or the transform changed) so
// that every renderer sharing a material goes out in one draw call.
class MeshRenderer final : public Renderer {
public:
    // Meshes up to this many vertices join their material's batch; larger ones stay on the
    // GPU and are drawn alone. High enough for a level's mountain range and the zorbin's rim:
    // copying a few thousand cached world-space vertices costs less than a draw call each.
    static constexpr int kMaxBatchVertices = 4096;

protected:
    void CollectDraws(DrawList& list, const Camera& camera) override;
    Bounds ComputeWorldBounds() override;
    void Prepare() override;

private:
    Mesh* CurrentMesh();
    const std::vector<RenderVertex>& WorldVertices(const Mesh& mesh);

    Handle<MeshFilter> _filter;
    std::vector<RenderVertex> _world;
    const Mesh* _worldMesh = nullptr;
    uint32_t _worldMeshVersion = 0;
    uint32_t _worldTransformVersion = 0;
    bool _worldValid = false;
    Bounds _bounds;
    const Mesh* _boundsMesh = nullptr;
    uint32_t _boundsMeshVersion = 0;
    uint32_t _boundsTransformVersion = 0;
    bool _boundsValid = false;
};

}  // namespace zorbin
