/*
 * Moves a scroll view in two ways that exclude each other: a glide that Update advances towards a
 * target, and a timed coroutine. _movingToTarget decides between them: starting a timed scroll
 * clears it, and setting a target makes a running timed scroll end early. Positions are fractions
 * of the span by which the content exceeds the view.
 */
#include "game/ui/menus/ScrollController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zorbin {

ScrollController::ScrollController(ScrollRect* scrollRect, float movingSmoothParam)
    : _scrollRect(scrollRect), _movingSmoothParam(movingSmoothParam) {}

void ScrollController::Awake() {
    // A view passed to the constructor takes precedence.
    if (!_scrollRect) _scrollRect = Handle<ScrollRect>(GetComponent<ScrollRect>());
}

float ScrollController::Width() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->GetRect().width : 0.0f;
}

float ScrollController::ContentWidth() const {
    const ScrollRect* s = _scrollRect.Get();
    const RectTransform* content = s ? s->Content() : nullptr;
    return content ? content->GetRect().width : 0.0f;
}

float ScrollController::PosX() const {
    ScrollRect* s = _scrollRect.Get();
    if (!s) return 0.0f;
    return (ContentWidth() - Width()) * s->NormalizedPosition().x;
}

void ScrollController::SetNormalizedTargetPosX(float x) {
    _normalizedTargetPosX = x;
    _movingToTarget = true;
}

// With content 3000 wide, a view of 1000 and pages of 1000, the span is 2000 and page 1 lies at
// 0.5.
float ScrollController::NormalizedHorizontalPosForPage(int pageNum, float pageWidth) const {
    const float span = ContentWidth() - Width();
    if (span <= 0.0f) return 0.0f;
    return static_cast<float>(pageNum) * pageWidth / span;
}

void ScrollController::SetNormalizedPosition(glm::vec2 pos) {
    if (ScrollRect* s = _scrollRect.Get()) s->SetNormalizedPosition(pos);
}

void ScrollController::ScrollToNormalizedPosition(glm::vec2 pos, float duration, std::function<void()> completion) {
    // Cleared before the coroutine starts, which would otherwise take the old glide for a new one
    // and stop.
    _movingToTarget = false;
    StopAllCoroutines();
    StartCoroutine(EasedScroll(pos, duration, std::move(completion)));
}

void ScrollController::OnBeginDrag(PointerEventData&) { _dragging = true; }
void ScrollController::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollController::Update() {
    ScrollRect* s = _scrollRect.Get();
    if (!s || !_movingToTarget || _dragging) return;
    // The step is a share of the remaining distance. At 8 per second a 0.25 s frame would give 2
    // and overshoot, so it is capped at 1. The glide stays on after arriving, holding the view at
    // the target.
    const float f = std::clamp(Time::UnscaledDeltaTime() * _movingSmoothParam, 0.0f, 1.0f);
    glm::vec2 n = s->NormalizedPosition();
    n.x += (_normalizedTargetPosX - n.x) * f;
    n.y += (0.0f - n.y) * f;
    s->SetNormalizedPosition(n);
}

// Each half of the duration covers half of the change: a quarter of the way through, t is 0.5 and
// the move has covered 0.0625 of it. The halves meet at t = 1.
glm::vec2 ScrollController::EaseInOutCubic(float elapsed, glm::vec2 start, glm::vec2 c, float duration) {
    float t = elapsed / (duration / 2.0f);
    if (t < 1.0f) return start + c / 2.0f * t * t * t;
    t -= 2.0f;
    return start + c / 2.0f * (t * t * t + 2.0f);
}

Routine ScrollController::EasedScroll(glm::vec2 pos, float duration, std::function<void()> completion) {
    ScrollRect* s = _scrollRect.Get();
    const glm::vec2 start = s ? s->NormalizedPosition() : glm::vec2(0.0f);
    const glm::vec2 c = pos - start;
    // A squared length, so moves shorter than about 0.003 complete at once without touching the
    // view.
    if (glm::dot(c, c) < 1e-5f) {
        if (completion) completion();
        co_return;
    }
    float elapsed = 0.0f;
    while (true) {
        // Tested before easing, so a duration of 0 jumps straight to the end without dividing by
        // it, and the last position is exact.
        if (elapsed >= duration) {
            SetNormalizedPosition(pos);
            if (completion) completion();
            co_return;
        }
        if (_movingToTarget) {  // someone set a glide target: stop where it stands
            if (completion) completion();
            co_return;
        }
        SetNormalizedPosition(EaseInOutCubic(elapsed, start, c, duration));
        elapsed += Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
    }
}

}  // namespace zorbin
