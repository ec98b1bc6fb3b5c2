#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace zorbin {

class ScrollController;

// Pages for a horizontal scroll view: reports the page nearest the current position, and
// turns drags, flings, arrow keys and buttons into page targets for the ScrollController on
// the same object.
class ScrollPagination final : public Component,
                               public IBeginDragHandler,
                               public IEndDragHandler,
                               public IMoveHandler,
                               public ISubmitHandler {
public:
    explicit ScrollPagination(int numberOfPages = 5, float pageWidth = 380.0f, float minDelta = 5.0f,
                              float velocityTestMul = 0.2f);

    void Setup(int numberOfPages, float pageWidth);
    int NumberOfPages() const { return _numberOfPages; }
    void SetNumberOfPages(int n) { _numberOfPages = n; }
    int CurrentPage() const { return _currentPage; }
    float VelocityX() const { return _velocityX; }

    void ScrollToNextPage();
    void ScrollToPreviousPage();

    Event<int> CurrentPageDidChangeEvent;
    Event<int> SubmitButtonRecognizedEvent;

    void Awake() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    // Rounds to the nearest integer, halves to the even one.
    static float RoundHalfToEven(float x);

private:
    void GlideToPage(int page);

    int _numberOfPages;
    float _pageWidth;        // units per page
    float _minDelta;         // finger travel below which a drag is no swipe
    float _velocityTestMul;  // weight of the fling speed when deciding to skip a page
    Handle<ScrollController> _scrollController;
    glm::vec2 _beginDragPos{0.0f};
    int _currentPage = -1;
    float _velocityX = 0.0f;
    float _prevPosX = 0.0f;
    bool _dragging = false;
};

}  // namespace zorbin
