/*
 * Works out which keys and pad buttons drive each game action and writes them into the input's
 * named buttons. Only explicit choices are stored; the lists are computed afresh from these and
 * the default table whenever they are asked for. Keys and pad buttons share the same two
 * templates, which are told by a store-key function and a member pointer which kind they handle. A
 * change is stored first and then applied, because applying reads the store again.
 */
#include "game/data/ControlBindings.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/PreferenceStore.h"

namespace zorbin {

namespace {

using Action = ControlBindings::ActionEnum;

// The name is both the label and the end of the store key, so changing it loses the player's
// stored choice. The button is the name the input knows the action by.
struct Defaults {
    const char* name;
    const char* button;
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> pads;
};

const Defaults& DefaultsOf(Action a) {
    using K = KeyCode;
    using P = GamepadButton;
    // The rows must stay in the order of ActionEnum, since the action's value is the index.
    static const std::array<Defaults, ControlBindings::kActionCount> table = {{
        {"Jump", "Jump", {K::Space}, {P::A}},
        {"Switch", "Switch", {K::LeftShift, K::RightShift, K::X}, {P::X}},
        {"Pause", "Pause", {K::P}, {P::Start}},
        {"Back", "Cancel", {K::Escape}, {P::B, P::Back}},
    }};
    return table[static_cast<size_t>(a)];
}

// Jump is stored under "ControlKeyJump" for its key and "ControlPadJump" for its pad button.
std::string KeyKey(Action a) { return std::string("ControlKey") + DefaultsOf(a).name; }
std::string PadKey(Action a) { return std::string("ControlPad") + DefaultsOf(a).name; }

PreferenceStore& Store() { return PreferenceStore::Shared(); }

constexpr Action kActions[] = {Action::Jump, Action::Switch, Action::Pause, Action::Back};

// One list of choices for keys or for pad buttons: stored single choices, else the defaults
// less whatever another action chose.
template <typename T>
std::vector<T> Current(Action a, std::string (*storeKey)(Action), const std::vector<T> Defaults::*defaults) {
    // A stored choice replaces the whole default list and is not checked against the other
    // actions; Choose keeps them apart when it stores.
    if (Store().HasKey(storeKey(a))) return {static_cast<T>(Store().GetInt(storeKey(a)))};
    std::vector<T> out = DefaultsOf(a).*defaults;
    for (Action other : kActions) {
        if (other == a || !Store().HasKey(storeKey(other))) continue;
        const T taken = static_cast<T>(Store().GetInt(storeKey(other)));
        // If Jump has taken X, Switch keeps only the two shift keys. The list can end up empty
        // when the other actions have taken everything in it.
        out.erase(std::remove(out.begin(), out.end(), taken), out.end());
    }
    return out;
}

template <typename T>
void Choose(Action a, T value, std::string (*storeKey)(Action), const std::vector<T> Defaults::*defaults) {
    // Must be read before anything is stored, because each list depends on the choices of all the
    // actions.
    const std::vector<T> before = Current(a, storeKey, defaults);
    // An action left with nothing but the chosen one takes this action's former choice.
    for (Action other : kActions) {
        if (other == a) continue;
        const std::vector<T> theirs = Current(other, storeKey, defaults);
        // Moving Jump from Space to P finds Pause with P alone, so Pause is stored with Space. An
        // action with several defaults needs nothing stored here: it loses the key once the choice
        // below is saved. Choosing the first current key again swaps nothing.
        if (theirs.size() == 1 && theirs.front() == value && !before.empty() && before.front() != value)
            Store().SetInt(storeKey(other), static_cast<std::int32_t>(before.front()));
    }
    Store().SetInt(storeKey(a), static_cast<std::int32_t>(value));
    ControlBindings::Apply();
}

}  // namespace

const char* ControlBindings::ActionName(ActionEnum action) { return DefaultsOf(action).name; }
const char* ControlBindings::ButtonName(ActionEnum action) { return DefaultsOf(action).button; }

std::vector<KeyCode> ControlBindings::Keys(ActionEnum action) { return Current(action, KeyKey, &Defaults::keys); }

std::vector<GamepadButton> ControlBindings::PadButtons(ActionEnum action) {
    return Current(action, PadKey, &Defaults::pads);
}

// Compares the lists in effect, not the store. Switch stops being default when another action
// takes X, while Jump with Space stored as its choice still counts as default.
bool ControlBindings::IsDefault(ActionEnum action) {
    return Keys(action) == DefaultsOf(action).keys && PadButtons(action) == DefaultsOf(action).pads;
}

void ControlBindings::SetKey(ActionEnum action, KeyCode key) { Choose(action, key, KeyKey, &Defaults::keys); }

void ControlBindings::SetPadButton(ActionEnum action, GamepadButton button) {
    Choose(action, button, PadKey, &Defaults::pads);
}

// Both kinds are cleared for every action before applying, as one remaining choice would still
// take keys from the others' defaults.
void ControlBindings::RestoreDefaults() {
    for (Action a : kActions) {
        Store().DeleteKey(KeyKey(a));
        Store().DeleteKey(PadKey(a));
    }
    Apply();
}

void ControlBindings::ApplyTo(InputBindings& bindings) {
    for (Action a : kActions) {
        auto it = std::find_if(bindings.buttons.begin(), bindings.buttons.end(),
                               [&](const ButtonBinding& b) { return b.name == ButtonName(a); });
        // A button the input does not have yet is added. The iterator has to be taken from insert,
        // because the old one is no longer valid after the list grows.
        if (it == bindings.buttons.end()) it = bindings.buttons.insert(bindings.buttons.end(), {ButtonName(a), {}, {}});
        // Assigning the list drops what an earlier call wrote, so repeated calls do not pile up
        // keys. Buttons outside the four actions are left alone.
        it->keys = Keys(a);
        // The system's back key (Android) always goes back, whatever key the player chose.
        if (a == Action::Back) it->keys.push_back(KeyCode::Back);
        it->padButtons = PadButtons(a);
    }
}

void ControlBindings::Apply() {
    // Without a current runtime there is no input to write to; the choices stay stored for a later
    // call.
    if (Runtime::HasCurrent()) ApplyTo(Input::Bindings());
}

std::string ControlBindings::KeyName(KeyCode key) {
    const int k = static_cast<int>(key);
    // The cast to a character relies on the codes of letters and digits being their character
    // codes.
    if ((key >= KeyCode::A && key <= KeyCode::Z) || (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9))
        return std::string(1, static_cast<char>(k));
    // Counts from F1, so the code 4 above it gives "F5"; the twelve codes must be consecutive.
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    switch (key) {
        case KeyCode::None: return "-";
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Return: return "Enter";
        case KeyCode::Escape: return "Esc";
        case KeyCode::Space: return "Space";
        case KeyCode::Delete: return "Delete";
        case KeyCode::UpArrow: return "Up";
        case KeyCode::DownArrow: return "Down";
        case KeyCode::LeftArrow: return "Left";
        case KeyCode::RightArrow: return "Right";
        case KeyCode::Home: return "Home";
        case KeyCode::End: return "End";
        case KeyCode::PageUp: return "Page Up";
        case KeyCode::PageDown: return "Page Down";
        case KeyCode::Insert: return "Insert";
        case KeyCode::KeypadEnter: return "Keypad Enter";
        case KeyCode::LeftShift: return "Left Shift";
        case KeyCode::RightShift: return "Right Shift";
        case KeyCode::LeftControl: return "Left Ctrl";
        case KeyCode::RightControl: return "Right Ctrl";
        case KeyCode::LeftAlt: return "Left Alt";
        case KeyCode::RightAlt: return "Right Alt";
        case KeyCode::Back: return "Back";
        default: break;
    }
    // Sixteen characters hold the longest case, "Key -2147483648", which takes 15 and the closing
    // zero.
    char buf[16];
    std::snprintf(buf, sizeof buf, "Key %d", k);
    return buf;
}

std::string ControlBindings::PadButtonName(GamepadButton button) {
    // The names follow the order of GamepadButton. The check below uses kGamepadButtonCount, not
    // the length of this list, so a new button needs its name here as well.
    static const char* names[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Left Stick", "Right Stick",
                                  "LB", "RB", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right"};
    const int i = static_cast<int>(button);
    return i >= 0 && i < kGamepadButtonCount ? names[i] : "-";
}

}  // namespace zorbin
