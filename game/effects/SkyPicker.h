#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class MeshRenderer;
class Texture;

// Puts the environment's sky picture on the sky's shared material before the first frame.
class SkyPicker final : public Component {
public:
    SkyPicker();
    void Start() override;

    std::shared_ptr<Texture> _oceanSkyTexture;
    std::shared_ptr<Texture> _jungleSkyTexture;
    Handle<MeshRenderer> _meshRenderer;
};

}  // namespace zorbin
