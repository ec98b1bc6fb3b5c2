/*
 * Moves two bar anchors apart along a curve, then destroys its own object.
 */
#include "game/effects/StartEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace zorbin {

void StartEffect::Update() {
    const float t = _duration > 0.0f ? _elapsedTime / _duration : 1.0f;
    const float k = _animationCurve.Evaluate(t);
    // At k = 0 both bars meet at 0.5; at k = 0.5 the gap runs from 0.25 to 0.75.
    if (RectTransform* top = _top.Get()) top->SetAnchorMin({0.0f, 0.5f + 0.5f * k});
    if (RectTransform* bottom = _bottom.Get()) bottom->SetAnchorMax({1.0f, 0.5f - 0.5f * k});
    const float dt = Time::DeltaTime();
    _elapsedTime += dt;
    if (_elapsedTime >= _duration || dt == 0.0f) Destroy(&GetGameObject());
}

}  // namespace zorbin
