/*
 * Packs glyph bitmaps left to right on shelves in one texture, opening a new shelf above when a
 * row is full. Insert first settles the shelf, then the texture height, and only then copies
 * pixels and advances the cursor. If even the maximum height is too small it clears everything,
 * and the caller must insert again.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace zorbin {

FontAtlas::FontAtlas(int width, int initialHeight, int maxHeight)
    : _texture(std::make_shared<Texture>(width, initialHeight, TextureFormat::R8)),
      _maxHeight(std::max(maxHeight, initialHeight)) {
    _texture->SetName("FontAtlas");
}

void FontAtlas::Clear() {
    std::fill(_texture->Pixels().begin(), _texture->Pixels().end(), uint8_t{0});
    _shelfX = kPadding;
    _shelfY = kPadding;
    _shelfHeight = 0;
    ++_generation;
    _texture->MarkDirty();
}

bool FontAtlas::Insert(int w, int h, const uint8_t* rows, int pitch, glm::ivec2& at) {
    Texture& tex = *_texture;
    // Padding is needed on both sides. Passing this test guarantees that a retry after Clear
    // succeeds.
    if (w + 2 * kPadding > tex.Width() || h + 2 * kPadding > _maxHeight) return false;
    if (_shelfX + w + kPadding > tex.Width()) {  // next shelf
        _shelfY += _shelfHeight + kPadding;
        _shelfX = kPadding;
        _shelfHeight = 0;
    }
    if (_shelfY + h + kPadding > tex.Height()) {
        // Doubles up to the limit, for example 256, 512, 1024, until the shelf fits.
        int height = tex.Height();
        while (_shelfY + h + kPadding > height && height < _maxHeight) height = std::min(height * 2, _maxHeight);
        if (_shelfY + h + kPadding > height) {
            Clear();
            return false;
        }
        tex.Resize(tex.Width(), height);
    }
    at = {_shelfX, _shelfY};
    auto& px = tex.Pixels();
    for (int r = 0; r < h; ++r) {
        // Flips the rows: with h = 3 and _shelfY = 1, source row 0 lands in atlas row 3 and row 2
        // in row 1.
        const int row = _shelfY + (h - 1 - r);
        std::memcpy(&px[static_cast<size_t>(row) * static_cast<size_t>(tex.Width()) + static_cast<size_t>(_shelfX)],
                    rows + static_cast<std::ptrdiff_t>(r) * pitch, static_cast<size_t>(w));
    }
    _shelfX += w + kPadding;
    _shelfHeight = std::max(_shelfHeight, h);
    tex.MarkDirty();
    return true;
}

// Depends on the current height, so recompute after growth: y = 128 is v = 0.5 at height 256 but
// 0.25 at 512.
glm::vec4 FontAtlas::UVRect(glm::ivec2 at, glm::ivec2 size) const {
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    return {static_cast<float>(at.x) / w, static_cast<float>(at.y) / h, static_cast<float>(size.x) / w,
            static_cast<float>(size.y) / h};
}

}  // namespace zorbin
