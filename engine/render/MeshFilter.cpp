/*
 * Stores the new mesh before announcing the change, so renderers that recompute bounds see it.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace zorbin {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    Renderer::BoundsChangedOn(GetTransform());
}

}  // namespace zorbin
