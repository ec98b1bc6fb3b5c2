/*
 * Maps the graphics quality to a two-state switch and back: levels below 2 read as on, and
 * flipping the switch stores 1 or 2.
 */
#include "game/ui/menus/BatterySaverToggleController.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/LocalSettings.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

void BatterySaverToggleController::Start() {
    _title = LocalizationManager::LocalizedString("SettingsBatterySaveModeTitle");
    _onText = LocalizationManager::LocalizedString("SettingsBatterySaveModeOn");
    _offText = LocalizationManager::LocalizedString("SettingsBatterySaveModeOff");
    Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    const bool on = LocalSettings::GraphicsQuality() < 2;
    // Set without notifying, because merely opening the screen must not write the setting: a
    // stored quality of 0 shows as on and would otherwise become 1.
    toggle->SetIsOnWithoutNotify(on);
    RefreshLabel(on);
    _changed = toggle->onValueChanged.Add(*this, [this](bool v) { ToggleValueHasChanged(v); });
}

void BatterySaverToggleController::ToggleValueHasChanged(bool on) {
    LocalSettings::SetGraphicsQuality(on ? 1 : 2);
    RefreshLabel(on);
}

void BatterySaverToggleController::RefreshLabel(bool on) {
    if (Text* text = _text.Get()) text->SetText(_title + " - " + (on ? _onText : _offText));
}

}  // namespace zorbin
