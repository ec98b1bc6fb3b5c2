/*
 * Turns font files or raw bytes into FreeType faces and serves line metrics, kerning and
 * rasterised glyphs from them. Load reads a file and passes its bytes to LoadFromMemory, which
 * builds the face and the Font around it. GetGlyph answers from the glyph cache and, on a miss,
 * renders through the face and copies the bitmap into the atlas. The face has one active size,
 * shared by metrics, glyphs and kerning, so each of them goes through SetSize before reading
 * scaled data.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Resources.h"

namespace zorbin {

namespace {

// One FreeType library for all faces; each face keeps it alive.
struct Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

// Only a weak reference stays here, so FreeType shuts down with the last face and the next load
// starts it again. A failed start is not remembered: the Library without a handle dies with the
// rejected face.
std::shared_ptr<Library> SharedLibrary() {
    static std::weak_ptr<Library> weak;
    auto lib = weak.lock();
    if (!lib) {
        lib = std::make_shared<Library>();
        weak = lib;
    }
    return lib;
}

constexpr const char* kDefaultFontFile = "wqy-microhei.ttc";
constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

struct FontFace {
    std::shared_ptr<Library> library;
    std::string bytes;  // FreeType reads the face from this memory for its whole life
    FT_Face face = nullptr;
    // The body runs before the members are destroyed, so the face is closed while its bytes and
    // library still exist.
    ~FontFace() {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because destroying _face needs the complete FontFace, which the header only
// declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, int faceIndex) {
    std::string error;
    auto bytes = FileIO::ReadFile(path, FileIO::kDefaultMaxBytes, error);
    if (!bytes) {
        Log::Warning("Font: cannot read " + path.string() + ": " + error);
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), path.string(), faceIndex);
}

std::shared_ptr<Font> Font::LoadFromMemory(std::string bytes, std::string name, int faceIndex) {
    auto face = std::make_unique<FontFace>();
    face->library = SharedLibrary();
    if (!face->library->handle) {
        Log::Warning("Font: FreeType could not start");
        return nullptr;
    }
    // The bytes must reach their final home before FreeType gets a pointer to them. Later only the
    // unique_ptr moves, not the FontFace, so that pointer stays good.
    face->bytes = std::move(bytes);
    const FT_Error err = FT_New_Memory_Face(face->library->handle,
                                            reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                                            static_cast<FT_Long>(face->bytes.size()), faceIndex, &face->face);
    if (err != 0) {
        // Keeps ~FontFace from closing a face that was never opened.
        face->face = nullptr;
        Log::Warning("Font: " + name + " is not a font FreeType can read (error " + std::to_string(err) + ")");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_face = std::move(face);
    font->_name = std::move(name);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (font || tried) return font;
    // Set before the search, so a failure also counts: later calls return null without touching
    // the disk or repeating the warning.
    tried = true;
    std::error_code ec;
    const auto content = Resources::Root() / "Fonts" / kDefaultFontFile;
    // With an empty root the path would be relative and resolve against the working directory. The
    // error_code overload reports failure as false instead of throwing.
    if (!Resources::Root().empty() && std::filesystem::is_regular_file(content, ec))
        font = Load(content);
    else if (std::filesystem::is_regular_file(kSystemFontPath, ec))
        font = Load(kSystemFontPath);
    else
        Log::Warning(std::string("Font: ") + kDefaultFontFile + " not found in the content folder's Fonts/ nor at " +
                     kSystemFontPath);
    return font;
}

// Skips FreeType when the size is already active. _currentSize moves only on success, so a refused
// size is tried again next time. Width 0 means "same as the height".
bool Font::SetSize(int pixelSize) {
    if (_currentSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    _currentSize = pixelSize;
    return true;
}

FontLineMetrics Font::LineMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = _lineMetrics.find(pixelSize); it != _lineMetrics.end()) return it->second;
    FontLineMetrics m;
    if (SetSize(pixelSize)) {
        // FreeType gives these in 26.6 fixed point, 64 units to the pixel: 960 becomes 15.0.
        const FT_Size_Metrics& sm = _face->face->size->metrics;
        m.ascender = static_cast<float>(sm.ascender) / 64.0f;
        m.descender = static_cast<float>(sm.descender) / 64.0f;
        m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    }
    // Stored even when SetSize failed, so such a size keeps returning zero metrics.
    _lineMetrics.emplace(pixelSize, m);
    return m;
}

const GlyphInfo& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Size in the high half, character in the low half: 'A' (0x41) at 16 pixels gives
    // 0x0000001000000041. Clamping first lets all sizes above the maximum share one entry.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    GlyphInfo g;
    FT_Face face = _face->face;
    // Index 0 is not rejected: the font's own missing-glyph shape is rendered and cached under
    // this character.
    g.glyphIndex = FT_Get_Char_Index(face, codepoint);
    if (SetSize(pixelSize) && FT_Load_Glyph(face, g.glyphIndex, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        g.size = {static_cast<int>(bm.width), static_cast<int>(bm.rows)};
        if (g.size.x > 0 && g.size.y > 0 && bm.buffer) {
            const uint8_t* rows = bm.buffer;
            int pitch = bm.pitch;
            // With a negative pitch the top row lies last in memory. Insert wants the top row
            // first, so start there and let the pitch step back: pitch -16 with 10 rows starts at
            // byte 144.
            if (pitch < 0) rows += static_cast<std::ptrdiff_t>(-pitch) * (g.size.y - 1);
            // Insert returns false both for a bitmap that can never fit and for an atlas it has
            // just cleared. The generation tells them apart, and only the second case is retried.
            // The slot's bitmap is still intact then, as no other glyph was loaded in between.
            const uint32_t generation = _atlas.Generation();
            g.inAtlas = _atlas.Insert(g.size.x, g.size.y, rows, pitch, g.atlasPos);
            if (_atlas.Generation() != generation) {
                // The atlas was full and has been cleared: every cached glyph is void.
                _glyphs.clear();
                g.inAtlas = _atlas.Insert(g.size.x, g.size.y, rows, pitch, g.atlasPos);
            }
        }
    }
    // Glyphs that failed to load or did not fit are cached as well, so they are not rasterised
    // again on each call.
    return _glyphs.emplace(key, g).first->second;
}

// Returns the pen adjustment between two characters in pixels, usually negative for pairs that
// move closer. It is 0 when the face has no kerning data or a FreeType call fails. Results are not
// cached.
float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) {
    FT_Face face = _face->face;
    if (!FT_HAS_KERNING(face)) return 0.0f;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (!SetSize(pixelSize)) return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                       &delta) != 0)
        return 0.0f;
    return static_cast<float>(delta.x) / 64.0f;
}

bool Font::HasCharacter(uint32_t codepoint) const { return FT_Get_Char_Index(_face->face, codepoint) != 0; }

}  // namespace zorbin
