#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace zorbin {

class Font;

// A text label: a font (WenQuanYi Micro Hei by default), size in canvas units, alignment in
// its rectangle, wrapping and rich-text markup (see RichText). The layout is kept until the
// text, the rectangle, the font settings or the canvas scale change; colour changes (fades)
// cost no relayout.
class Text final : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // The font, loading the default on first use; empty when no font can be loaded.
    const std::shared_ptr<Font>& GetFont();
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool v);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool v);
    void SetBestFitSizes(int minSize, int maxSize);

    // Canvas units: the width on one line per paragraph; the height at the current width.
    float PreferredWidth(float canvasScale = 1.0f);
    float PreferredHeight(float canvasScale = 1.0f);

    // The current layout (laid out at the given scale if anything changed).
    const TextLayoutResult& Layout(float canvasScale = 1.0f);

    void PrepareForLayout(float canvasScale) override;
    void PopulateMesh(UIMeshWriter& writer) override;

private:
    TextSettings Settings(float scale, glm::vec2 extents, bool wrap, bool truncate);
    struct Cache {
        bool valid = false;
        TextSettings settings;
        uint32_t generation = 0;
        uint64_t version = 0;
        TextLayoutResult result;
        bool Matches(const TextSettings& s, uint32_t gen, uint64_t ver) const;
    };
    const TextLayoutResult& Generate(Cache& cache, const TextSettings& s);

    std::string _text;
    std::shared_ptr<Font> _font;
    bool _fontResolved = false;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    float _lastScale = 1.0f;
    uint64_t _version = 1;  // bumped by every setter that changes the layout
    Cache _main;
    Cache _preferredWidth;
    Cache _preferredHeight;
    TextLayout _layout;
};

}  // namespace zorbin
