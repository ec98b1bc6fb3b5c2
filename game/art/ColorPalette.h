#pragma once

#include "engine/core/Color.h"

namespace zorbin {

// The colours of the two player colours, in one of three palettes chosen in the device
// settings. In every palette the red look is clearly lighter than the blue one (by at least
// 1.6 in relative luminance, also under protanopia, deuteranopia and tritanopia), so the two
// read apart in grey and to colour-blind players; stripes and dots tell them apart again.
class ColorPalette final {
public:
    enum class PaletteEnum : int { Standard = 0, RedGreenSafe = 1, BlueYellowSafe = 2 };
    static constexpr int kCount = 3;

    struct Colors {
        Color red;         // red surfaces and everything that stands for them
        Color blue;        // blue surfaces
        Color zorbinRed;   // the zorbin's body; both of full brightness, as its tint keeps one
        Color zorbinBlue;  // brightness for the two colours
    };

    // An index out of range gives the standard palette.
    static const Colors& Of(int palette);
    // The palette of the scenes being built in this runtime (the standard one with no runtime).
    static const Colors& Current();
    static int CurrentIndex();
    // Takes the palette of the device settings for the scenes built from now on: called as a
    // level or the game scene starts being built, so a changed setting never repaints a scene
    // half way.
    static void ApplySetting();
    static void Apply(int palette);

    // The shades of a look: lit tops, the lips' tops and shaded sides.
    static Color Light(const Color& c) { return Color::Lerp(c, Color::White(), 0.4f); }
    static Color Pale(const Color& c) { return Color::Lerp(c, Color::White(), 0.62f); }
    static Color Dark(const Color& c) { return {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, c.a}; }
};

}  // namespace zorbin
