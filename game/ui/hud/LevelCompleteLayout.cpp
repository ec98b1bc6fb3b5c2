/*
 * Every frame compares the pixel size with the last one seen and, when it changed, converts it to
 * canvas units to choose the badge's place and the content's scale.
 */
#include "game/ui/hud/LevelCompleteLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace zorbin {

void LevelCompleteLayout::Update() {
    const int w = Screen::Width(), h = Screen::Height();
    if (w == _width && h == _height) return;
    _width = w;
    _height = h;
    if (w <= 0 || h <= 0) return;
    // The canvas scales by the smaller of the two ratios, so its units span at least the reference.
    const float factor = std::min(static_cast<float>(w) / _referenceResolution.x, static_cast<float>(h) / _referenceResolution.y);
    const glm::vec2 canvas{static_cast<float>(w) / factor, static_cast<float>(h) / factor};
    const bool narrow = canvas.x < _referenceResolution.x + 100.0f;
    if (RectTransform* badge = _badge.Get()) badge->SetAnchoredPosition(narrow ? _badgeNarrow : _badgeWide);
    // At 900x1600 the factor is 1 and the canvas 900x1600: narrow, scale min(1.32, 2.11) = 1.32.
    // At 1920x1080 the canvas is 1280x720, so the scale stays 1.
    _scale = narrow ? std::clamp(std::min(canvas.x / kNarrowContentWidth, canvas.y / kContentHeight), 1.0f, kMaxScale) : 1.0f;
    if (RectTransform* content = _content.Get()) content->GetTransform().SetLocalScale({_scale, _scale, 1.0f});
}

}  // namespace zorbin
