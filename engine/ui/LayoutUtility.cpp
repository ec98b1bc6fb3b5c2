/*
 * Works out the sizes an element reports to layout along one axis. Content gives the starting
 * values, from the first enabled source in the order layout group, text, image with a sprite; an
 * enabled LayoutElement then replaces individual values. Role flags stand in for type checks, so
 * each static_cast relies on components being registered under the right role.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoles.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace zorbin {

bool LayoutUtility::IgnoresLayout(RectTransform& rect) {
    for (const auto& [c, roles] : rect.UIComponents())
        if (roles & kUIRoleLayoutElement) {
            // The first LayoutElement decides alone: if it is disabled, a later one is not
            // consulted.
            const auto* e = static_cast<const LayoutElement*>(c);
            return e->IsActiveAndEnabled() && e->ignoreLayout;
        }
    return false;
}

LayoutSizes LayoutUtility::GetSizes(RectTransform& rect, int axis, float canvasScale) {
    LayoutSizes s;
    VerticalLayoutGroup* group = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
    LayoutElement* e = nullptr;
    for (const auto& [c, roles] : rect.UIComponents()) {
        if ((roles & kUIRoleLayoutGroup) && !group) group = static_cast<VerticalLayoutGroup*>(c);
        if ((roles & kUIRoleText) && !text) text = static_cast<Text*>(c);
        if ((roles & kUIRoleImage) && !image) image = static_cast<Image*>(c);
        if ((roles & kUIRoleLayoutElement) && !e) e = static_cast<LayoutElement*>(c);
    }
    if (group && group->IsActiveAndEnabled()) {
        s = group->GetSizes(axis, canvasScale);
        s.fromContent = true;
    } else if (text && text->IsActiveAndEnabled()) {
        const float p = axis == 0 ? text->PreferredWidth(canvasScale) : text->PreferredHeight(canvasScale);
        s = {0.0f, p, 0.0f, true};
    } else if (image && image->IsActiveAndEnabled() && image->GetSprite()) {
        s = {0.0f, image->GetSprite()->size[axis], 0.0f, true};
    }
    if (e && e->IsActiveAndEnabled()) {
        const float mn = axis == 0 ? e->minWidth : e->minHeight;
        const float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero counts as a set value, so a preferred size of 0 hides the content's own size, while
        // -1 keeps it.
        if (mn >= 0.0f) s.min = mn;
        if (pr >= 0.0f) s.preferred = pr;
        if (fl >= 0.0f) s.flexible = fl;
        s.fromContent = s.fromContent || mn >= 0.0f || pr >= 0.0f || fl >= 0.0f;
    }
    // Applied after the overrides so preferred never ends below min: a text 80 wide with minWidth
    // 120 reports 120 for both.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace zorbin
