/*
 * Loads the stored setting into the toggle, then writes the toggle's changes back to it.
 */
#include "game/ui/menus/FlipControlsToggleController.h"

#include "engine/ui/Toggle.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void FlipControlsToggleController::Start() {
    Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    // Set silently and before subscribing, so that loading the value does not store it again.
    toggle->SetIsOnWithoutNotify(LocalSettings::FlipControls());
    _changed = toggle->onValueChanged.Add(*this, [this](bool on) { ToggleValueHasChanged(on); });
}

void FlipControlsToggleController::ToggleValueHasChanged(bool on) { LocalSettings::SetFlipControls(on); }

}  // namespace zorbin
