/*
 * Start launches one endless coroutine that also switches the image back on, so an image fading in
 * may appear up to a second late.
 */
#include "game/ui/menus/DisableImageOnZeroAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace zorbin {

void DisableImageOnZeroAlpha::Awake() { _image = Handle<Image>(GetComponent<Image>()); }

void DisableImageOnZeroAlpha::Start() { StartCoroutine(CheckAlpha()); }

Routine DisableImageOnZeroAlpha::CheckAlpha() {
    while (true) {
        if (Image* image = _image.Get()) image->SetEnabled(image->GetColor().a > 0.001f);
        co_await WaitForSeconds(1.0f);
    }
}

}  // namespace zorbin
