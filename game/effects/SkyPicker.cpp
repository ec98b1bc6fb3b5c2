/*
 * Takes both sky textures at construction, then has Start write one of them into the renderer's
 * shared material according to the environment type.
 */
#include "game/effects/SkyPicker.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/gameplay/EnvironmentManager.h"

namespace zorbin {

SkyPicker::SkyPicker() : _oceanSkyTexture(ArtTextures::OceanSky()), _jungleSkyTexture(ArtTextures::JungleSky()) {}

void SkyPicker::Start() {
    MeshRenderer* r = _meshRenderer.Get();
    if (!r || !r->SharedMaterial()) return;
    // The material is shared, so the new texture shows on whatever else uses it.
    const auto& material = r->SharedMaterial();
    EnvironmentManager* env = EnvironmentManager::Instance();
    // Without an environment manager the ocean sky is used.
    if (!env) {
        material->SetTexture(ArtMaterials::kBackdropTex, _oceanSkyTexture);
        return;
    }
    switch (env->_environmentType) {
        case EnvironmentManager::EnvironmentTypeEnum::Jungle: material->SetTexture(ArtMaterials::kBackdropTex, _jungleSkyTexture); break;
        case EnvironmentManager::EnvironmentTypeEnum::Ocean: material->SetTexture(ArtMaterials::kBackdropTex, _oceanSkyTexture); break;
        // Other environment types keep the texture the material already has.
        default: break;
    }
}

}  // namespace zorbin
