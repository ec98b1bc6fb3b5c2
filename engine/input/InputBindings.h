#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace zorbin {

// A named button: held while any of its keys or pad buttons is held.
struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> padButtons;
};

// A named axis in -1..1: keys and d-pad give -1/0/1, a stick its value beyond the dead zone;
// the source furthest from 0 wins.
struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    std::vector<GamepadButton> negativePadButtons;
    std::vector<GamepadButton> positivePadButtons;
    GamepadAxis padAxis = GamepadAxis::LeftX;
    bool invertPadAxis = false;  // sticks report y downwards; "Vertical" is positive upwards
    float deadZone = 0.19f;      // stick drift of worn pads stays below this
};

// The table of named buttons and axes ("Jump", "Submit", "Horizontal", ...).
class InputBindings final {
public:
    static InputBindings Defaults();

    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;

    const ButtonBinding* FindButton(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;
};

}  // namespace zorbin
