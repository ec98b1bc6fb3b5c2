/*
 * Keeps two placements for each registered element and applies the set that matches the screen.
 * Registering applies at once, and Update compares the orientation with _applied, so layout work
 * is done only when the screen turns.
 */
#include "game/ui/menus/OrientationLayout.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/menus/MenuCanvasScaler.h"

namespace zorbin {

void OrientationLayout::Add(RectTransform& element, const Placement& landscape, const Placement& portrait) {
    _entries.push_back({Handle<RectTransform>(&element), landscape, portrait});
    _applied = -1;
    // Places the new element right away; earlier entries are placed again too.
    Apply(MenuCanvasScaler::ScreenIsPortrait());
}

void OrientationLayout::AddAlignment(Text& text, TextAnchor landscape, TextAnchor portrait) {
    _texts.push_back({Handle<Text>(&text), landscape, portrait});
    _applied = -1;
    Apply(MenuCanvasScaler::ScreenIsPortrait());
}

void OrientationLayout::Start() { Apply(MenuCanvasScaler::ScreenIsPortrait()); }

void OrientationLayout::Update() {
    const bool portrait = MenuCanvasScaler::ScreenIsPortrait();
    if (static_cast<int>(portrait) != _applied) Apply(portrait);
}

void OrientationLayout::Apply(bool portrait) {
    _applied = portrait ? 1 : 0;
    for (const Entry& e : _entries) {
        RectTransform* r = e.element.Get();
        // An element that is gone is skipped, while its entry stays in the list.
        if (!r) continue;
        const Placement& p = portrait ? e.portrait : e.landscape;
        // Both anchors are the same point, so the size delta below is the element's full size.
        r->SetAnchors(p.anchor, p.anchor);
        r->SetPivot(p.pivot);
        r->SetAnchoredPosition(p.position);
        r->SetSizeDelta(p.size);
    }
    for (const TextEntry& e : _texts)
        if (Text* t = e.text.Get()) t->SetAlignment(portrait ? e.portrait : e.landscape);
}

}  // namespace zorbin
