/*
 * Ties a toggle to the stored sound volume: Start shows the setting before it subscribes, and each
 * later flip writes either the default volume or 0.
 */
#include "game/ui/menus/SoundToggleController.h"

#include "engine/ui/Toggle.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void SoundToggleController::Start() {
    Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(LocalSettings::SoundVolume() > 0.0f);
    _changed = toggle->onValueChanged.Add(*this, [this](bool on) { ToggleValueHasChanged(on); });
}

void SoundToggleController::ToggleValueHasChanged(bool on) { LocalSettings::SetSoundVolume(on ? LocalSettings::kDefaultSoundVolume : 0.0f); }

}  // namespace zorbin
