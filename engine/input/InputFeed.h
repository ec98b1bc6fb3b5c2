#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace zorbin {

// Writes raw input into the state that Input reads. Called by the backends between frames
// (the SDL event pump at the start of a frame, scripts and tests before Step). A press and a
// release of the same finger, key or button that arrive within one frame are spread over two
// frames, so every press is seen as down in one frame and up in a later one.
class InputFeed final {
public:
    // `source` identifies the finger to the feeder (SDL's touch and finger ids); positions are
    // pixels from the bottom left. TouchDown returns the finger id the touch gets (-1 when
    // ignored because multi-touch is off).
    static int TouchDown(int64_t source, glm::vec2 position);
    static void TouchMove(int64_t source, glm::vec2 position);
    static void TouchUp(int64_t source, glm::vec2 position);
    static void TouchCancel(int64_t source);

    static void Key(KeyCode key, bool down);

    // The left button is also the desktop's touch (source kMouseTouchSource).
    static void MouseMove(glm::vec2 position);
    static void MouseButton(int button, bool down, glm::vec2 position);
    static void MouseScroll(glm::vec2 delta);
    // The pointer left the window: nothing is hovered until it comes back (a held button keeps
    // its touch, since the release still arrives).
    static void MouseLeft();

    static void PadButton(int pad, GamepadButton button, bool down);
    static void PadAxis(int pad, GamepadAxis axis, float value);
    static void PadDisconnected(int pad);

    // Focus loss: every touch is cancelled, every key and button released.
    static void ReleaseAll();

    // Forgets everything (a new runtime does this by itself).
    static void Reset();

    static constexpr int64_t kMouseTouchSource = -1;
};

}  // namespace zorbin
