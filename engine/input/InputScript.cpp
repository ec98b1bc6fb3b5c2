/*
 * Plays a list of timed input events into InputFeed, as a real backend would. The builder methods
 * append actions in whatever frame order the caller likes; the runtime's frame-begin event then
 * calls FeedFrame, which sorts the unfed part if needed and feeds all that is due. A cursor,
 * _next, separates fed actions from waiting ones, and fed actions stay in the list. Actions can
 * still be added while the script runs.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputFeed.h"

namespace zorbin {

// Only the frame counter restarts. The cursor stays, so attaching again does not replay events
// that were already fed; the remaining ones count their frames from the new start.
void InputScript::Attach(Runtime& runtime) {
    _frame = 0;
    _frameBegin = runtime.FrameBeginEvent.Add([this] { FeedFrame(); });
}

void InputScript::Detach() {
    // Safe when the runtime is already gone (a test's backend destroyed before its script).
    _frameBegin.Reset();
}

// Only unfed actions matter for the order. If all have been fed, a new one for an earlier frame
// needs no sort and simply goes out at the next feed.
InputScript& InputScript::Add(const Action& a) {
    // Appended and sorted once before the next feed: inserting in place costs a shift of every
    // later event, which many events on one frame turn quadratic.
    if (_actions.size() > _next && a.frame < _actions.back().frame) _sorted = false;
    _actions.push_back(a);
    return *this;
}

InputScript& InputScript::TouchDown(int frame, glm::vec2 position, int64_t source) {
    return Add({frame, Kind::TouchDown, source, position, 0, 0.0f, true});
}
InputScript& InputScript::TouchMove(int frame, glm::vec2 position, int64_t source) {
    return Add({frame, Kind::TouchMove, source, position, 0, 0.0f, false});
}
InputScript& InputScript::TouchUp(int frame, glm::vec2 position, int64_t source) {
    return Add({frame, Kind::TouchUp, source, position, 0, 0.0f, false});
}
InputScript& InputScript::Tap(int frame, glm::vec2 position, int64_t source) {
    TouchDown(frame, position, source);
    return TouchUp(frame + 1, position, source);
}
// Drag(10, from, to, 4) with x going from 0 to 100 presses at frame 10, moves to 25, 50, 75 and
// 100 in frames 11 to 14 and lifts in frame 15. A moveFrames of 0 or less counts as 1, which also
// keeps the division below valid.
InputScript& InputScript::Drag(int frame, glm::vec2 from, glm::vec2 to, int moveFrames, int64_t source) {
    moveFrames = std::max(moveFrames, 1);
    TouchDown(frame, from, source);
    for (int i = 1; i <= moveFrames; ++i)
        TouchMove(frame + i, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)), source);
    return TouchUp(frame + moveFrames + 1, to, source);
}
InputScript& InputScript::Key(int frame, KeyCode key, bool down) {
    return Add({frame, Kind::Key, 0, glm::vec2(0.0f), static_cast<int>(key), 0.0f, down});
}
InputScript& InputScript::KeyPress(int frame, KeyCode key) {
    Key(frame, key, true);
    return Key(frame + 1, key, false);
}
// The pad number travels in the source field and the button in code; FeedFrame casts both back.
InputScript& InputScript::PadButton(int frame, GamepadButton button, bool down, int pad) {
    return Add({frame, Kind::PadButton, pad, glm::vec2(0.0f), static_cast<int>(button), 0.0f, down});
}
InputScript& InputScript::PadAxis(int frame, GamepadAxis axis, float value, int pad) {
    return Add({frame, Kind::PadAxis, pad, glm::vec2(0.0f), static_cast<int>(axis), value, false});
}

void InputScript::FeedFrame() {
    // Sorting starts at _next so that fed actions cannot move back behind the cursor and be fed
    // twice.
    if (!_sorted) {
        // Stable: events of one frame keep the order they were added in.
        std::stable_sort(_actions.begin() + static_cast<std::ptrdiff_t>(_next), _actions.end(),
                         [](const Action& x, const Action& y) { return x.frame < y.frame; });
        _sorted = true;
    }
    // The test is <= rather than ==, so an action added too late, say for frame 3 when frame 5 is
    // starting, is fed now instead of blocking those behind it.
    while (_next < _actions.size() && _actions[_next].frame <= _frame) {
        const Action& a = _actions[_next++];
        switch (a.kind) {
            case Kind::TouchDown: InputFeed::TouchDown(a.source, a.position); break;
            case Kind::TouchMove: InputFeed::TouchMove(a.source, a.position); break;
            case Kind::TouchUp: InputFeed::TouchUp(a.source, a.position); break;
            case Kind::Key: InputFeed::Key(static_cast<KeyCode>(a.code), a.down); break;
            case Kind::PadButton:
                InputFeed::PadButton(static_cast<int>(a.source), static_cast<GamepadButton>(a.code), a.down);
                break;
            case Kind::PadAxis:
                InputFeed::PadAxis(static_cast<int>(a.source), static_cast<GamepadAxis>(a.code), a.value);
                break;
        }
    }
    // Counted up after feeding, so the first feed handles frame 0, and Frame() already reads 1
    // while that frame runs.
    ++_frame;
}

}  // namespace zorbin
