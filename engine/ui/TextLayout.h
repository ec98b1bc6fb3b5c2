#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace zorbin {

class Font;

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 14.0f;
    Color color = Color::White();
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at the rectangle's width
    bool truncate = true;       // drop lines that do not fit the rectangle's height
    float lineSpacing = 1.0f;
    glm::vec2 extents{0.0f};    // the rectangle, canvas units
    float scale = 1.0f;         // pixels per canvas unit: glyphs are rasterised at size x scale
    bool bestFit = false;       // the largest size in [minSize, maxSize] whose text fits
    int minSize = 10;
    int maxSize = 40;
};

// A glyph quad in canvas units, relative to the rectangle's bottom-left corner.
struct TextGlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::ivec2 atlasPos;
    glm::ivec2 atlasSize;
    Color color;
    bool baseColor;
};

struct TextLayoutResult {
    std::vector<TextGlyphQuad> quads;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines (before truncation)
    int lineCount = 0;
    float fontSize = 0.0f;  // the size used (best fit may choose a smaller one)
    uint32_t atlasGeneration = 0;
};

// Lays out styled text: lines broken at spaces and between CJK characters (never before
// closing punctuation), a word longer than a line broken where it must; each line as tall as
// its largest character; lines aligned in the rectangle. Glyphs are rasterised as needed.
class TextLayout final {
public:
    TextLayout() = default;
    void Generate(std::string_view text, const TextSettings& settings, TextLayoutResult& out);

private:
    struct CharInfo {
        uint32_t codepoint;
        Color color;
        bool baseColor;
        float size;
        int pixelSize;
        float factor;  // canvas units per rasterised pixel
        float advance;
        bool inAtlas;
        glm::ivec2 atlasPos, atlasSize;
        glm::vec2 bearing;
    };
    struct Line {
        size_t begin, end;  // characters [begin, end), trailing spaces excluded from width
        float width;
        float height;
        float ascender;
    };
    void Measure(const TextSettings& s);
    void BreakLines(const TextSettings& s);

    std::vector<StyledChar> _styled;
    std::vector<CharInfo> _chars;
    std::vector<Line> _lines;
};

}  // namespace zorbin
