/*
 * Answers gameplay's input queries straight from the one shared InputState, which InputFeed fills
 * and which steps on once per frame. Nothing is cached here, so two reads within a frame agree
 * unless something is fed or suppressed between them. Named buttons and axes are first looked up
 * in the bindings, then resolved against the key and pad flags. All pads are merged, so a query
 * does not say which pad answered. ResetInputAxes sets a shared flag that the key, named button
 * and named axis reads check.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/InputState.h"

namespace zorbin {

namespace {

InputState& S() { return InputState::Get(); }

// Key codes double as array indices, so a key passed in must be below KeyCode::Count;
// InputFeed::Key checks that on the writing side.
size_t Index(KeyCode key) { return static_cast<size_t>(key); }

bool AnyPadHeld(const InputState& s, GamepadButton b) {
    for (const auto& pad : s.pads)
        if (pad.held[static_cast<size_t>(b)]) return true;
    return false;
}

// The two member pointers choose which flags are read (held, down or up), so one search serves all
// three named-button queries. Flags are kept per key and per pad, not per name: with Space already
// held, pressing pad A makes "Jump" read as down again.
template <typename KeyFlags, typename PadFlags>
bool ButtonFlag(std::string_view name, KeyFlags keyFlags, PadFlags padFlags) {
    InputState& s = S();
    const ButtonBinding* b = s.bindings.FindButton(name);
    // The lookup comes before the suppression check, so an unknown name is reported even in a
    // suppressed frame.
    if (!b) {
        s.WarnUnknown("button", name);
        return false;
    }
    if (s.suppressed) return false;
    for (KeyCode k : b->keys)
        if ((s.*keyFlags)[Index(k)]) return true;
    for (GamepadButton p : b->padButtons)
        for (const auto& pad : s.pads)
            if ((pad.*padFlags)[static_cast<size_t>(p)]) return true;
    return false;
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(S().Touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = S().Touches();
    // The index is compared as a signed int before the cast to size_t, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Touch none;
        none.phase = TouchPhase::Ended;
        none.fingerId = -1;
        return none;
    }
    return touches[static_cast<size_t>(index)].touch;
}

bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

bool Input::GetKey(KeyCode key) { return !S().suppressed && S().keyHeld[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return !S().suppressed && S().keyDown[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return !S().suppressed && S().keyUp[Index(key)]; }

// Touches are not looked at, but a mouse press counts through mouseHeld.
bool Input::AnyKey() {
    InputState& s = S();
    if (s.suppressed) return false;
    for (bool k : s.keyHeld)
        if (k) return true;
    for (bool m : s.mouseHeld)
        if (m) return true;
    for (const auto& pad : s.pads)
        for (bool b : pad.held)
            if (b) return true;
    return false;
}

bool Input::AnyKeyDown() {
    InputState& s = S();
    if (s.suppressed) return false;
    for (bool k : s.keyDown)
        if (k) return true;
    for (bool m : s.mouseDown)
        if (m) return true;
    for (const auto& pad : s.pads)
        for (bool b : pad.down)
            if (b) return true;
    return false;
}

bool Input::GetButton(std::string_view name) {
    return ButtonFlag(name, &InputState::keyHeld, &InputState::Pad::held);
}
bool Input::GetButtonDown(std::string_view name) {
    return ButtonFlag(name, &InputState::keyDown, &InputState::Pad::down);
}
bool Input::GetButtonUp(std::string_view name) {
    return ButtonFlag(name, &InputState::keyUp, &InputState::Pad::up);
}

// Digital sources are summed and reduced to a sign, then each pad's stick may replace the result
// if it lies further from 0. Left and right held together give 0, so a stick at 0.5 then wins;
// with only right held, the value is 1 and the stick cannot beat it.
float Input::GetAxisRaw(std::string_view name) {
    InputState& s = S();
    const AxisBinding* a = s.bindings.FindAxis(name);
    if (!a) {
        s.WarnUnknown("axis", name);
        return 0.0f;
    }
    if (s.suppressed) return 0.0f;
    float digital = 0.0f;
    for (KeyCode k : a->positiveKeys)
        if (s.keyHeld[Index(k)]) digital += 1.0f;
    for (KeyCode k : a->negativeKeys)
        if (s.keyHeld[Index(k)]) digital -= 1.0f;
    for (GamepadButton b : a->positivePadButtons)
        if (AnyPadHeld(s, b)) digital += 1.0f;
    for (GamepadButton b : a->negativePadButtons)
        if (AnyPadHeld(s, b)) digital -= 1.0f;
    // Two sources on one side, such as D and the right arrow, sum to 2 and still give 1.
    float value = digital > 0.0f ? 1.0f : (digital < 0.0f ? -1.0f : 0.0f);
    for (const auto& pad : s.pads) {
        float v = pad.axes[static_cast<size_t>(a->padAxis)];
        if (a->invertPadAxis) v = -v;
        // The dead zone only gates the stick and does not rescale it: with 0.19, a reading of 0.15
        // is dropped and 0.20 comes through as 0.20. On equal distance the earlier value stays.
        if (std::fabs(v) > a->deadZone && std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

// InputState::Age clears the flag when the next frame's input begins, so there is nothing to undo
// by hand.
void Input::ResetInputAxes() { S().suppressed = true; }

// This is the live table: changes count from the next query on, and InputState::Reset puts the
// defaults back.
InputBindings& Input::Bindings() { return S().bindings; }

glm::vec2 Input::MousePosition() { return S().mousePosition; }
bool Input::MousePresent() { return S().mousePresent; }
// The range test must stay first, as it short-circuits before the array is indexed.
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().mouseHeld[size_t(button)]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && S().mouseDown[size_t(button)]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && S().mouseUp[size_t(button)]; }
glm::vec2 Input::MouseScrollDelta() { return S().scrollDelta; }

bool Input::GetGamepadButton(GamepadButton button) { return AnyPadHeld(S(), button); }

// Gives the raw reading furthest from 0 across the pads, with no dead zone or inversion: an upward
// stick is negative here, while "Vertical" reads positive.
float Input::GetGamepadAxis(GamepadAxis axis) {
    float value = 0.0f;
    for (const auto& pad : S().pads) {
        const float v = pad.axes[static_cast<size_t>(axis)];
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

int Input::ScreenWidth() { return Screen::Width(); }
int Input::ScreenHeight() { return Screen::Height(); }

}  // namespace zorbin
