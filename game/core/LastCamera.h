#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Camera;
class Material;
class RenderTexture;

// Puts a picture rendered elsewhere on the screen: after its camera has drawn, copies the
// source texture to the window through the material's first pass.
class LastCamera final : public Component {
public:
    void OnPostRender() override;

    std::shared_ptr<Material> _material;
    Handle<Camera> _camera;
    std::shared_ptr<RenderTexture> _sourceRenderTexture;
};

}  // namespace zorbin
