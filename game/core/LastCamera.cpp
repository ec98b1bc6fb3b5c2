/*
 * Blits over the finished camera image, with a null destination meaning the screen; without a
 * source texture the camera's own image stays.
 */
#include "game/core/LastCamera.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace zorbin {

void LastCamera::OnPostRender() {
    if (!_sourceRenderTexture) return;
    Graphics::Blit(_sourceRenderTexture.get(), nullptr, _material.get(), 0);
}

}  // namespace zorbin
