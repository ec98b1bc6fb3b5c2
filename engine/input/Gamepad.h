#pragma once

#include <cstdint>

namespace zorbin {

// The standard controller layout (SDL_GameController's), by position: A is the bottom face button.
enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

// Sticks are -1..1 with y positive downwards (as the device reports it); triggers 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
// Pads beyond this are ignored; the game is single-player.
constexpr int kMaxGamepads = 4;

}  // namespace zorbin
