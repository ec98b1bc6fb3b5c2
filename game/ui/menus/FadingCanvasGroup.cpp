/*
 * Moves the group's alpha each frame by a share of the distance left to the target.
 */
#include "game/ui/menus/FadingCanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace zorbin {

FadingCanvasGroup::FadingCanvasGroup(CanvasGroup* canvasGroup, float smooth) : _canvasGroup(canvasGroup), _smooth(smooth) {}

void FadingCanvasGroup::Awake() {
    if (!_canvasGroup) _canvasGroup = Handle<CanvasGroup>(GetComponent<CanvasGroup>());
}

void FadingCanvasGroup::Update() {
    CanvasGroup* g = _canvasGroup.Get();
    if (!g) return;
    const float a = g->Alpha();
    // The easing only approaches its target, so a fade-out is cut to 0 below 0.01.
    if (_alpha == 0.0f && a < 0.01f) {
        g->SetAlpha(0.0f);
        return;
    }
    // With _smooth at 4, a 0.5 s frame gives 2; the clamp to 1 prevents overshooting.
    g->SetAlpha(a + (_alpha - a) * std::clamp(Time::DeltaTime() * _smooth, 0.0f, 1.0f));
}

}  // namespace zorbin
