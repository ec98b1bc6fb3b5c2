#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class RectTransform;

// A scroll view: the content rectangle moves inside the viewport (usually a child with a
// RectMask2D) with the finger, keeps gliding with inertia after a fling, and springs back
// when pulled past its ends (Elastic) or stops at them (Clamped). Its normalized position is
// 0 at the start of the content (left / bottom) and 1 at the end. Moves run on real time.
// The mouse wheel scrolls the nearest scroll view under the mouse pointer.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* c) { _content = Handle<RectTransform>(c); }
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { _viewport = Handle<RectTransform>(v); }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // seconds the spring takes to bring the content back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding
    float scrollSensitivity = 1.0f;   // units per wheel step

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool Dragging() const { return _dragging; }

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // In viewport-local units.
    Rect ViewBounds();
    Rect ContentBounds();

    Event<glm::vec2> onValueChanged;

    // Hands the frame's wheel movement to OnScroll when this view is the nearest scroll
    // handler under the mouse pointer and interface input is on.
    void Update() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnDisable() override;

private:
    void SetNormalizedPosition(float value, int axis);
    glm::vec2 CalculateOffset(glm::vec2 delta);
    void SetContentAnchoredPosition(glm::vec2 p);
    bool Enabled(int axis) const { return axis == 0 ? horizontal : vertical; }

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStartLocal{0.0f};
    glm::vec2 _contentStartPosition{0.0f};
    glm::vec2 _prevPosition{0.0f};
    Rect _prevView, _prevContent;
    bool _hasPrev = false;
};

}  // namespace zorbin
