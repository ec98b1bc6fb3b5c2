/*
 * Holds the input of the current frame and decides when each fed event becomes visible. Submit
 * applies an event at once, or defers it if it would cancel out a press or release that the coming
 * frame has yet to read. The end of a frame only marks the state as due for ageing; Age then runs
 * at the next feed or frame begin, whichever comes first. It drops the one-frame values and
 * submits the deferred events again. Anything that writes here must let Age run first.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zorbin {

InputState::InputState(Runtime& runtime) {
    _touches.reserve(16);
    _deferred.reserve(32);
    _replay.reserve(32);
    // A fresh runtime (every test makes one) starts with no fingers down and no keys held.
    Reset();
    // The runtime's events outlive its services; the subscriptions end with the state all the same.
    _frameEnd = runtime.FrameEndEvent.Add([this] { _agePending = true; });
    // Covers frames for which nothing was fed. The order relative to other frame-begin listeners,
    // such as a script's feed, does not matter, because whichever comes first does the ageing and
    // the second call returns at once.
    _frameBegin = runtime.FrameBeginEvent.Add([this] { Age(); });
}

// Settings go back as well: multi-touch is on again and changed bindings are replaced by the
// defaults.
void InputState::Reset() {
    _touches.clear();
    _deferred.clear();
    _agePending = false;
    keyHeld = {};
    keyDown = {};
    keyUp = {};
    mouseHeld = {};
    mouseDown = {};
    mouseUp = {};
    scrollDelta = glm::vec2(0.0f);
    mousePosition = glm::vec2(0.0f);
    mousePresent = false;
    pads = {};
    suppressed = false;
    multiTouch = true;
    bindings = InputBindings::Defaults();
    _warned.clear();
}

// Gameplay asks for the same name frame after frame, so names already reported are remembered.
// Only the name is stored, so one missing as both button and axis is logged once.
void InputState::WarnUnknown(std::string_view kind, std::string_view name) {
    for (const auto& w : _warned)
        if (w == name) return;
    _warned.emplace_back(name);
    Log::Warning("Input " + std::string(kind) + " '" + std::string(name) + "' is not set up");
}

// Source numbers overlap between devices: key code 1 and mouse button 1 are both source 1, so the
// group has to match too. The four touch kinds share a group, which keeps a finger's down, moves
// and up in order.
bool InputState::SameChannel(const RawEvent& a, const RawEvent& b) {
    auto group = [](EventKind k) {
        switch (k) {
            case EventKind::TouchDown:
            case EventKind::TouchMove:
            case EventKind::TouchUp:
            case EventKind::TouchCancel: return 0;
            case EventKind::Key: return 1;
            case EventKind::MouseButton: return 2;
            case EventKind::PadButton: return 3;
        }
        return -1;
    };
    return group(a.kind) == group(b.kind) && a.source == b.source;
}

// A finger that lifted and came back within one frame has an ended entry besides its new one, so
// finished entries are skipped. The pointer is valid only until _touches grows or shrinks.
InputState::TouchEntry* InputState::ActiveTouch(int64_t source) {
    for (auto& t : _touches)
        if (t.source == source && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

// Picks the lowest id not in the list: with 0 and 2 taken it gives 1. Ended touches keep their id
// until Age removes them, so no two entries of a frame share one.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& t : _touches) used = used || t.touch.fingerId == id;
        if (!used) return id;
    }
}

// True when the event is the opposite of an edge already set in this frame: a release after a
// press, or for keys and buttons also a press after a release. A new touch needs no such wait,
// since it gets an entry of its own.
bool InputState::WouldUndoThisFrame(const RawEvent& e) const {
    switch (e.kind) {
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            for (const auto& t : _touches)
                if (t.source == e.source && t.touch.phase == TouchPhase::Began) return true;
            return false;
        case EventKind::Key: {
            const auto k = static_cast<size_t>(e.source);
            return e.down ? keyUp[k] : keyDown[k];
        }
        case EventKind::MouseButton: {
            const auto b = static_cast<size_t>(e.source);
            return e.down ? mouseUp[b] : mouseDown[b];
        }
        case EventKind::PadButton: {
            const auto& pad = pads[static_cast<size_t>(e.source / 256)];
            const auto b = static_cast<size_t>(e.source % 256);
            return e.down ? pad.up[b] : pad.down[b];
        }
        default: return false;
    }
}

// Age comes first so that edges of the finished frame are not mistaken for the current one's. An
// event also waits if an earlier one of its channel waits, or a move could overtake the release
// before it. A deferred touch returns -1, as its finger id is only given when it is applied.
int InputState::Submit(const RawEvent& e) {
    Age();
    // Keep each finger's, key's and button's events in order behind one that waits.
    bool wait = WouldUndoThisFrame(e);
    for (const auto& d : _deferred) wait = wait || SameChannel(d, e);
    if (wait) {
        _deferred.push_back(e);
        return -1;
    }
    return Apply(e);
}

int InputState::Apply(const RawEvent& e) {
    switch (e.kind) {
        case EventKind::TouchDown: {
            // A second press of a finger that is still down is dropped; it neither moves nor
            // restarts the touch.
            if (ActiveTouch(e.source)) return -1;
            if (!multiTouch)
                for (const auto& t : _touches)
                    if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) return -1;
            TouchEntry entry;
            entry.source = e.source;
            entry.touch.fingerId = FreeFingerId();
            entry.touch.position = e.position;
            entry.touch.rawPosition = e.position;
            entry.touch.phase = TouchPhase::Began;
            _touches.push_back(entry);
            return entry.touch.fingerId;
        }
        case EventKind::TouchMove:
            if (TouchEntry* t = ActiveTouch(e.source)) {
                if (e.position == t->touch.position) return -1;
                // Movement adds up over the frame: from x 10 to 15 and then 18 gives a delta of 8.
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
                // A touch that begins and moves in the same frame stays Began, so readers do not
                // miss its start; the movement still shows in deltaPosition.
                if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            }
            return -1;
        case EventKind::TouchUp:
            if (TouchEntry* t = ActiveTouch(e.source)) {
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
                t->touch.phase = TouchPhase::Ended;
            }
            return -1;
        case EventKind::TouchCancel:
            if (TouchEntry* t = ActiveTouch(e.source)) t->touch.phase = TouchPhase::Canceled;
            return -1;
        case EventKind::Key: {
            const auto k = static_cast<size_t>(e.source);
            if (keyHeld[k] == e.down) return -1;  // auto-repeat, or a release never pressed
            // The held flag lasts until the opposite event, the edge flag until Age. As Submit
            // defers opposites, a key cannot have both edges set in one frame.
            keyHeld[k] = e.down;
            (e.down ? keyDown : keyUp)[k] = true;
            return -1;
        }
        case EventKind::MouseButton: {
            const auto b = static_cast<size_t>(e.source);
            if (mouseHeld[b] == e.down) return -1;
            mouseHeld[b] = e.down;
            (e.down ? mouseDown : mouseUp)[b] = true;
            return -1;
        }
        case EventKind::PadButton: {
            auto& pad = pads[static_cast<size_t>(e.source / 256)];
            const auto b = static_cast<size_t>(e.source % 256);
            if (pad.held[b] == e.down) return -1;
            pad.held[b] = e.down;
            (e.down ? pad.down : pad.up)[b] = true;
            return -1;
        }
    }
    return -1;
}

void InputState::Age() {
    if (!_agePending) return;
    // Cleared before the replay below, because Submit calls Age again and must find nothing to do.
    _agePending = false;
    // Finished touches have been readable for one whole frame by now, and removing them frees
    // their finger ids.
    std::erase_if(_touches, [](const TouchEntry& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = glm::vec2(0.0f);
    }
    keyDown = {};
    keyUp = {};
    mouseDown = {};
    mouseUp = {};
    for (auto& pad : pads) {
        pad.down = {};
        pad.up = {};
    }
    scrollDelta = glm::vec2(0.0f);
    suppressed = false;
    // What waited for this frame to end applies now, in order; a release that again follows
    // its press in the same batch waits once more.
    _replay.swap(_deferred);
    _deferred.clear();
    // Submit may defer events again while this loop runs, so it walks the swapped-out list, not
    // _deferred. Press, release, press, release of one key fed before frame 1 reads as down in
    // frame 1, up in 2, down in 3 and up in 4.
    for (const auto& e : _replay) Submit(e);
    _replay.clear();
}

}  // namespace zorbin
