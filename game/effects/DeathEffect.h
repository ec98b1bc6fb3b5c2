#pragma once

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class GameObject;
class Image;

// Ends an attempt: shakes the camera, slows time along a curve and fades to black on real
// time, then reports completion one frame after the screen is black. The overlay stays
// black: the scene that follows replaces this one.
class DeathEffect final : public Component {
public:
    void Present(float duration, bool changeTimeScale, std::function<void()> completion);

    // Alpha of the black overlay, 0..1.
    float OverlayAlpha() const { return _overlayAlpha; }
    bool OverlayActive() const;

    // Authored references: a full-screen image on its own canvas above everything, inactive
    // until the first Present.
    Handle<Image> _overlayImage;
    Handle<GameObject> _overlayCanvasGO;

    // Over 0..1: the overlay's alpha, and the game's time scale (a quick drop into slow motion).
    AnimationCurve _overlayImageCurve{{{0.0f, 0.0f, 0.0f, 0.2f}, {0.5f, 0.3f, 1.2f, 1.2f}, {1.0f, 1.0f, 2.0f, 0.0f}}};
    AnimationCurve _timeCurve{{{0.0f, 1.0f, 0.0f, -6.0f}, {0.15f, 0.3f, -1.5f, -0.2f}, {1.0f, 0.15f, -0.1f, 0.0f}}};

private:
    Routine PresentRoutine(float duration, bool changeTimeScale, std::function<void()> completion);
    void SetOverlayAlpha(float alpha);

    float _overlayAlpha = 0.0f;
    bool _overlayActive = false;
};

}  // namespace zorbin
