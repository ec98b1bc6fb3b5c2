/*
 * Keeps a texture's pixels in CPU memory, layer after layer with tightly packed rows, and manages
 * the lifetime of the GPU copy that goes with them. Moving hands over both the pixels and the GPU
 * handle; resizing keeps the overlapping corner of each layer and marks the texture dirty.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Graphics.h"

namespace zorbin {

Texture::Texture(int width, int height, TextureFormat format)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * static_cast<size_t>(BytesPerPixel()),
                   0);
}

Texture::Texture(int width, int height, int layers, TextureFormat format) : Texture(width, height, format) {
    _layers = std::max(1, layers);
    _array = true;
    // The delegated constructor sized the buffer for a single layer, so it is sized again now that
    // the layer count is known.
    _pixels.assign(LayerBytes() * static_cast<size_t>(_layers), 0);
}

Texture::~Texture() { Graphics::ReleaseTexture(*this); }

Texture::Texture(Texture&& o) noexcept
    : gpuHandle(o.gpuHandle),
      gpuVersion(o.gpuVersion),
      gpuDevice(o.gpuDevice),
      _width(o._width),
      _height(o._height),
      _layers(o._layers),
      _array(o._array),
      _format(o._format),
      _filter(o._filter),
      _wrap(o._wrap),
      _pixels(std::move(o._pixels)),
      _name(std::move(o._name)),
      _version(o._version) {
    // The handle has one owner: left in place, it would be released by the destructor of `o` while
    // this texture still uses it.
    o.gpuHandle = 0;
    o.gpuVersion = 0;
}

Texture& Texture::operator=(Texture&& o) noexcept {
    if (this == &o) return *this;
    // Must come before the handle is overwritten, or this texture's own GPU storage could no
    // longer be reached.
    Graphics::ReleaseTexture(*this);
    gpuHandle = o.gpuHandle;
    gpuVersion = o.gpuVersion;
    gpuDevice = o.gpuDevice;
    _width = o._width;
    _height = o._height;
    _layers = o._layers;
    _array = o._array;
    _format = o._format;
    _filter = o._filter;
    _wrap = o._wrap;
    _pixels = std::move(o._pixels);
    _name = std::move(o._name);
    // If `o` had 7 for both versions, this texture gets 8 beside a GPU version of 7, so the two
    // differ after the move.
    _version = o._version + 1;
    o.gpuHandle = 0;
    o.gpuVersion = 0;
    return *this;
}

void Texture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    const size_t newLayer = static_cast<size_t>(width) * static_cast<size_t>(height) * bpp;
    const size_t oldLayer = LayerBytes();
    std::vector<uint8_t> grown(newLayer * static_cast<size_t>(_layers), 0);
    const int rows = std::min(height, _height);
    const size_t rowBytes = static_cast<size_t>(std::min(width, _width)) * bpp;
    // Copied row by row because the row length changes: at 4 bytes per pixel, going from width 2
    // to 4 moves row 1 from byte 8 to byte 16. Pixels outside the old area stay zero.
    for (int l = 0; l < _layers; ++l)
        for (int y = 0; y < rows; ++y)
            std::memcpy(&grown[newLayer * static_cast<size_t>(l) + static_cast<size_t>(y) * static_cast<size_t>(width) * bpp],
                        &_pixels[oldLayer * static_cast<size_t>(l) + static_cast<size_t>(y) * static_cast<size_t>(_width) * bpp],
                        rowBytes);
    _pixels.swap(grown);
    // The old size is needed up to here, for the source offsets above.
    _width = width;
    _height = height;
    MarkDirty();
}

}  // namespace zorbin
