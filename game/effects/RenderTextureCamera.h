#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Camera;
class RenderTexture;

// Before its camera renders, makes `_myTargetTexture` the render target and clears it as
// the camera's clear flags say.
class RenderTextureCamera final : public Component {
public:
    void Awake() override;
    void OnPreRender() override;

    Camera* TheCamera() const { return _camera.Get(); }

    std::shared_ptr<RenderTexture> _myTargetTexture;
    Handle<Camera> _camera;
};

}  // namespace zorbin
