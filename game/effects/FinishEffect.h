#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// The finish-line sequence over `_duration` seconds of real time: a white flash, a time-scale
// curve, a camera zoom and spin and the finish object growing; then the completion.
class FinishEffect final : public Component {
public:
    using Curve = std::function<float(float)>;

    void Present(std::function<void()> completion);

    float OverlayAlpha() const { return _overlayAlpha; }
    bool OverlayActive() const { return _overlayActive; }

    float _duration = 2.0f;
    Curve _overlayImageCurve = [](float t) { return t < 0.1f ? 1.0f - t * 10.0f : (t > 0.7f ? (t - 0.7f) / 0.3f : 0.0f); };
    Curve _timeCurve = [](float t) { return t < 0.6f ? 0.2f + 0.8f * t : 1.0f; };
    Curve _cameraZoomCurve = [](float t) { return 1.0f - 0.35f * t; };
    Curve _rotationCurve = [](float t) { return t < 0.5f ? 0.0f : (t - 0.5f) * 2.0f; };
    Curve _levelFinishSizeCurve = [](float t) { return 1.0f + 3.0f * t; };

private:
    Routine PresentRoutine(std::function<void()> completion);

    float _overlayAlpha = 0.0f;
    bool _overlayActive = false;
};

}  // namespace zorbin
