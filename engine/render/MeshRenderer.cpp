/*
 * Draws the mesh found through the object's MeshFilter along one of two paths. CollectDraws checks
 * the mesh, gets its world bounds and asks Streams which path applies: vertices already
 * transformed by WorldVertices, or the mesh itself with its matrix. The bounds and the world
 * vertices are cached against the mesh pointer, the mesh version and the transform version, so an
 * unchanged object costs only comparisons. Prepare reserves the memory that Streams later insists
 * on.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {

// Keeps a handle to the filter and searches the object again only when the handle is empty or its
// filter sits on another object. The mesh itself is read from the filter on each call, so a
// swapped mesh is seen at once.
Mesh* MeshRenderer::CurrentMesh() {
    MeshFilter* f = _filter.Get();
    if (!f || &f->GetGameObject() != &GetGameObject()) {
        f = GetGameObject().GetComponent<MeshFilter>();
        _filter = Handle<MeshFilter>(f);
    }
    return f ? f->SharedMesh().get() : nullptr;
}

Bounds MeshRenderer::ComputeWorldBounds() {
    Mesh* mesh = CurrentMesh();
    const Transform& t = GetTransform();
    if (!mesh) return Bounds(t.Position(), glm::vec3(0.0f));
    if (!_boundsValid || _boundsMesh != mesh || _boundsMeshVersion != mesh->Version() ||
        _boundsTransformVersion != t.ChangeVersion()) {
        // From here on, edits to a mesh not marked dynamic are counted in StaticEdits, which
        // culling relies on to notice them.
        mesh->NoteBoundsTaken();
        _bounds = mesh->GetBounds().Transformed(t.LocalToWorldMatrix());
        _boundsMesh = mesh;
        _boundsMeshVersion = mesh->Version();
        _boundsTransformVersion = t.ChangeVersion();
        _boundsValid = true;
    }
    return _bounds;
}

bool MeshRenderer::BoundsAnnounced() {
    const Mesh* mesh = CurrentMesh();
    // Having no mesh counts as announced, because SetSharedMesh reports the arrival of one.
    return !mesh || !mesh->IsDynamic();
}

const std::vector<RenderVertex>& MeshRenderer::WorldVertices(const Mesh& mesh) {
    const Transform& t = GetTransform();
    if (_worldValid && _worldMesh == &mesh && _worldMeshVersion == mesh.Version() &&
        _worldTransformVersion == t.ChangeVersion())
        return _world;
    const glm::mat4& m = t.LocalToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: with scale
    // (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto& src = mesh.Interleaved();
    _world.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        RenderVertex v = src[i];
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        // A normal of zero length cannot be normalised, so the source value is kept.
        v.normal = len > 1e-12f ? n / len : v.normal;
        _world[i] = v;
    }
    _worldMesh = &mesh;
    _worldMeshVersion = mesh.Version();
    _worldTransformVersion = t.ChangeVersion();
    _worldValid = true;
    return _world;
}

bool MeshRenderer::Streams(const Mesh& mesh) {
    if (mesh.IsDynamic() || mesh.VertexCount() <= kMaxBatchVertices) return true;
    if (mesh.VertexCount() > kMaxSettledBatchVertices) return false;
    // The world-space copy is made when the scene is prepared: a renderer made later in the
    // level keeps drawing with its matrix rather than allocating in a frame.
    if (_world.capacity() < mesh.Interleaved().size()) return false;
    const uint32_t version = GetTransform().ChangeVersion();
    const uint32_t frame = RenderSystem::HasCurrent() ? RenderSystem::Get().FrameIndex() : 0;
    // A changed transform restarts the wait. If a version is first seen in frame 10, the mesh is
    // drawn with its matrix in frame 10 and streamed from frame 11 until it moves.
    if (!_settledSeen || _settledTransformVersion != version) {
        _settledSeen = true;
        _settledTransformVersion = version;
        _settledSinceFrame = frame;
    }
    // Every camera of a frame decides alike: the mirror and the main view batch the same way.
    return _settledSinceFrame != frame;
}

void MeshRenderer::Prepare() {
    Mesh* mesh = CurrentMesh();
    if (!mesh || !mesh->IsValid()) return;
    if (mesh->IsDynamic() || mesh->VertexCount() <= kMaxSettledBatchVertices) {
        // Room only, so settling later in the level allocates nothing: transforming every
        // renderer of a long level here would cost a reload what its first frames in view cost.
        _world.reserve(mesh->Interleaved().size());
    }
    if (!mesh->IsDynamic() && mesh->VertexCount() > kMaxBatchVertices) mesh->Interleaved();
}

void MeshRenderer::CollectDraws(DrawList& list, const Camera&) {
    Mesh* mesh = CurrentMesh();
    const Material* material = SharedMaterial().get();
    if (!mesh || !material || mesh->IndexCount() == 0) return;
    if (!mesh->IsValid()) {
        // The flag lives on the mesh, so renderers sharing it log one warning between them.
        if (!mesh->warnedInvalid) {
            Log::Warning("Mesh \"" + mesh->Name() + "\" has indices or arrays that do not match its vertices; not drawn");
            mesh->warnedInvalid = true;
        }
        return;
    }
    const Bounds bounds = ComputeWorldBounds();
    if (Streams(*mesh)) {
        const auto& world = WorldVertices(*mesh);
        list.AddStream(*this, *material, world.data(), static_cast<uint32_t>(world.size()), mesh->Triangles().data(),
                       static_cast<uint32_t>(mesh->IndexCount()), bounds);
    } else {
        list.AddResident(*this, *material, *mesh, GetTransform().LocalToWorldMatrix(), bounds);
    }
}

}  // namespace zorbin
