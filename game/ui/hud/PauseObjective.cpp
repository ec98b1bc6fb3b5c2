/*
 * Switches the widgets of one objective row independently of each other, skipping a missing one,
 * so the caller decides which of them apply.
 */
#include "game/ui/hud/PauseObjective.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"

namespace zorbin {

void PauseObjective::Awake() {
    Check::Null(_checkmarkImage);
    Check::Null(_detailText);
    Check::Null(_lockImage);
}

void PauseObjective::SetCompleted(bool completed) {
    if (Image* i = _checkmarkImage.Get()) i->SetEnabled(completed);
}

// Empty text only disables the line, and its old words stay in the widget until the next non-empty
// call.
void PauseObjective::SetObjectiveText(const std::string& text) {
    Text* t = _detailText.Get();
    if (!t) return;
    t->SetEnabled(!text.empty());
    if (!text.empty()) t->SetText(text);
}

void PauseObjective::SetLocked(bool locked) {
    if (Image* i = _lockImage.Get()) i->SetEnabled(locked);
}

}  // namespace zorbin
