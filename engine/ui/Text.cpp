/*
 * Lays out a label's text, keeps the results for reuse and writes the glyph rectangles to a mesh.
 * Setters that affect the layout raise _version, and Generate runs TextLayout again when the
 * version, the font's atlas generation or the outside settings no longer match a cache. The drawn
 * layout and the two preferred sizes have separate caches, so that measuring doesn't evict the
 * drawn one. Layout remembers the canvas scale, which PopulateMesh then reuses.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshWriter.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

Text::Text() { UIRoles::Add(this, kUIRoleText); }

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ++_version;
}

const std::shared_ptr<Font>& Text::GetFont() {
    // The default is tried once, so a failed load is not repeated on each call. SetFont sets the
    // same flag, which makes a null font mean no font rather than the default.
    if (!_font && !_fontResolved) {
        _fontResolved = true;
        _font = Font::Default();
    }
    return _font;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    _fontResolved = true;
    ++_version;
}

// Generates setters that raise the version only on a real change, so assigning the same value
// again costs no new layout.
#define ZORBIN_TEXT_SETTER(Name, field, Type) \
    void Text::Set##Name(Type v) {            \
        if (field == v) return;               \
        field = v;                            \
        ++_version;                           \
    }
ZORBIN_TEXT_SETTER(FontSize, _fontSize, int)
ZORBIN_TEXT_SETTER(Alignment, _alignment, TextAnchor)
ZORBIN_TEXT_SETTER(SupportRichText, _richText, bool)
ZORBIN_TEXT_SETTER(HorizontalOverflow, _horizontal, HorizontalWrapMode)
ZORBIN_TEXT_SETTER(VerticalOverflow, _vertical, VerticalWrapMode)
ZORBIN_TEXT_SETTER(LineSpacing, _lineSpacing, float)
ZORBIN_TEXT_SETTER(ResizeTextForBestFit, _bestFit, bool)
#undef ZORBIN_TEXT_SETTER

void Text::SetBestFitSizes(int minSize, int maxSize) {
    _minSize = minSize;
    _maxSize = maxSize;
    ++_version;
}

TextSettings Text::Settings(float scale, glm::vec2 extents, bool wrap, bool truncate) {
    TextSettings s;
    s.font = GetFont().get();
    s.fontSize = static_cast<float>(_fontSize);
    s.color = Color::White();  // the text's own colour is applied when drawing
    s.richText = _richText;
    s.alignment = _alignment;
    s.wrap = wrap;
    s.truncate = truncate;
    s.lineSpacing = _lineSpacing;
    s.extents = extents;
    s.scale = scale;
    s.bestFit = _bestFit;
    s.minSize = _minSize;
    s.maxSize = _maxSize;
    return s;
}

bool Text::Cache::Matches(const TextSettings& s, uint32_t gen, uint64_t ver) const {
    // Compares only what can differ without a version change or between callers. Font size,
    // alignment, spacing and the like are covered by the version, so a new setter for such a
    // setting must raise it.
    return valid && ver == version && gen == generation && s.font == settings.font && s.extents == settings.extents &&
           s.scale == settings.scale && s.wrap == settings.wrap && s.truncate == settings.truncate;
}

const TextLayoutResult& Text::Generate(Cache& cache, const TextSettings& s) {
    const uint32_t gen = s.font ? s.font->AtlasGeneration() : 0;
    if (cache.Matches(s, gen, _version)) return cache.result;
    _layout.Generate(_text, s, cache.result);
    cache.valid = true;
    cache.settings = s;
    cache.version = _version;
    // Read again because the layout may have rasterised glyphs and reset the atlas. Storing the
    // earlier number would make the next call lay out again for nothing.
    cache.generation = s.font ? s.font->AtlasGeneration() : 0;
    return cache.result;
}

const TextLayoutResult& Text::Layout(float canvasScale) {
    _lastScale = canvasScale;
    const Rect r = GetRectTransform().GetRect();
    return Generate(_main, Settings(canvasScale, r.Size(), _horizontal == HorizontalWrapMode::Wrap,
                                    _vertical == VerticalWrapMode::Truncate));
}

float Text::PreferredWidth(float canvasScale) {
    TextSettings s = Settings(canvasScale, {0.0f, 0.0f}, false, false);
    // Best fit would search for a size that fits the zero extents and end at the minimum size, so
    // the text is measured at its own size.
    s.bestFit = false;
    return Generate(_preferredWidth, s).size.x;
}

float Text::PreferredHeight(float canvasScale) {
    const Rect r = GetRectTransform().GetRect();
    // The height depends on the current width through wrapping. The zero height has no effect,
    // since truncation and best fit are both off.
    TextSettings s = Settings(canvasScale, {r.width, 0.0f}, _horizontal == HorizontalWrapMode::Wrap, false);
    s.bestFit = false;
    return Generate(_preferredHeight, s).size.y;
}

void Text::PrepareForLayout(float canvasScale) { Layout(canvasScale); }

void Text::PopulateMesh(UIMeshWriter& writer) {
    Font* font = GetFont().get();
    if (!font) return;
    const TextLayoutResult& layout = Layout(_lastScale);  // lays out again only if the atlas was reset
    const Rect r = GetRectTransform().GetRect();
    writer.SetTexture(font->AtlasTexture().get(), true);
    const FontAtlas& atlas = font->Atlas();
    for (const TextGlyphQuad& q : layout.quads) {
        const glm::vec4 uv = atlas.UVRect(q.atlasPos, q.atlasSize);
        // Quads are relative to the rectangle's minimum corner. Unmarked glyphs take the label's
        // present colour, while glyphs coloured by markup keep theirs and take only its alpha, so
        // a fade reaches both without a new layout.
        writer.Rectangle(r.Min() + q.min, r.Min() + q.max, uv, q.baseColor ? GetColor() : q.color * Color(1, 1, 1, GetColor().a));
    }
}

}  // namespace zorbin
