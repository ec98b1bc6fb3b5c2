/*
 * Turns drags, arrow presses and setter calls into a clamped value, and shows it by moving the
 * anchors of a fill and a handle rectangle. Value changes go through Set, which clamps, stores,
 * redraws and then notifies if asked. UpdateDrag maps a pointer position to a fraction of the
 * range, while OnMove adds a step and leaves unused directions to Selectable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zorbin {

float Slider::Clamp(float v) const {
    // The range may be given with its ends swapped, but std::clamp needs the lower bound first.
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    // Comparing after the clamp keeps a drag beyond the end from raising repeated events. The
    // visuals still need updating: when the range goes from 0..1 to 0..2, a value of 1 stays but
    // its handle moves from 1.0 to 0.5.
    if (c == _value) {
        UpdateVisuals();
        return;
    }
    _value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A swapped one works, as both differences change sign: 4
    // in 10..0 gives -6 / -10 = 0.6.
    if (std::fabs(_max - _min) < 1e-12f) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * v); }

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool w) {
    _wholeNumbers = w;
    Set(_value, true);
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    _fill = Handle<RectTransform>(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle = Handle<RectTransform>(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        // Only the slider's own axis is changed; the anchors across it keep their values. At 0.3
        // the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        glm::vec2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        if (Reversed()) {
            mn[axis] = 1.0f - n;
            mx[axis] = 1.0f;
        } else {
            mn[axis] = 0.0f;
            mx[axis] = n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = _handle.Get()) {
        glm::vec2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        mn[axis] = mx[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateDrag(glm::vec2 screen) {
    // The area the handle (else the fill) moves in; the slider itself without either.
    RectTransform* area = nullptr;
    if (RectTransform* h = _handle.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = _fill.Get()) area = f->ParentRect();
    if (!area) area = RectTransform::Find(GetGameObject());
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float size = r.Size()[axis];
    if (size <= 0.0f) return;
    // With a minimum of -100 and a size of 200, a local position of 50 gives 150 / 200 = 0.75, or
    // 0.25 when reversed.
    float t = std::clamp((local[axis] - r.Min()[axis]) / size, 0.0f, 1.0f);
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class handles selection and the pressed state first; then the value jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    const float step = _wholeNumbers ? 1.0f : (_max - _min) * 0.1f;
    const bool horizontal = Axis() == 0;
    float sign = 0.0f;
    if (horizontal && e.moveDir == MoveDirection::Right) sign = 1.0f;
    if (horizontal && e.moveDir == MoveDirection::Left) sign = -1.0f;
    if (!horizontal && e.moveDir == MoveDirection::Up) sign = 1.0f;
    if (!horizontal && e.moveDir == MoveDirection::Down) sign = -1.0f;
    // Arrows across the slider's axis don't change the value, so they navigate to another control.
    if (sign == 0.0f) {
        Selectable::OnMove(e);
        return;
    }
    // Flipping the sign makes the handle follow the arrow: on a right-to-left slider, Right lowers
    // the value and the handle still moves right.
    SetValue(_value + (Reversed() ? -sign : sign) * step);
}

}  // namespace zorbin
