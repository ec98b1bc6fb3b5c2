/*
 * Shows the stored music volume as on or off and writes each flip back.
 */
#include "game/ui/menus/MusicToggleController.h"

#include "engine/ui/Toggle.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void MusicToggleController::Start() {
    Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    // Set silently, so a stored 0.3 is not replaced by the default.
    toggle->SetIsOnWithoutNotify(LocalSettings::MusicVolume() > 0.0f);
    _changed = toggle->onValueChanged.Add(*this, [this](bool on) { ToggleValueHasChanged(on); });
}

void MusicToggleController::ToggleValueHasChanged(bool on) { LocalSettings::SetMusicVolume(on ? LocalSettings::kDefaultMusicVolume : 0.0f); }

}  // namespace zorbin
