#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zorbin {

namespace {
template <typename F>
void ForEachLayoutChild(GameObject& go, F&& f) {
    for (Transform* t : go.GetTransform().Children()) {
        GameObject& child = t->GetGameObject();
        if (!child.ActiveSelf()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        f(*rt);
    }
}
}  // namespace

void VerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float scale, LayoutSizes& out) {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    out = LayoutUtility::GetSizes(child, axis, scale);
    if (!controlled) {
        // Not controlled: the child keeps its size and the stack works with it.
        const float size = child.Size()[axis];
        out.min = size;
        out.preferred = size;
    }
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (expand) out.flexible = std::max(out.flexible, 1.0f);
}

LayoutSizes VerticalLayoutGroup::GetSizes(int axis, float canvasScale) {
    LayoutSizes total;
    int count = 0;
    ForEachLayoutChild(GetGameObject(), [&](RectTransform& child) {
        LayoutSizes s;
        ChildSizes(child, axis, canvasScale, s);
        if (axis == 1) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
        ++count;
    });
    const float pad = axis == 1 ? padding.top + padding.bottom : padding.left + padding.right;
    const float gaps = axis == 1 && count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
    total.min += pad + gaps;
    total.preferred += pad + gaps;
    total.fromContent = true;
    return total;
}

void VerticalLayoutGroup::ApplyLayout(float canvasScale) {
    RectTransform& self = RectTransform::Of(GetGameObject());
    const Rect rect = self.GetRect();
    const glm::vec2 align = AnchorFraction(childAlignment);
    const float innerWidth = rect.width - padding.left - padding.right;
    const float innerHeight = rect.height - padding.top - padding.bottom;

    const LayoutSizes total = GetSizes(1, canvasScale);
    const float totalPreferred = total.preferred - padding.top - padding.bottom;
    const float totalMin = total.min - padding.top - padding.bottom;
    // Between min and preferred when squeezed; preferred plus a share of the rest when roomy.
    float shrink = 1.0f, extra = 0.0f;
    if (innerHeight < totalPreferred)
        shrink = totalPreferred > totalMin ? std::clamp((innerHeight - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                                           : 0.0f;
    else if (total.flexible > 0.0f)
        extra = innerHeight - totalPreferred;
    float used = 0.0f;
    int count = 0;
    ForEachLayoutChild(GetGameObject(), [&](RectTransform& child) {
        LayoutSizes s;
        ChildSizes(child, 1, canvasScale, s);
        used += s.min + (s.preferred - s.min) * shrink + (total.flexible > 0.0f ? extra * s.flexible / total.flexible : 0.0f);
        ++count;
    });
    used += count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
    // Leftover room (nothing flexible) moves the stack by the vertical alignment.
    float y = padding.top + std::max(innerHeight - used, 0.0f) * (1.0f - align.y);

    ForEachLayoutChild(GetGameObject(), [&](RectTransform& child) {
        LayoutSizes h, w;
        ChildSizes(child, 1, canvasScale, h);
        ChildSizes(child, 0, canvasScale, w);
        const float height = h.min + (h.preferred - h.min) * shrink +
                             (total.flexible > 0.0f ? extra * h.flexible / total.flexible : 0.0f);
        float width = w.preferred;
        if (childControlWidth && w.flexible > 0.0f) width = std::max(innerWidth, w.min);
        if (childControlWidth) width = std::max(std::min(width, std::max(innerWidth, w.min)), w.min);
        const float x = padding.left + (innerWidth - width) * align.x;
        // Anchored to the top-left corner of the group, as a stack should be.
        const glm::vec2 pivot = child.Pivot();
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta({width, height});
        child.SetAnchoredPosition({x + width * pivot.x, -(y + height * (1.0f - pivot.y))});
        y += height + spacing;
    });
}

}  // namespace zorbin
