/*
 * Turns a string into positioned glyph quads inside a rectangle. Markup is parsed into styled
 * characters, Measure looks up their glyphs, BreakLines groups them into lines, and Generate
 * computes line heights, aligns the block and emits the quads. The steps hand data on through
 * _styled, _chars and _lines, so their order is fixed and each run overwrites the last. Glyphs are
 * rasterised at whole pixel sizes and scaled back to layout units by a factor per character.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace zorbin {

namespace {

// Characters next to which a line may break without a space. The ranges include East Asian
// punctuation such as 0x3002, which NoBreakBefore then keeps off the start of a line.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that must not start a line (closing punctuation of Chinese and Latin text).
bool NoBreakBefore(uint32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x3009: case 0x201D: case 0x2019:
        case 0x2026: case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']': case '}':
            return true;
        default: return false;
    }
}

// 0x3000 is the ideographic space. The no-break space 0xA0 is not listed, so it holds its
// neighbours together.
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

void TextLayout::Measure(const TextSettings& s) {
    _chars.clear();
    for (const StyledChar& sc : _styled) {
        CharInfo ci{};
        ci.codepoint = sc.codepoint;
        ci.color = sc.color;
        ci.baseColor = sc.baseColor;
        ci.size = sc.size;
        // Size 14 at scale 1.5 gives 21 pixels, if the font's limits allow it, and a factor of 14
        // / 21; an advance of 12 pixels is then 8 units. Because the factor uses the clamped size,
        // the limits affect sharpness but not the laid-out size.
        ci.pixelSize = std::clamp(static_cast<int>(std::lround(sc.size * s.scale)), Font::kMinPixelSize,
                                  Font::kMaxPixelSize);
        ci.factor = sc.size / static_cast<float>(ci.pixelSize);
        // A newline keeps its entry, with no advance or image, so that BreakLines can find it. A
        // tab is four spaces wide and draws nothing.
        if (sc.codepoint != '\n') {
            const uint32_t cp = sc.codepoint == '\t' ? ' ' : sc.codepoint;
            const GlyphInfo& g = s.font->GetGlyph(cp, ci.pixelSize);
            ci.advance = g.advance * ci.factor * (sc.codepoint == '\t' ? 4.0f : 1.0f);
            ci.inAtlas = g.inAtlas && sc.codepoint != '\t';
            ci.atlasPos = g.atlasPos;
            ci.atlasSize = g.size;
            ci.bearing = g.bearing;
        }
        _chars.push_back(ci);
    }
}

void TextLayout::BreakLines(const TextSettings& s) {
    _lines.clear();
    const float maxWidth = s.wrap ? s.extents.x : INFINITY;
    size_t begin = 0;
    // The <= gives empty text one empty line, and text ending in a newline a last empty line. A
    // `next` of size + 1 marks the end.
    while (begin <= _chars.size()) {
        float width = 0.0f;          // up to and including the last non-space character
        float pen = 0.0f;
        size_t breakAt = 0;          // a place to break: the next line starts there
        float widthAtBreak = 0.0f;
        size_t i = begin;
        size_t end = _chars.size();
        size_t next = _chars.size() + 1;
        for (; i < _chars.size(); ++i) {
            const CharInfo& c = _chars[i];
            if (c.codepoint == '\n') {
                end = i;
                next = i + 1;
                break;
            }
            float kern = 0.0f;
            // Kerning is defined for one pixel size, so a pair of different sizes gets none.
            if (i > begin && _chars[i - 1].pixelSize == c.pixelSize && _chars[i - 1].codepoint != '\n')
                kern = s.font->Kerning(_chars[i - 1].codepoint, c.codepoint, c.pixelSize) * c.factor;
            // A break goes before a visible character that follows a space or touches a CJK one:
            // in "hello world" at index 6. The width saved there leaves out the spaces before it.
            if (i > begin && !IsSpace(c.codepoint) && !NoBreakBefore(c.codepoint) &&
                (IsSpace(_chars[i - 1].codepoint) || IsCjk(c.codepoint) || IsCjk(_chars[i - 1].codepoint))) {
                breakAt = i;
                widthAtBreak = width;
            }
            const float after = pen + kern + c.advance;
            // Spaces may run past the edge without forcing a break. Requiring i > begin puts at
            // least one character on each line, so even a very narrow rectangle makes progress.
            if (!IsSpace(c.codepoint) && after > maxWidth + 1e-3f && i > begin) {
                if (breakAt > begin) {
                    // The characters from the break up to i are walked again as the start of the
                    // next line.
                    end = breakAt;
                    width = widthAtBreak;
                    next = breakAt;
                } else {
                    end = i;  // one word wider than the line: break inside it
                    next = i;
                }
                break;
            }
            pen = after;
            if (!IsSpace(c.codepoint)) width = pen;
        }
        // Trailing spaces are kept in the line but take no width.
        _lines.push_back({begin, end, width, 0.0f, 0.0f});
        if (next > _chars.size()) break;
        begin = next;
    }
}

void TextLayout::Generate(std::string_view text, const TextSettings& s, TextLayoutResult& out) {
    out.quads.clear();
    out.size = glm::vec2(0.0f);
    out.lineCount = 0;
    out.fontSize = s.fontSize;
    // Without a font the result stays empty, with no quads and a line count of 0.
    if (!s.font) return;

    auto layoutAt = [&](float fontSize) {
        RichText::Parse(text, s.color, fontSize, s.richText, _styled);
        Measure(s);
        BreakLines(s);
        float height = 0.0f, width = 0.0f;
        for (Line& line : _lines) {
            float maxSize = 0.0f;
            int pixel = 0;
            float factor = 1.0f;
            // The largest character sets the line's metrics, so mixed sizes share one baseline.
            for (size_t k = line.begin; k < line.end; ++k)
                if (_chars[k].size > maxSize) {
                    maxSize = _chars[k].size;
                    pixel = _chars[k].pixelSize;
                    factor = _chars[k].factor;
                }
            if (pixel == 0) {  // an empty line is as tall as the text's own size
                pixel = std::clamp(static_cast<int>(std::lround(fontSize * s.scale)), Font::kMinPixelSize,
                                   Font::kMaxPixelSize);
                factor = fontSize / static_cast<float>(pixel);
            }
            const FontLineMetrics m = s.font->LineMetrics(pixel);
            line.height = m.lineHeight * factor * s.lineSpacing;
            // The glyphs sit centred in the line box when the spacing is not 1.
            line.ascender = m.ascender * factor + (line.height - (m.ascender - m.descender) * factor) * 0.5f;
            height += line.height;
            width = std::max(width, line.width);
        }
        out.size = {width, height};
        out.lineCount = static_cast<int>(_lines.size());
        out.fontSize = fontSize;
    };

    // Taken before any glyph is requested, so that a reset of the atlas during layout can be
    // noticed below.
    const uint32_t generation = s.font->AtlasGeneration();
    // Binary search for the largest whole size that fits, taking it that a larger size needs more
    // room. With 10 to 40 it tries 25 first, then 33 if that fits or 17 if not. When nothing fits,
    // the minimum is used.
    if (s.bestFit) {
        int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize), best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            layoutAt(static_cast<float>(mid));
            if (out.size.y <= s.extents.y + 1e-3f && out.size.x <= s.extents.x + 1e-3f) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The last size tried need not be the best one, so the shared buffers are filled again for
        // it.
        layoutAt(static_cast<float>(best));
    } else {
        layoutAt(s.fontSize);
    }
    // Rasterising may have filled and cleared the atlas under the glyphs measured first.
    if (s.font->AtlasGeneration() != generation) layoutAt(out.fontSize);
    out.atlasGeneration = s.font->AtlasGeneration();

    const glm::vec2 align = AnchorFraction(s.alignment);
    // Text taller than a truncating rectangle starts at its top and loses the lines that do
    // not fit.
    const bool cut = s.truncate && out.size.y > s.extents.y + 1e-3f;
    // Top is the largest y. In a height of 100, text 40 high with a fraction of 0.5 starts at 100
    // - 60 * 0.5 = 70 and ends at 30.
    float top = cut ? s.extents.y : s.extents.y - (s.extents.y - out.size.y) * (1.0f - align.y);
    for (const Line& line : _lines) {
        if (cut && top - line.height < -1e-3f) break;
        const float baseline = top - line.ascender;
        // Negative when the line is wider than the rectangle: 120 in 100, centred, starts at -10
        // and overhangs both sides equally.
        float pen = (s.extents.x - line.width) * align.x;
        for (size_t k = line.begin; k < line.end; ++k) {
            const CharInfo& c = _chars[k];
            // Must apply the same kerning as BreakLines, or the glyphs would not match the width
            // used for alignment.
            if (k > line.begin && _chars[k - 1].pixelSize == c.pixelSize)
                pen += s.font->Kerning(_chars[k - 1].codepoint, c.codepoint, c.pixelSize) * c.factor;
            if (c.inAtlas) {
                // The bearing reaches from the baseline to the glyph's top, so subtracting the
                // height gives its bottom: a bearing of 10 and a height of 13 put it 3 pixels
                // below the baseline.
                const glm::vec2 mn(pen + c.bearing.x * c.factor, baseline + (c.bearing.y - c.atlasSize.y) * c.factor);
                const glm::vec2 mx = mn + glm::vec2(c.atlasSize) * c.factor;
                out.quads.push_back({mn, mx, c.atlasPos, c.atlasSize, c.color, c.baseColor});
            }
            pen += c.advance;
        }
        top -= line.height;
    }
}

}  // namespace zorbin
