#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// Ends an attempt: shakes the camera, slows time along a curve and fades to black on real
// time, then reports completion one frame after the screen is black.
class DeathEffect final : public Component {
public:
    using Curve = std::function<float(float)>;

    void Present(float duration, bool changeTimeScale, std::function<void()> completion);

    // Alpha of the black overlay, 0..1 (drawn by the game scene's overlay).
    float OverlayAlpha() const { return _overlayAlpha; }
    bool OverlayActive() const { return _overlayActive; }

    // Curves over 0..1.
    Curve _overlayImageCurve = [](float t) { return t * t; };
    Curve _timeCurve = [](float t) { return 1.0f - 0.8f * t; };

private:
    Routine PresentRoutine(float duration, bool changeTimeScale, std::function<void()> completion);

    float _overlayAlpha = 0.0f;
    bool _overlayActive = false;
};

}  // namespace zorbin
