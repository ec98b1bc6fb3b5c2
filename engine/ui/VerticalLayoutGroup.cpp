/*
 * Stacks the active children that take part in layout from top to bottom inside the padding.
 * GetSizes reports what the group itself needs, while ApplyLayout measures the children, shares
 * out the height and writes their sizes and positions. Both use the same child filter and
 * ChildSizes, so the reported size and the actual stack agree on who counts.
 */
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
        auto* rt = RectTransform::Find(child);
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
    // Forced expansion guarantees a weight of at least 1; a child that already has 3 keeps it.
    if (expand) out.flexible = std::max(out.flexible, 1.0f);
}

LayoutSizes VerticalLayoutGroup::GetSizes(int axis, float canvasScale) {
    LayoutSizes total;
    int count = 0;
    ForEachLayoutChild(GetGameObject(), [&](RectTransform& child) {
        LayoutSizes s;
        ChildSizes(child, axis, canvasScale, s);
        // Heights add up along the stack, while the width follows the most demanding child.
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
    // Three children of preferred height 20 with spacing 5 and 10 of vertical padding report 60 +
    // 10 + 10 = 80.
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

    // The sizes are stored because the totals must be complete before one child's height can be
    // worked out.
    _children.clear();
    LayoutSizes total;  // heights of the children alone
    ForEachLayoutChild(GetGameObject(), [&](RectTransform& child) {
        Child c{&child, {}, {}};
        ChildSizes(child, 0, canvasScale, c.width);
        ChildSizes(child, 1, canvasScale, c.height);
        total.min += c.height.min;
        total.preferred += c.height.preferred;
        total.flexible += c.height.flexible;
        _children.push_back(c);
    });
    const float gaps = _children.size() > 1 ? spacing * static_cast<float>(_children.size() - 1) : 0.0f;
    const float room = innerHeight - gaps;
    // Between min and preferred when squeezed; preferred plus a share of the rest when roomy.
    float shrink = 1.0f, extra = 0.0f;
    // With room 80, total minimum 60 and total preferred 100, shrink is 0.5, so a child between 20
    // and 40 gets 30. Below the total minimum it stays 0: children keep their minimum heights and
    // the stack overflows. Equal totals also give 0, avoiding a division by zero.
    if (room < total.preferred)
        shrink = total.preferred > total.min ? std::clamp((room - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                                             : 0.0f;
    else if (total.flexible > 0.0f)
        extra = room - total.preferred;
    // Spare room is split by weight: 50 extra over weights 1 and 3 adds 12.5 and 37.5.
    auto heightOf = [&](const LayoutSizes& h) {
        return h.min + (h.preferred - h.min) * shrink + (total.flexible > 0.0f ? extra * h.flexible / total.flexible : 0.0f);
    };
    float used = gaps;
    for (const Child& c : _children) used += heightOf(c.height);
    // Leftover room (nothing flexible) moves the stack by the vertical alignment.
    float y = padding.top + std::max(innerHeight - used, 0.0f) * (1.0f - align.y);

    for (const Child& c : _children) {
        const float height = heightOf(c.height);
        const LayoutSizes& w = c.width;
        float width = w.preferred;
        if (childControlWidth && w.flexible > 0.0f) width = std::max(innerWidth, w.min);
        // A controlled width is capped at the inner width but never drops below the minimum:
        // preferred 300 in 200 gives 200, or 250 if that is the minimum.
        if (childControlWidth) width = std::max(std::min(width, std::max(innerWidth, w.min)), w.min);
        const float x = padding.left + (innerWidth - width) * align.x;
        // Anchored to the top-left corner of the group, as a stack should be.
        RectTransform& child = *c.rect;
        const glm::vec2 pivot = child.Pivot();
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta({width, height});
        // Here y grows downwards from the top while the anchored position grows upwards, hence the
        // minus sign. The position is that of the pivot: y 10, height 40 and pivot 0.5 give -30.
        child.SetAnchoredPosition({x + width * pivot.x, -(y + height * (1.0f - pivot.y))});
        y += height + spacing;
    }
}

}  // namespace zorbin
