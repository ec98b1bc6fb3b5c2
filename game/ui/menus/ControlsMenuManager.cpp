/*
 * Shows the bindings of each action and lets the player replace them. Choosing a field starts a
 * wait, and Update then looks for the answer frame by frame, stores it in ControlBindings and
 * redraws the rows. _waitingRow holds the state: -1 means no wait, otherwise it is the row, which
 * is also the action's number. Waits end through EndWait, which gives the arrow keys back to menu
 * navigation.
 */
#include "game/localization/LocalizationManager.h"
#include "game/ui/menus/ControlsMenuManager.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameScenesManager.h"

namespace zorbin {

namespace {

// Rows follow the order of the action enum, so callers must pass a row from 0 to kRows - 1.
ControlBindings::ActionEnum ActionAt(int row) { return static_cast<ControlBindings::ActionEnum>(row); }

// Puts " / " between names, so two items read "A / B"; an empty list gives "-" so that the field
// isn't blank.
template <typename T, typename F>
std::string Joined(const std::vector<T>& items, F name) {
    std::string out;
    for (const T& item : items) out += (out.empty() ? "" : " / ") + name(item);
    return out.empty() ? "-" : out;
}

}  // namespace

void ControlsMenuManager::Start() {
    // Records the buttons already held when the screen opens, so that they don't count as new
    // presses in the first Update.
    for (int b = 0; b < kGamepadButtonCount; ++b) _padHeld[static_cast<size_t>(b)] = Input::GetGamepadButton(static_cast<GamepadButton>(b));
    Refresh();
}

void ControlsMenuManager::KeyButtonPressed(int row) { Wait(row, false); }
void ControlsMenuManager::PadButtonPressed(int row) { Wait(row, true); }

void ControlsMenuManager::RestoreDefaultsButtonPressed() {
    EndWait();
    ControlBindings::RestoreDefaults();
    Refresh();
}

void ControlsMenuManager::BackButtonPressed() {
    if (_leaving) return;
    _leaving = true;
    EndWait();
    GameScenesManager::TransitionToScene(GameScenesManager::kSettingsSceneName, 0.4f);
}

// Calling this during a wait simply moves the wait to the new field. Rows out of range are
// ignored, as is any choice made once the screen is leaving.
void ControlsMenuManager::Wait(int row, bool pad) {
    if (row < 0 || row >= kRows || _leaving) return;
    _waitingRow = row;
    _waitingForPad = pad;
    // The key or click that chose the field is not the answer.
    _waitStartFrame = Time::FrameCount();
    // Arrows and Enter are answers now, not moves between fields.
    if (EventSystem* events = _eventSystem.Get()) events->SetSendNavigationEvents(false);
    if (_prompt) {
        std::string text = LocalizationManager::LocalizedString(pad ? "ControlsPressPad" : "ControlsPressKey");
        const std::string& action =
            LocalizationManager::LocalizedString("ControlsAction", ControlBindings::ActionName(ActionAt(row)));
        // The action's name replaces the three characters "{0}"; a translation without that mark
        // is shown unchanged.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, action);
        _prompt->SetText(text);
    }
}

void ControlsMenuManager::EndWait() {
    _waitingRow = -1;
    if (EventSystem* events = _eventSystem.Get()) events->SetSendNavigationEvents(true);
    if (_prompt) _prompt->SetText(LocalizationManager::LocalizedString("ControlsPrompt"));
}

// Finds a press by comparing each button with its state at the previous call. If several go down
// together the lowest number wins, but the loop still runs to the end so that every held state is
// up to date.
bool ControlsMenuManager::PadButtonWentDown(GamepadButton& button) {
    bool found = false;
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        const bool held = Input::GetGamepadButton(static_cast<GamepadButton>(b));
        if (held && !_padHeld[static_cast<size_t>(b)] && !found) {
            button = static_cast<GamepadButton>(b);
            found = true;
        }
        _padHeld[static_cast<size_t>(b)] = held;
    }
    return found;
}

void ControlsMenuManager::Update() {
    GamepadButton pad = GamepadButton::A;
    // Polled before any early return, even outside a wait; otherwise a button pressed earlier and
    // still held would look new when a wait begins.
    const bool padDown = PadButtonWentDown(pad);
    if (!IsWaiting()) {
        if (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("Cancel")) BackButtonPressed();
        return;
    }
    if (Time::FrameCount() == _waitStartFrame) return;
    // Escape is tested before the answer is read, so it cancels both kinds of wait and can't be
    // bound here.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndWait();
        return;
    }
    const ControlBindings::ActionEnum action = ActionAt(_waitingRow);
    if (_waitingForPad) {
        if (!padDown) return;
        ControlBindings::SetPadButton(action, pad);
    } else {
        // The scan starts at 1, so key code 0 is never taken as an answer, and the lowest code
        // wins when several keys go down in one frame.
        int key = 1;
        while (key < kKeyCodeCount && !Input::GetKeyDown(static_cast<KeyCode>(key))) ++key;
        if (key >= kKeyCodeCount) return;
        ControlBindings::SetKey(action, static_cast<KeyCode>(key));
    }
    EndWait();
    Refresh();
}

void ControlsMenuManager::Refresh() {
    for (int row = 0; row < kRows; ++row) {
        const auto action = ActionAt(row);
        if (Text* t = _keyTexts[static_cast<size_t>(row)])
            t->SetText(Joined(ControlBindings::Keys(action), [](KeyCode k) { return ControlBindings::KeyName(k); }));
        if (Text* t = _padTexts[static_cast<size_t>(row)])
            t->SetText(Joined(ControlBindings::PadButtons(action), [](GamepadButton b) { return ControlBindings::PadButtonName(b); }));
    }
}

}  // namespace zorbin
