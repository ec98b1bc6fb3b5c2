#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FontAtlas.h"

namespace zorbin {

// One rasterised glyph at one pixel size. Metrics are pixels, y up from the baseline.
struct GlyphInfo {
    bool inAtlas = false;     // false for empty glyphs (space) and glyphs too large to pack
    glm::ivec2 atlasPos{0};   // bottom-left of the bitmap in the atlas
    glm::ivec2 size{0};       // bitmap size
    glm::vec2 bearing{0.0f};  // from the pen position to the bitmap's left edge / top edge
    float advance = 0.0f;
    uint32_t glyphIndex = 0;  // 0: the font has no glyph for the character
};

struct FontLineMetrics {
    float ascender = 0.0f;   // above the baseline
    float descender = 0.0f;  // below the baseline, negative
    float lineHeight = 0.0f; // baseline to baseline
};

struct FontFace;

// A FreeType face with its glyph cache and the R8 atlas that holds its glyphs (all sizes).
// Glyphs are rasterised on first use. The CPU side only: the renderer uploads the atlas
// texture when its version changes.
class Font final {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Empty with a warning when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, int faceIndex = 0);
    static std::shared_ptr<Font> LoadFromMemory(std::string bytes, std::string name, int faceIndex = 0);
    // WenQuanYi Micro Hei (CJK and Latin): the copy in the content folder's Fonts/ first, else
    // the system's. Loaded once; empty with a warning when neither exists.
    static std::shared_ptr<Font> Default();

    const std::string& Name() const { return _name; }

    FontLineMetrics LineMetrics(int pixelSize);
    // Rasterises on first use. The reference stays valid until the next GetGlyph call.
    const GlyphInfo& GetGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(uint32_t left, uint32_t right, int pixelSize);
    bool HasCharacter(uint32_t codepoint) const;

    FontAtlas& Atlas() { return _atlas; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return _atlas.GetTexture(); }
    // Changes when the atlas was cleared: every cached glyph position is void.
    uint32_t AtlasGeneration() const { return _atlas.Generation(); }

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;  // larger text is drawn scaled from this

private:
    Font() = default;
    bool SetSize(int pixelSize);

    std::unique_ptr<FontFace> _face;
    std::string _name;
    int _currentSize = 0;
    FontAtlas _atlas;
    std::unordered_map<uint64_t, GlyphInfo> _glyphs;
    std::unordered_map<int, FontLineMetrics> _lineMetrics;
    std::vector<uint8_t> _scratch;
};

}  // namespace zorbin
