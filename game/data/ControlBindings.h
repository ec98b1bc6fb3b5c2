#pragma once

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace zorbin {

class InputBindings;

// The player's keys and pad buttons for the four game actions, kept as device settings. An
// action without a stored choice keeps its default keys (less any key another action took);
// a choice replaces them by one key or one button. The choices are written into the input's
// named buttons at once and whenever a scene of the game is built, so a restarted game finds
// them again.
class ControlBindings final {
public:
    enum class ActionEnum : int { Jump = 0, Switch = 1, Pause = 2, Back = 3 };
    static constexpr int kActionCount = 4;

    // "Jump", "Switch", "Pause", "Back".
    static const char* ActionName(ActionEnum action);
    // The input button an action drives ("Back" drives "Cancel").
    static const char* ButtonName(ActionEnum action);

    static std::vector<KeyCode> Keys(ActionEnum action);
    static std::vector<GamepadButton> PadButtons(ActionEnum action);
    // Whether the action still has exactly its default keys and pad buttons.
    static bool IsDefault(ActionEnum action);
    // Another action holding the key or button gives it up and takes this action's former one.
    static void SetKey(ActionEnum action, KeyCode key);
    static void SetPadButton(ActionEnum action, GamepadButton button);
    static void RestoreDefaults();

    // Writes the choices into the named buttons of `bindings`, or of the current input.
    static void ApplyTo(InputBindings& bindings);
    static void Apply();

    static std::string KeyName(KeyCode key);
    static std::string PadButtonName(GamepadButton button);
};

}  // namespace zorbin
