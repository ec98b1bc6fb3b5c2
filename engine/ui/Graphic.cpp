/*
 * Evaluates a graphic's tint from two separate fades, one read for red, green and blue and the
 * other for alpha. No per-frame update runs: a query computes the value from the fade's start time
 * and the clock. Starting a fade samples the current tint first, so one that interrupts another
 * carries on without a jump.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshWriter.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

namespace {
double Now(bool realTime) { return realTime ? Time::UnscaledTime() : Time::GetTime(); }
}  // namespace

Graphic::Graphic() { UIRoles::Add(this, kUIRoleGraphic); }
Graphic::~Graphic() { UIRoles::Remove(this); }

RectTransform& Graphic::GetRectTransform() const {
    if (!_rect) _rect = &RectTransform::Of(GetGameObject());
    return *_rect;
}

Color Graphic::Fade::Value() const {
    // Covers instant changes and graphics never faded, and keeps the division below away from
    // zero.
    if (duration <= 0.0f) return to;
    const float t = static_cast<float>((Now(realTime) - start) / duration);
    return Color::Lerp(from, to, t);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    const Color now = CurrentTint();
    _rgbFade = Fade{now, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
    // Without useAlpha, a running alpha fade keeps its own target and timing.
    if (useAlpha) _alphaFade = Fade{now, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    const Color now = CurrentTint();
    Color target = now;
    target.a = alpha;
    _alphaFade = Fade{now, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

Color Graphic::CurrentTint() const {
    Color c = _rgbFade.Value();
    c.a = _alphaFade.Value().a;
    return c;
}

Color Graphic::TargetTint() const {
    Color c = _rgbFade.to;
    c.a = _alphaFade.to.a;
    return c;
}

void Graphic::PopulateMesh(UIMeshWriter& writer) {
    const Rect r = GetRectTransform().GetRect();
    writer.SetTexture(nullptr, false);
    writer.Rectangle(r.Min(), r.Max(), {0, 0, 1, 1}, _color);
}

}  // namespace zorbin
