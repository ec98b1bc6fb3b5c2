#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace zorbin {

class ScrollRect;

// Drives a horizontal scroll view by normalized position (0 the start of the content, 1 its
// end): converts pages to positions, glides towards a target each frame, and runs timed
// eased scrolls with a completion. The glide waits while a finger drags the view.
class ScrollController final : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    // The scroll view defaults to the one on the same object.
    explicit ScrollController(ScrollRect* scrollRect = nullptr, float movingSmoothParam = 8.0f);

    // Width of the view (the controller's own rectangle); 0 without one.
    float Width() const;
    // The scroll offset in units: (content width - view width) x normalized x.
    float PosX() const;
    float NormalizedTargetPosX() const { return _normalizedTargetPosX; }
    // Sets the glide target and switches the glide on.
    void SetNormalizedTargetPosX(float x);

    // 0 when the content is no wider than the view.
    float NormalizedHorizontalPosForPage(int pageNum, float pageWidth) const;
    void SetNormalizedPosition(glm::vec2 pos);
    // Switches the glide off and replaces any running eased scroll (which then never calls
    // its completion) by a new one of `duration` seconds of real time.
    void ScrollToNormalizedPosition(glm::vec2 pos, float duration, std::function<void()> completion);

    bool Dragging() const { return _dragging; }
    bool MovingToTarget() const { return _movingToTarget; }
    ScrollRect* GetScrollRect() const { return _scrollRect.Get(); }

    void Awake() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // The ease-in-out cubic value at `elapsed` of a move from `start` by `change`.
    static glm::vec2 EaseInOutCubic(float elapsed, glm::vec2 start, glm::vec2 change, float duration);

private:
    Routine EasedScroll(glm::vec2 pos, float duration, std::function<void()> completion);
    float ContentWidth() const;

    Handle<ScrollRect> _scrollRect;
    float _movingSmoothParam;  // per second
    float _normalizedTargetPosX = 0.0f;
    bool _dragging = false;
    bool _movingToTarget = false;
};

}  // namespace zorbin
