#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class RectTransform;

// Opens two black bars from the middle of the screen as a level starts, then removes its
// object. A level that starts frozen loses the bars at once rather than keep them shut.
class StartEffect final : public Component {
public:
    void Update() override;

    // Authored references: the bar over the top half and the one over the bottom half.
    Handle<RectTransform> _top;
    Handle<RectTransform> _bottom;
    AnimationCurve _animationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float _duration = 1.0f;  // seconds of game time
    float _elapsedTime = 0.0f;
};

}  // namespace zorbin
