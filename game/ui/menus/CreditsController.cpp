/*
 * Moves the credits by turning a target, either end of the text, into a gradual change of speed.
 * Update measures the text, gives way while the player or the scroll view's own motion moves it,
 * and otherwise advances the position. The pointer handlers compare the positions at press and
 * release to choose the next target.
 */
#include "game/ui/menus/CreditsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zorbin {

void CreditsController::Awake() {
    _scrollRect = Handle<ScrollRect>(GetGameObject().GetComponent<ScrollRect>());
    _rectTransform = Handle<RectTransform>(GetGameObject().GetComponent<RectTransform>());
    MeasureScrollHeight();
}

void CreditsController::OnEnable() {
    _velocity = 0.0f;
    _targetYPos = 0.0f;
    if (ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

// The content's height is known only once its text is laid out, so it is measured each frame.
void CreditsController::MeasureScrollHeight() {
    ScrollRect* scroll = _scrollRect.Get();
    RectTransform* view = _rectTransform.Get();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!view || !content) return;
    // Text shorter than the view gives 0, meaning there is nothing to scroll.
    _scrollHeight = std::max(content->Size().y - view->Size().y, 0.0f);
}

float CreditsController::Position() {
    ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->VerticalNormalizedPosition() * _scrollHeight : 0.0f;
}

void CreditsController::Update() {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    const float before = _scrollHeight;
    const float normalized = scroll->VerticalNormalizedPosition();
    MeasureScrollHeight();
    // A height that was at most 1 and has changed marks the first real layout; later changes don't
    // send the player back to the top.
    if (_scrollHeight != before && before <= 1.0f) {
        // The text has just been laid out: start again at its top.
        scroll->SetNormalizedPosition({0.0f, _scrollHeight <= 1.0f ? 0.0f : 1.0f});
        return;
    }
    // Dropping the speed here makes the automatic scrolling start again from rest.
    if (_pointerDown || std::abs(scroll->Velocity().y) >= kOwnMotionThreshold) {
        _velocity = 0.0f;
        return;
    }
    const float pos = normalized * _scrollHeight;
    if (pos >= _scrollHeight) _targetYPos = 0.0f;
    if (pos <= 0.0f) _targetYPos = _scrollHeight;
    const float dt = Time::DeltaTime();
    // The target is one of the two ends, so comparing it with the middle gives the direction. With
    // the default values the speed grows by 10 a second and reaches 40 after four seconds; a full
    // reversal takes eight.
    _velocity += _targetYPos > _scrollHeight / 2.0f ? dt * _elasticity : -dt * _elasticity;
    _velocity = std::clamp(_velocity, -_maxVelocity, _maxVelocity);
    // With height 1000, position 500, speed -40 and a step of 0.02 s, this sets 499.2 / 1000 =
    // 0.4992. A height of 1 or less skips the division.
    scroll->SetNormalizedPosition({0.0f, _scrollHeight <= 1.0f ? 0.0f : (pos + dt * _velocity) / _scrollHeight});
}

void CreditsController::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    _pointerDownYPos = Position();
}

void CreditsController::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    _targetYPos = Position() > _pointerDownYPos ? _scrollHeight : 0.0f;
}

}  // namespace zorbin
