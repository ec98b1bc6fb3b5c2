#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace zorbin {

// Holds the mesh a MeshRenderer on the same object draws. Meshes are shared: many
// platforms can show one mesh.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    // Tells the renderers of the object: their bounds follow the mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace zorbin
