#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace zorbin {

bool LayoutUtility::IgnoresLayout(RectTransform& rect) {
    const auto* e = rect.GetGameObject().GetComponent<LayoutElement>();
    return e && e->IsActiveAndEnabled() && e->ignoreLayout;
}

LayoutSizes LayoutUtility::GetSizes(RectTransform& rect, int axis, float canvasScale) {
    LayoutSizes s;
    GameObject& go = rect.GetGameObject();
    if (auto* group = go.GetComponent<VerticalLayoutGroup>(); group && group->IsActiveAndEnabled()) {
        s = group->GetSizes(axis, canvasScale);
        s.fromContent = true;
    } else if (auto* text = go.GetComponent<Text>(); text && text->IsActiveAndEnabled()) {
        const float p = axis == 0 ? text->PreferredWidth(canvasScale) : text->PreferredHeight(canvasScale);
        s = {0.0f, p, 0.0f, true};
    } else if (auto* image = go.GetComponent<Image>(); image && image->IsActiveAndEnabled() && image->GetSprite()) {
        s = {0.0f, image->GetSprite()->size[axis], 0.0f, true};
    }
    if (auto* e = go.GetComponent<LayoutElement>(); e && e->IsActiveAndEnabled()) {
        const float mn = axis == 0 ? e->minWidth : e->minHeight;
        const float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (mn >= 0.0f) s.min = mn;
        if (pr >= 0.0f) s.preferred = pr;
        if (fl >= 0.0f) s.flexible = fl;
        s.fromContent = s.fromContent || mn >= 0.0f || pr >= 0.0f || fl >= 0.0f;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace zorbin
