/*
 * Passes each change of the toggle to LocalSettings, from Start until OnDestroy resets the
 * subscription; if Start finds no toggle, nothing is subscribed.
 */
#include "game/services/ScreenRecordingToggleController.h"

#include "engine/ui/Toggle.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void ScreenRecordingToggleController::Start() {
    Toggle* toggle = _screenRecordingToggle.Get();
    if (!toggle) return;
    _token = toggle->onValueChanged.Add([](bool on) { LocalSettings::SetScreenRecording(on); });
    _listening = true;
}

void ScreenRecordingToggleController::OnDestroy() {
    if (Toggle* toggle = _screenRecordingToggle.Get(); toggle && _listening) _token.Reset();
    _listening = false;
}

}  // namespace zorbin
