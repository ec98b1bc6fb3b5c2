/*
 * Turns the backends' calls into changes of the shared InputState. Touches, keys and buttons
 * become raw events passed to InputState::Submit, which may hold them back a frame. Pointer
 * position, scroll and pad axes have no press or release to preserve, so they are written
 * directly. Those direct writers call Age first, otherwise the pending step to the next frame
 * would come after the write and, for scroll, wipe it.
 */
#include "engine/input/InputFeed.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace zorbin {

namespace {
using Kind = InputState::EventKind;

int Submit(Kind kind, int64_t source, glm::vec2 position = glm::vec2(0.0f), bool down = false) {
    InputState::RawEvent e{kind, source, position, down};
    return InputState::Get().Submit(e);
}

bool ValidPad(int pad) { return pad >= 0 && pad < kMaxGamepads; }
}  // namespace

int InputFeed::TouchDown(int64_t source, glm::vec2 position) { return Submit(Kind::TouchDown, source, position); }
void InputFeed::TouchMove(int64_t source, glm::vec2 position) { Submit(Kind::TouchMove, source, position); }
void InputFeed::TouchUp(int64_t source, glm::vec2 position) { Submit(Kind::TouchUp, source, position); }
void InputFeed::TouchCancel(int64_t source) { Submit(Kind::TouchCancel, source); }

void InputFeed::Key(KeyCode key, bool down) {
    // The code becomes an index into the key arrays later on, so out-of-range values have to stop
    // here.
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    Submit(Kind::Key, static_cast<int64_t>(key), glm::vec2(0.0f), down);
}

void InputFeed::MouseMove(glm::vec2 position) {
    InputState& s = InputState::Get();
    s.Age();
    s.mousePresent = true;
    s.mousePosition = position;
    // Without the left button held there is no mouse touch to move, so hovering only updates the
    // position.
    if (s.mouseHeld[0]) TouchMove(kMouseTouchSource, position);
}

void InputFeed::MouseButton(int button, bool down, glm::vec2 position) {
    if (button < 0 || button >= 3) return;
    InputState& s = InputState::Get();
    s.Age();
    s.mousePresent = true;
    s.mousePosition = position;
    Submit(Kind::MouseButton, button, position, down);
    if (button == 0) {
        if (down)
            TouchDown(kMouseTouchSource, position);
        else
            TouchUp(kMouseTouchSource, position);
    }
}

void InputFeed::MouseLeft() {
    InputState& s = InputState::Get();
    s.Age();
    if (!s.mouseHeld[0] && !s.mouseHeld[1] && !s.mouseHeld[2]) s.mousePresent = false;
}

void InputFeed::MouseScroll(glm::vec2 delta) {
    InputState& s = InputState::Get();
    s.Age();
    // Several wheel events before a frame add up: 1 and then 2 read as 3.
    s.scrollDelta += delta;
}

void InputFeed::PadButton(int pad, GamepadButton button, bool down) {
    if (!ValidPad(pad) || button >= GamepadButton::Count) return;
    // Pad and button are packed into one source number, which InputState splits again with / 256
    // and % 256: pad 1 with Y (3) gives 259. Each button of each pad thus has its own event
    // channel.
    Submit(Kind::PadButton, int64_t(pad) * 256 + static_cast<int64_t>(button), glm::vec2(0.0f), down);
}

void InputFeed::PadAxis(int pad, GamepadAxis axis, float value) {
    if (!ValidPad(pad) || axis >= GamepadAxis::Count) return;
    InputState& s = InputState::Get();
    s.Age();
    s.pads[size_t(pad)].axes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputFeed::PadDisconnected(int pad) {
    if (!ValidPad(pad)) return;
    // Releasing all buttons blindly is fine, since a release of a button that is not held is
    // dropped when applied.
    for (int b = 0; b < kGamepadButtonCount; ++b) PadButton(pad, static_cast<GamepadButton>(b), false);
    InputState::Get().pads[size_t(pad)].axes = {};
}

void InputFeed::ReleaseAll() {
    InputState& s = InputState::Get();
    // Ageing must happen before the loop below. Each TouchCancel would otherwise age the state
    // itself and erase entries from the very list being walked; after this call a cancel only
    // changes a phase or is deferred.
    s.Age();
    for (const auto& t : s.Touches()) TouchCancel(t.source);
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (s.keyHeld[size_t(k)]) Key(static_cast<KeyCode>(k), false);
    // Submitted directly because MouseButton would also send a TouchUp for the mouse's touch,
    // which was cancelled above.
    for (int b = 0; b < 3; ++b)
        if (s.mouseHeld[size_t(b)]) Submit(Kind::MouseButton, b, s.mousePosition, false);
    for (int p = 0; p < kMaxGamepads; ++p) PadDisconnected(p);
}

void InputFeed::Reset() { InputState::Get().Reset(); }

}  // namespace zorbin
