/*
 * Finds the camera on its own object once, then before each render redirects drawing to the
 * texture and clears it by hand.
 */
#include "game/effects/RenderTextureCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace zorbin {

void RenderTextureCamera::Awake() { _camera = Handle<Camera>(GetComponent<Camera>()); }

void RenderTextureCamera::OnPreRender() {
    Camera* cam = _camera.Get();
    if (!cam || !_myTargetTexture) return;
    Graphics::SetRenderTarget(_myTargetTexture.get());
    // By the flags' numbers: 1 colour only, 2 and 3 depth and colour, 4 neither.
    switch (static_cast<int>(cam->ClearFlags())) {
        case 1: Graphics::Clear(false, true, cam->BackgroundColor()); break;
        case 2:
        case 3: Graphics::Clear(true, true, cam->BackgroundColor()); break;
        // Without a clear, the texture keeps what was drawn into it before.
        default: break;
    }
}

}  // namespace zorbin
