#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace zorbin {

// A growable R8 texture that glyph bitmaps are packed into, shelf by shelf. Rows are stored
// bottom-up (row 0 is v = 0, as GL uploads them), so a bitmap's top row goes to its highest
// atlas row. The atlas grows in height, which keeps every placed glyph where it is; when it
// can grow no more it is cleared and the generation changes (texts lay themselves out again).
class FontAtlas final {
public:
    explicit FontAtlas(int width = 1024, int initialHeight = 256, int maxHeight = 4096);

    // Places a w x h bitmap (rows top-down, `pitch` bytes apart), returns its bottom-left pixel.
    // False when it can never fit (wider than the atlas) or the atlas was full and has just
    // been cleared: the caller starts again.
    bool Insert(int w, int h, const uint8_t* rows, int pitch, glm::ivec2& at);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    uint32_t Generation() const { return _generation; }
    void Clear();

    // Texture coordinates of a placed rectangle: x, y (bottom left), width, height in 0..1.
    glm::vec4 UVRect(glm::ivec2 at, glm::ivec2 size) const;

    static constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours

private:
    std::shared_ptr<Texture> _texture;
    int _maxHeight;
    int _shelfX = kPadding;
    int _shelfY = kPadding;
    int _shelfHeight = 0;
    uint32_t _generation = 1;
};

}  // namespace zorbin
