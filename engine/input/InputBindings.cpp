/*
 * Supplies the default table of named buttons and axes and finds entries in it by name. Input
 * looks a name up on each query, so edits to the public vectors take effect at once. Both searches
 * are linear, match case exactly and return the first entry of that name, or null.
 */
#include "engine/input/InputBindings.h"

namespace zorbin {

InputBindings InputBindings::Defaults() {
    using K = KeyCode;
    using P = GamepadButton;
    InputBindings b;
    // One pad button may serve several names: A sets off both "Jump" and "Submit", so the reader
    // decides which applies.
    b.buttons = {
        {"Jump", {K::Space}, {P::A}},
        {"Switch", {K::LeftShift, K::RightShift, K::X}, {P::X}},
        {"Cancel", {K::Escape, K::Back}, {P::B, P::Back}},
        {"Pause", {K::P}, {P::Start}},
        {"Submit", {K::Return, K::KeypadEnter}, {P::A, P::Start}},
        {"Restart1", {K::R}, {P::LeftShoulder}},
        {"Restart2", {K::T}, {P::RightShoulder}},
    };
    AxisBinding horizontal;
    horizontal.name = "Horizontal";
    horizontal.negativeKeys = {K::LeftArrow, K::A};
    horizontal.positiveKeys = {K::RightArrow, K::D};
    horizontal.negativePadButtons = {P::DpadLeft};
    horizontal.positivePadButtons = {P::DpadRight};
    horizontal.padAxis = GamepadAxis::LeftX;
    AxisBinding vertical;
    vertical.name = "Vertical";
    vertical.negativeKeys = {K::DownArrow, K::S};
    vertical.positiveKeys = {K::UpArrow, K::W};
    vertical.negativePadButtons = {P::DpadDown};
    vertical.positivePadButtons = {P::DpadUp};
    vertical.padAxis = GamepadAxis::LeftY;
    // A stick pushed up reports, say, -0.8; the inversion makes it 0.8, matching the sign of the
    // up arrow and d-pad up.
    vertical.invertPadAxis = true;
    b.axes = {horizontal, vertical};
    return b;
}

// The pointer refers into the vector, so adding or removing buttons can leave it dangling; look it
// up again rather than keeping it.
const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
    for (const auto& button : buttons)
        if (button.name == name) return &button;
    return nullptr;
}

const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    for (const auto& axis : axes)
        if (axis.name == name) return &axis;
    return nullptr;
}

}  // namespace zorbin
