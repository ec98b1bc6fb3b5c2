/*
 * Adds pages to the ScrollController on the same object. Update derives the current page from the
 * scroll offset and measures the drag speed; OnEndDrag combines that speed with the swipe's
 * direction to pick a page. Moves are only requested here, as glide targets, and the controller
 * carries them out. The page width must not be 0, since offsets are divided by it.
 */
#include "game/ui/menus/ScrollPagination.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/menus/ScrollController.h"

namespace zorbin {

ScrollPagination::ScrollPagination(int numberOfPages, float pageWidth, float minDelta, float velocityTestMul)
    : _numberOfPages(numberOfPages), _pageWidth(pageWidth), _minDelta(minDelta), _velocityTestMul(velocityTestMul) {}

// std::round takes halves away from zero, so they are handled apart: 2.5 gives 2 x round(1.25) =
// 2, and 3.5 gives 2 x round(1.75) = 4.
float ScrollPagination::RoundHalfToEven(float x) {
    const float r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5f) return 2.0f * std::round(x / 2.0f);
    return r;
}

void ScrollPagination::Awake() { _scrollController = Handle<ScrollController>(GetComponent<ScrollController>()); }

void ScrollPagination::Setup(int numberOfPages, float pageWidth) {
    _numberOfPages = numberOfPages;
    _pageWidth = pageWidth;
}

void ScrollPagination::GlideToPage(int page) {
    if (ScrollController* c = _scrollController.Get())
        c->SetNormalizedTargetPosX(c->NormalizedHorizontalPosForPage(page, _pageWidth));
}

// Counts from the page the view is nearest to, not from the glide's target, so a second press
// before the halfway point aims at the same page.
void ScrollPagination::ScrollToNextPage() { GlideToPage(std::min(_currentPage + 1, _numberOfPages - 1)); }

void ScrollPagination::ScrollToPreviousPage() { GlideToPage(std::max(_currentPage - 1, 0)); }

void ScrollPagination::Update() {
    ScrollController* c = _scrollController.Get();
    if (!c) return;
    const float posX = c->PosX();
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // pages.
    const int page = std::clamp(static_cast<int>(RoundHalfToEven(posX / _pageWidth)), 0, std::max(_numberOfPages - 1, 0));
    if (page != _currentPage) {
        // Stored before the event, so handlers already see the new page.
        _currentPage = page;
        CurrentPageDidChangeEvent.Invoke(page);
    }
    const float dt = Time::UnscaledDeltaTime();
    if (_dragging) {
        // A frame without time (the game paused) gives no speed sample rather than infinity.
        if (dt > 0.0f) {
            const float sample = (posX - _prevPosX) / dt;
            // Follows a rising speed quickly and a falling one slowly: from 0, a sample of 1000
            // gives 900, and a following 0 still leaves 720.
            const float w = std::fabs(sample) > std::fabs(_velocityX) ? 0.9f : 0.2f;
            _velocityX += (sample - _velocityX) * w;
        }
    } else {
        _velocityX = 0.0f;
    }
    // Kept up to date outside drags too, so a drag's first sample spans a single frame.
    _prevPosX = posX;
}

void ScrollPagination::OnBeginDrag(PointerEventData& e) {
    _dragging = true;
    _beginDragPos = e.position;
}

void ScrollPagination::OnEndDrag(PointerEventData& e) {
    ScrollController* c = _scrollController.Get();
    // Cleared before the early return, so the drag ends even without a controller.
    _dragging = false;
    if (!c) return;
    const float d = e.position.x - _beginDragPos.x;
    const float w = _pageWidth;
    const float posX = c->PosX();
    const float q = posX / w;
    // A distance without sign; the direction comes from d.
    const float v = std::fabs(_velocityX) * _velocityTestMul;
    float target;
    if (d > _minDelta) {
        // Swipe right: the content follows the finger towards lower pages.
        const float k = std::ceil(q);
        // With w = 1000 and posX = 1700, k is 2 and 300 is already covered: v = 100 goes to page
        // 1, v = 800 exceeds a page and goes to 0.
        target = (w * k - posX) + v > w ? k - 2.0f : k - 1.0f;
    } else if (d < -_minDelta) {
        const float k = std::floor(q);
        target = (posX - w * k) + v > w ? k + 2.0f : k + 1.0f;
    } else {
        // Too short for a swipe: settles on the nearest page.
        target = RoundHalfToEven(q);
    }
    // A swipe past either end gives a target such as -1, which is brought back to the first or
    // last page.
    const int page = std::clamp(static_cast<int>(target), 0, std::max(_numberOfPages - 1, 0));
    c->SetNormalizedTargetPosX(c->NormalizedHorizontalPosForPage(page, w));
}

void ScrollPagination::OnMove(AxisEventData& e) {
    if (e.moveDir == MoveDirection::Right) ScrollToNextPage();
    if (e.moveDir == MoveDirection::Left) ScrollToPreviousPage();
}

void ScrollPagination::OnSubmit(BaseEventData&) {
    if (SubmitButtonRecognizedEvent.HasSubscribers()) SubmitButtonRecognizedEvent.Invoke(_currentPage);
}

}  // namespace zorbin
