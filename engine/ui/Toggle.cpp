/*
 * Clicks, Submit and both public setters all end in Set, which ignores an unchanged value and
 * updates the mark before raising the event, so listeners already read the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace zorbin {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetMarkGraphic(Graphic* g) {
    _graphic = Handle<Graphic>(g);
    PlayEffect(true);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    // Without a mark, only the stored state and the event change.
    if (Graphic* g = _graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace zorbin
