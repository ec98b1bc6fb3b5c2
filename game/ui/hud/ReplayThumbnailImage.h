#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Image;
struct Sprite;
class Texture;

// The last recording's thumbnail on the level-complete screen, cropped to a centred square;
// nothing while there is none (always so on this target, which records nothing).
class ReplayThumbnailImage final : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    bool HasTexture() const;
    // The square of side min(w, h) from x = floor((w - side) / 2), y = 0, pivot in the middle.
    static std::shared_ptr<Sprite> CroppedSprite(const std::shared_ptr<Texture>& texture);

    Handle<Image> _image;

private:
    void Show(const std::shared_ptr<Texture>& texture);

    Subscription _token;
    bool _listening = false;
};

}  // namespace zorbin
