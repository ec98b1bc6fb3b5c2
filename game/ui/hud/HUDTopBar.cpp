#include "game/ui/hud/HUDTopBar.h"

#include <cmath>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"
#include "game/core/StringBuilderExtension.h"

namespace zorbin {

HUDTopBar::HUDTopBar() { _stringBuilder.reserve(kBufferCapacity); }

void HUDTopBar::Awake() {
    Check::Null(_timeText);
    Check::Null(_timeImage);
    (void)_bestTime;
}

void HUDTopBar::SetElapsedTime(float seconds) {
    _stringBuilder.clear();
    const int32_t s = static_cast<int32_t>(std::floor(seconds));
    if (s <= 9) _stringBuilder.push_back('0');
    StringBuilderExtension::AppendNumber(_stringBuilder, s);
    _stringBuilder.push_back('.');
    // Hundredths in single precision, rounded half to even (nearbyint in the default mode).
    const float fraction = (seconds - static_cast<float>(s)) * 100.0f;
    int32_t h = static_cast<int32_t>(std::nearbyint(static_cast<double>(fraction)));
    if (h < 0) {
        h = 0;
        _stringBuilder.push_back('0');
    } else if (h > 99) {
        h = 99;
    } else if (h <= 9) {
        _stringBuilder.push_back('0');
    }
    StringBuilderExtension::AppendNumber(_stringBuilder, h);
    // Fits the short-string buffer: the copy handed to the label allocates nothing.
    if (Text* t = _timeText.Get()) t->SetText(_stringBuilder);
    if (_stringBuilder.size() != _placedLength) PlaceIcon();
}

void HUDTopBar::PlaceIcon() {
    _placedLength = _stringBuilder.size();
    Text* text = _timeText.Get();
    RawImage* icon = _timeImage.Get();
    if (!text || !icon) return;
    // Digits of the UI font are about 0.56 em wide; estimating keeps text layout out of the frame.
    const float halfWidth = 0.5f * static_cast<float>(_placedLength) * 0.56f * static_cast<float>(text->FontSize());
    RectTransform::Of(icon->GetGameObject()).SetAnchoredPosition({-(halfWidth + 12.0f), 0.0f});
}

void HUDTopBar::SetHide(bool hide) {
    _hide = hide;
    RefreshHiden();
}

void HUDTopBar::RefreshHiden() {
    if (Text* t = _timeText.Get()) t->SetEnabled(!_hide);
    if (RawImage* i = _timeImage.Get()) i->SetEnabled(!_hide);
}

}  // namespace zorbin
