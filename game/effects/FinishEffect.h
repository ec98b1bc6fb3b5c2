#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class GameObject;
class Image;

// The finish-line sequence over `_duration` seconds of real time: a white flash, a time-scale
// curve, a camera zoom and spin and the finish object growing; then the completion, with the
// screen left white for the level-complete screen to take over.
class FinishEffect final : public Component {
public:
    void Present(std::function<void()> completion);

    float OverlayAlpha() const { return _overlayAlpha; }
    bool OverlayActive() const;

    // Authored references: a full-screen image on its own canvas above everything, inactive
    // until Present.
    Handle<Image> _overlayImage;
    Handle<GameObject> _overlayCanvasGO;

    float _duration = 2.0f;
    // Where the camera closes in, from the zorbin: in front of and a little above it, far enough
    // that the zorbin stays a figure in the frame and the near plane stays out of the blocks.
    glm::vec3 _closeUpOffset{-0.3f, 0.35f, -4.2f};
    // The nearest the camera comes to the play plane: the blocks' front faces and lips lie within
    // this distance of it.
    static constexpr float kMinCameraDistance = 2.0f;
    // Over 0..1. A flash as the line is crossed, clear while the camera turns, white at the end.
    AnimationCurve _overlayImageCurve{
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.12f, 0.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    // Deep slow motion at the line, back to full speed before the screen whitens.
    AnimationCurve _timeCurve{
        {{0.0f, 0.12f, 0.0f, 0.0f}, {0.45f, 0.3f, 0.8f, 0.8f}, {0.8f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    // Factor on the camera's view: it closes in on the zorbin.
    AnimationCurve _cameraZoomCurve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.65f);
    // Turns about the view axis: still at first, then a quarter turn speeding up into the white
    // (half a turn put the level upside down before the white covered it).
    AnimationCurve _rotationCurve{{{0.0f, 0.0f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.8f, 0.8f}}};
    // The finish line swells a little; four times its size it filled the close-up with its
    // checker.
    AnimationCurve _levelFinishSizeCurve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 1.3f);

private:
    Routine PresentRoutine(std::function<void()> completion);
    void SetOverlayAlpha(float alpha);

    float _overlayAlpha = 0.0f;
    bool _overlayActive = false;
};

}  // namespace zorbin
