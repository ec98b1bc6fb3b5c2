#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subscription.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace zorbin {

class Runtime;

// Scripted input for headless runs: events keyed by frame number, fed at the start of their
// frame (before anything reads input). Frame 0 is the first frame run after the script is
// attached. Tests and the replay player build one, attach it, and step the backend.
class InputScript final {
public:
    InputScript() = default;
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    void Attach(Runtime& runtime);
    void Detach();

    // Fingers are named by `source`, any number the script chooses.
    InputScript& TouchDown(int frame, glm::vec2 position, int64_t source = 0);
    InputScript& TouchMove(int frame, glm::vec2 position, int64_t source = 0);
    InputScript& TouchUp(int frame, glm::vec2 position, int64_t source = 0);
    // Down at `frame`, up at the next frame.
    InputScript& Tap(int frame, glm::vec2 position, int64_t source = 0);
    // Down at `frame` on `from`, moving in equal steps to `to` over `moveFrames` frames, up in
    // the frame after the last move.
    InputScript& Drag(int frame, glm::vec2 from, glm::vec2 to, int moveFrames, int64_t source = 0);

    InputScript& Key(int frame, KeyCode key, bool down);
    // Down at `frame`, up at the next frame.
    InputScript& KeyPress(int frame, KeyCode key);
    InputScript& PadButton(int frame, GamepadButton button, bool down, int pad = 0);
    InputScript& PadAxis(int frame, GamepadAxis axis, float value, int pad = 0);

    // Frames started since Attach.
    int Frame() const { return _frame; }
    // True when every event has been fed.
    bool Finished() const { return _next >= _actions.size(); }

private:
    enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, Key, PadButton, PadAxis };
    struct Action {
        int frame;
        Kind kind;
        int64_t source;
        glm::vec2 position;
        int code;
        float value;
        bool down;
    };
    InputScript& Add(const Action& a);
    void FeedFrame();

    std::vector<Action> _actions;  // from _next on: sorted by frame (stable) when _sorted
    size_t _next = 0;
    bool _sorted = true;
    int _frame = 0;
    Subscription _frameBegin;
};

}  // namespace zorbin
