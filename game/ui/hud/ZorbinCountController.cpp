/*
 * Keeps the count and its text in step, while the change animation is a separate call, so new
 * values can be set silently.
 */
#include "game/ui/hud/ZorbinCountController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"

namespace zorbin {

void ZorbinCountController::Awake() {
    Check::Null(_animator);
    Check::Null(_countText);
}

void ZorbinCountController::SetCount(int count) {
    _count = count;
    // The number is stored even without a text, so Count() stays right.
    if (Text* t = _countText.Get()) t->SetText(std::to_string(count));
}

void ZorbinCountController::ShowCountChange() {
    if (Animator* a = _animator.Get()) a->SetTrigger(kShowCountChangeTrigger);
}

void ZorbinCountController::ButtonPressed() {
    if (ButtonPressedEvent.HasSubscribers()) ButtonPressedEvent.Invoke();
}

}  // namespace zorbin
