#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace zorbin {

// One character with the style its markup gives it.
struct StyledChar {
    uint32_t codepoint;
    Color color;
    float size;
    bool baseColor;  // no colour tag applies: drawn in the text's own (possibly animated) colour
};

// The markup of interface texts: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>,
// <b> and <i>, each closed by its </...> tag, nested to any depth. A tag that is malformed, or
// a closing tag with nothing open, is shown as written. Bold and italic are accepted and
// removed; the font has no such faces.
class RichText final {
public:
    static void Parse(std::string_view text, const Color& color, float size, bool richText,
                      std::vector<StyledChar>& out);
    // "#RRGGBB", "#RRGGBBAA" or a colour name.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace zorbin
