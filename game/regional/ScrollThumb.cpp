#include "game/regional/ScrollThumb.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zorbin {

void ScrollThumb::LateUpdate() {
    ScrollRect* scroll = _scroll.Get();
    RectTransform* thumb = _thumb.Get();
    if (!scroll || !thumb) return;
    const float view = scroll->ViewBounds().height;
    const float height = scroll->ContentBounds().height;
    const bool scrolls = height > view + 0.5f && view > 0.0f;
    // The bar shows with the text: a content fading in (the policy while it is laid out) takes
    // the bar with it.
    RectTransform* content = scroll->Content();
    const auto* contentGroup = content ? content->GetGameObject().GetComponent<CanvasGroup>() : nullptr;
    const float alpha = contentGroup ? contentGroup->Alpha() : 1.0f;
    if (auto* group = GetComponent<CanvasGroup>()) group->SetAlpha(scrolls ? alpha : 0.0f);
    if (!scrolls) return;
    const float shown = view / height;
    // Normalized 1 is the top of the text; the thumb then touches the track's top.
    const float at = std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f) * (1.0f - shown);
    thumb->SetAnchors({0.0f, at}, {1.0f, at + shown});
    thumb->SetSizeDelta({0.0f, 0.0f});
    thumb->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace zorbin
