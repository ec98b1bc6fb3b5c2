/*
 * Shows the newest recording thumbnail: Start displays the one the manager already has, then
 * listens for later ones. Both ways go through Show, which crops the texture and disables the
 * image when there is nothing to crop.
 */
#include "game/ui/hud/ReplayThumbnailImage.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/services/ReplayRecordingManager.h"

namespace zorbin {

std::shared_ptr<Sprite> ReplayThumbnailImage::CroppedSprite(const std::shared_ptr<Texture>& texture) {
    // Also keeps the divisions below from dividing by zero.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    const int w = texture->Width(), h = texture->Height();
    const int side = std::min(w, h);
    // A 1920 x 1080 texture gives side 1080 and left 420, so u starts at 0.21875 and spans 0.5625
    // with full height. At 1080 x 1920 left is 0 and the height spans 0.5625 from v = 0.
    const int left = (w - side) / 2;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "ReplayThumbnail";
    sprite->texture = texture;
    sprite->uvRect = {static_cast<float>(left) / static_cast<float>(w), 0.0f, static_cast<float>(side) / static_cast<float>(w),
                      static_cast<float>(side) / static_cast<float>(h)};
    sprite->size = {static_cast<float>(side), static_cast<float>(side)};
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

void ReplayThumbnailImage::Start() {
    ReplayRecordingManager* manager = ReplayRecordingManager::Instance();
    Show(manager ? manager->LastThumbnailTexture() : nullptr);
    if (!manager) return;
    _token = manager->NewRecordingTextureReadyEvent.Add([this](const std::shared_ptr<Texture>& t) { Show(t); });
    _listening = true;
}

// The manager may be gone first at shutdown, so the token is reset only while it is available.
void ReplayThumbnailImage::OnDestroy() {
    if (_listening && ReplayRecordingManager::IsSingletonAvailable())
        _token.Reset();
    _listening = false;
}

void ReplayThumbnailImage::Show(const std::shared_ptr<Texture>& texture) {
    Image* image = _image.Get();
    if (!image) return;
    auto sprite = CroppedSprite(texture);
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
}

bool ReplayThumbnailImage::HasTexture() const {
    const Image* image = _image.Get();
    return image && image->Enabled() && image->GetSprite();
}

}  // namespace zorbin
