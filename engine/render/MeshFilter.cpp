#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace zorbin {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    const auto& components = GetGameObject().Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* r = dynamic_cast<Renderer*>(components[i].get())) r->BoundsChanged();
}

}  // namespace zorbin
