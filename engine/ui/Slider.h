/*
 * Declares a control that holds a number in a range and displays it through two optional
 * rectangles. The setters of value and range lead to the private Set, where clamping and
 * notification happen. Axis and Reversed reduce the four directions to a coordinate index and a
 * flip, which drawing, dragging and arrow keys share.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace zorbin {

class RectTransform;

// A value in [min, max] set by dragging along the slider (or the arrows while selected),
// shown by a fill rectangle stretched to the value and a handle placed at it.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Names the way in which the value grows from min to max.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool w);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    // Raised after the value is stored and the visuals are updated, and only when the clamped
    // value differs from the old one. SetValueWithoutNotify doesn't raise it.
    Event<float> onValueChanged;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(glm::vec2 screen);
    // Used to index a glm::vec2: 0 is x, 1 is y.
    int Axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    // Either handle may be empty; UpdateVisuals skips it, and UpdateDrag falls back to the
    // slider's own rectangle when neither supplies an area.
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
};

}  // namespace zorbin
