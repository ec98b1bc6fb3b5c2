/*
 * Turns marked-up text into a flat list of characters, each carrying its resolved colour and size.
 * Parse walks the text once: a tag it accepts changes the current style and yields nothing, and
 * everything else is decoded as UTF-8 and emitted with the style in force. Colour and size have
 * separate stacks, so their tags may cross without disturbing each other.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/ui/Utf8.h"

namespace zorbin {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    unsigned rgba;
};
constexpr NamedColor kNames[] = {
    {"black", 0x000000ff}, {"blue", 0x0000ffff},   {"brown", 0xa52a2aff}, {"cyan", 0x00ffffff},
    {"green", 0x008000ff}, {"grey", 0x808080ff},   {"lime", 0x00ff00ff},  {"magenta", 0xff00ffff},
    {"orange", 0xffa500ff}, {"purple", 0x800080ff}, {"red", 0xff0000ff},   {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
};

bool ParseSize(std::string_view v, float& out) {
    if (v.empty()) return false;
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, out);
    // The whole value must be a number, so "20px" fails; the range check also turns away infinity
    // and NaN.
    return ec == std::errc() && p == end && out > 0.0f && out <= 1000.0f;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        unsigned value = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            const int h = Hex(v[i]);
            if (h < 0) return false;
            // At most eight digits get here, which fill 32 bits exactly.
            value = value * 16 + static_cast<unsigned>(h);
        }
        out = v.size() == 7 ? Color::FromRGB(value) : Color::FromRGBA(value);
        return true;
    }
    // Names match exactly, so "Red" is not found, while hex digits may be of either case.
    for (const auto& n : kNames)
        if (v == n.name) {
            out = Color::FromRGBA(n.rgba);
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view text, const Color& color, float size, bool richText,
                     std::vector<StyledChar>& out) {
    out.clear();
    // Small fixed stacks: markup deeper than this is shown as text rather than growing memory.
    constexpr int kDepth = 32;
    Color colors[kDepth];
    float sizes[kDepth];
    // Bold and italic are counted only to tell whether a closing tag has an opening one to match.
    int colorDepth = 0, sizeDepth = 0, bold = 0, italic = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool consumed = true;
                Color c;
                float s = 0.0f;
                if (tag.starts_with("color=") && colorDepth < kDepth && ParseColor(tag.substr(6), c))
                    colors[colorDepth++] = c;
                else if (tag == "/color" && colorDepth > 0)
                    --colorDepth;
                else if (tag.starts_with("size=") && sizeDepth < kDepth && ParseSize(tag.substr(5), s))
                    sizes[sizeDepth++] = s;
                else if (tag == "/size" && sizeDepth > 0)
                    --sizeDepth;
                else if (tag == "b")
                    ++bold;
                else if (tag == "/b" && bold > 0)
                    --bold;
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i" && italic > 0)
                    --italic;
                else
                    consumed = false;
                // A refused tag loses nothing: just its '<' is emitted below and scanning goes on
                // behind it. In "<x<b>" the first try reads "x<b" and fails, then "<b>" is still
                // found and removed.
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Next has to advance i, since nothing else moves the loop past a plain character.
        const uint32_t cp = Utf8::Next(text, i);
        out.push_back({cp, colorDepth > 0 ? colors[colorDepth - 1] : color, sizeDepth > 0 ? sizes[sizeDepth - 1] : size,
                       colorDepth == 0});
    }
}

}  // namespace zorbin
