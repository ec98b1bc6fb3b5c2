#include "game/art/ColorPalette.h"

#include "engine/core/Runtime.h"
#include "game/art/ArtPalette.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

namespace {

// Standard: a light coral red against a deep blue. Red-green safe: the red look moves to amber,
// so it differs from the blue along the axis protanopes and deuteranopes still see.
// Blue-yellow safe: red against a deep teal, the axis tritanopes keep; the zorbin, whose tint
// needs full brightness, wears a lighter red and a pure deep blue there.
constexpr ColorPalette::Colors kPalettes[ColorPalette::kCount] = {
    {ArtPalette::kRed, ArtPalette::kBlue, ArtPalette::kRed, ArtPalette::kBlue},
    {{1.00f, 0.78f, 0.30f}, ArtPalette::kBlue, {1.00f, 0.78f, 0.30f}, ArtPalette::kBlue},
    {{1.00f, 0.45f, 0.40f}, {0.00f, 0.36f, 0.60f}, {1.00f, 0.58f, 0.32f}, {0.00f, 0.05f, 1.00f}},
};

}  // namespace

// The palette index the runtime's scenes are built with.
struct ActiveColorPalette {
    int index = LocalSettings::ColorPalette();
};

const ColorPalette::Colors& ColorPalette::Of(int palette) {
    return kPalettes[palette >= 0 && palette < kCount ? palette : 0];
}

int ColorPalette::CurrentIndex() {
    if (!Runtime::HasCurrent()) return 0;
    const int index = Runtime::Current().GetOrEmplace<ActiveColorPalette>().index;
    return index >= 0 && index < kCount ? index : 0;
}

const ColorPalette::Colors& ColorPalette::Current() { return Of(CurrentIndex()); }

void ColorPalette::ApplySetting() { Apply(LocalSettings::ColorPalette()); }

void ColorPalette::Apply(int palette) {
    if (Runtime::HasCurrent()) Runtime::Current().GetOrEmplace<ActiveColorPalette>().index = palette;
}

}  // namespace zorbin
