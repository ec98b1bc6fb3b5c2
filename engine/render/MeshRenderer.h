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
    // Meshes up to this many vertices (and dynamic ones) always join their material's batch.
    static constexpr int kMaxBatchVertices = 1024;
    // Static meshes up to this many join it too once their transform has held still since an
    // earlier frame (a level's mountain ranges): copying their cached world-space vertices
    // costs less than a draw call each. While they move they stay on the GPU and are drawn
    // alone with their matrix, so a moving mesh is never re-transformed every frame; larger
    // meshes always stay there.
    static constexpr int kMaxSettledBatchVertices = 4096;

protected:
    void CollectDraws(DrawList& list, const Camera& camera) override;
    Bounds ComputeWorldBounds() override;
    void Prepare() override;
    // Dynamic meshes change without a word; others are announced by their edits.
    bool BoundsAnnounced() override;

private:
    Mesh* CurrentMesh();
    const std::vector<RenderVertex>& WorldVertices(const Mesh& mesh);
    // Whether the mesh goes into the stream this frame rather than drawn with its matrix.
    bool Streams(const Mesh& mesh);

    Handle<MeshFilter> _filter;
    std::vector<RenderVertex> _world;
    const Mesh* _worldMesh = nullptr;
    uint32_t _worldMeshVersion = 0;
    uint32_t _worldTransformVersion = 0;
    bool _worldValid = false;
    // The transform version last seen while drawing, and the frame it was first seen in.
    uint32_t _settledTransformVersion = 0;
    uint32_t _settledSinceFrame = 0;
    bool _settledSeen = false;
    Bounds _bounds;
    const Mesh* _boundsMesh = nullptr;
    uint32_t _boundsMeshVersion = 0;
    uint32_t _boundsTransformVersion = 0;
    bool _boundsValid = false;
};

}  // namespace zorbin
