#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Camera;
class Material;
class RenderTexture;

// Draws the world at half the screen resolution in each direction: the camera renders into
// a half-size texture, the full-screen pass of `_mainEffectMaterial` runs over it with the
// focus values, and the result is scaled up to the screen.
class MainEffect final : public Component {
public:
    void Awake() override;
    void OnPreRender() override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
    void OnPostRender() override;
    void OnDestroy() override;

    bool BlurAll() const { return _blurAll; }
    void SetBlurAll(bool v) { _blurAll = v; }
    const std::shared_ptr<RenderTexture>& MainRenderTexture() const { return _mainRenderTexture; }

    std::shared_ptr<Material> _mainEffectMaterial;
    float _focusOffset = 10.0f;
    float _focusDepth = 1.0f;
    float _focusFalloff = 0.3f;
    int _resolutionReduction = 1;
    bool _blurAll = false;
    std::shared_ptr<RenderTexture> _mainRenderTexture;
    Handle<Camera> _camera;

private:
    void MakeTexture();

    int _screenTexId = -1;
    int _focusOffsetId = -1;
    int _focusDepthId = -1;
    int _focusFalloffId = -1;
    int _madeForWidth = 0;
    int _madeForHeight = 0;
};

}  // namespace zorbin
