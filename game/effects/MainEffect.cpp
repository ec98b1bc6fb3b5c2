/*
 * Renders the camera into a reduced texture and stretches that onto the screen. Each frame
 * OnPreRender points the camera at the texture, OnRenderImage applies the material, and
 * OnPostRender releases the camera and copies the texture out. The texture is rebuilt when the
 * screen size changes.
 */
#include "game/effects/MainEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace zorbin {

void MainEffect::Awake() {
    // Replaces whatever value the field held before. It must be set before MakeTexture, which
    // divides by it, as must the camera handle, which MakeTexture uses.
    _resolutionReduction = 2;
    _screenTexId = Shader::PropertyToID("_ScreenTex");
    _focusOffsetId = Shader::PropertyToID("_FocusOffset");
    _focusDepthId = Shader::PropertyToID("_FocusDepth");
    _focusFalloffId = Shader::PropertyToID("_FocusFalloff");
    _camera = Handle<Camera>(GetComponent<Camera>());
    MakeTexture();
}

// Integer division rounds down, so a width of 1921 gives 960; the max keeps a tiny or minimised
// window from asking for a texture of size zero.
void MainEffect::MakeTexture() {
    _madeForWidth = Screen::Width();
    _madeForHeight = Screen::Height();
    _mainRenderTexture = std::make_shared<RenderTexture>(std::max(1, _madeForWidth / _resolutionReduction),
                                                         std::max(1, _madeForHeight / _resolutionReduction), 16,
                                                         "MainRenderTexture");
    // No multisampling setting exists on this platform: one sample.
    _mainRenderTexture->SetAntiAliasing(1);
    if (Camera* cam = _camera.Get()) cam->SetTargetTexture(_mainRenderTexture);
}

void MainEffect::OnPreRender() {
    // A resized window gets a texture of its new half size, so the picture keeps its shape.
    if (Screen::Width() != _madeForWidth || Screen::Height() != _madeForHeight) MakeTexture();
    // Needed every frame, because OnPostRender takes the texture off the camera.
    if (Camera* cam = _camera.Get()) cam->SetTargetTexture(_mainRenderTexture);
}

void MainEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!_mainEffectMaterial) {
        Graphics::Blit(&source, &destination);
        return;
    }
    // The material takes shared ownership, so the reference is turned back into a shared pointer;
    // the result is null if no shared pointer owns the source.
    _mainEffectMaterial->SetTexture(_screenTexId, source.weak_from_this().lock());
    Shader::SetGlobalFloat(_focusOffsetId, _focusOffset);
    Shader::SetGlobalFloat(_focusDepthId, _blurAll ? 0.0f : _focusDepth);
    Shader::SetGlobalFloat(_focusFalloffId, _focusFalloff);
    Graphics::Blit(&source, &destination, _mainEffectMaterial.get(), 0);
}

void MainEffect::OnPostRender() {
    // Detached first, so that the copy to the null destination goes to the screen.
    if (Camera* cam = _camera.Get()) cam->SetTargetTexture(nullptr);
    Graphics::Blit(_mainRenderTexture.get(), nullptr);
}

void MainEffect::OnDestroy() {
    // Clears the target only if it is still this texture, leaving one set by other code in place.
    if (Camera* cam = _camera.Get(); cam && cam->TargetTexture() == _mainRenderTexture) cam->SetTargetTexture(nullptr);
    if (_mainRenderTexture) _mainRenderTexture->Release();
}

}  // namespace zorbin
