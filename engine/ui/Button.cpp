#include "engine/ui/Button.h"

namespace zorbin {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit(BaseEventData&) {
    Press();
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A submitted button flashes its pressed colour, as a tapped one would.
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine("FinishSubmit", FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await WaitForSecondsRealtime(Colors().fadeDuration);
    EvaluateAndTransition(false);
}

}  // namespace zorbin
