/*
 * Fetches hint texts from the localization manager and names the inputs bound to an action.
 */
#include "game/tutorial/TutorialTexts.h"

#include "game/localization/LocalizationManager.h"

namespace zorbin {

std::string TutorialTexts::Localized(const std::string& key) { return LocalizationManager::LocalizedString(key); }

std::string TutorialTexts::Keys(ControlBindings::ActionEnum action) {
    using A = ControlBindings::ActionEnum;
    if (ControlBindings::IsDefault(action)) return Localized(action == A::Switch ? kSwitchKeys : kJumpKeys);
    std::string out;
    auto add = [&out](const std::string& name) { out += (out.empty() ? "" : " / ") + name; };
    // Keys come before pad buttons: W, A and a button named X give "W / A / X"; no bindings give
    // an empty string.
    for (KeyCode k : ControlBindings::Keys(action)) add(ControlBindings::KeyName(k));
    for (GamepadButton b : ControlBindings::PadButtons(action)) add(ControlBindings::PadButtonName(b));
    return out;
}

}  // namespace zorbin
