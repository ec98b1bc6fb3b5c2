#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace zorbin {

// The input of the current frame, read by gameplay and the interface. Backends (SDL, the
// headless script) write through InputFeed; what they feed between two frames (or at the
// start of a frame) is what the next frame reads. "Down" and "Up" hold for exactly one frame,
// and stay readable after it until the next frame begins.
class Input final {
public:
    // Touches in the order they began; the mouse's left button is one of them while held.
    static int TouchCount();
    // Index 0 .. TouchCount() - 1; anything else gives an ended default touch.
    static Touch GetTouch(int index);
    static bool MultiTouchEnabled();
    // When off, only the first finger is tracked and further ones are ignored until it lifts.
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key, mouse button or pad button held / gone down this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    // Named buttons and axes of Bindings(). An unknown name logs a warning once and reads
    // as not pressed / 0.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // No smoothing is applied: the same value as GetAxisRaw.
    static float GetAxis(std::string_view name) { return GetAxisRaw(name); }
    // Keys, buttons and axes read as released and 0 until the end of this frame. Touches are
    // not affected.
    static void ResetInputAxes();

    static InputBindings& Bindings();

    // Mouse, pixels from the bottom left. Button 0 left, 1 right, 2 middle.
    static glm::vec2 MousePosition();
    static bool MousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MouseScrollDelta();

    static bool GetGamepadButton(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);

    static int ScreenWidth();
    static int ScreenHeight();
};

}  // namespace zorbin
