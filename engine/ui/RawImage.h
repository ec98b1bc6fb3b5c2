#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace zorbin {

// A whole texture (or a uv rectangle of it) stretched over the rectangle: render textures,
// generated images.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
    glm::vec4 UVRect() const { return _uvRect; }
    void SetUVRect(glm::vec4 r) { _uvRect = r; }

    void PopulateMesh(UIMeshWriter& writer) override;

private:
    std::shared_ptr<Texture> _texture;
    glm::vec4 _uvRect{0, 0, 1, 1};
};

}  // namespace zorbin
