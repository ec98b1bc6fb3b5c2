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

Texture::~Texture() { Graphics::ReleaseTexture(*this); }

Texture::Texture(Texture&& o) noexcept
    : gpuHandle(o.gpuHandle),
      gpuVersion(o.gpuVersion),
      gpuDevice(o.gpuDevice),
      _width(o._width),
      _height(o._height),
      _format(o._format),
      _filter(o._filter),
      _wrap(o._wrap),
      _pixels(std::move(o._pixels)),
      _name(std::move(o._name)),
      _version(o._version) {
    o.gpuHandle = 0;
    o.gpuVersion = 0;
}

Texture& Texture::operator=(Texture&& o) noexcept {
    if (this == &o) return *this;
    Graphics::ReleaseTexture(*this);
    gpuHandle = o.gpuHandle;
    gpuVersion = o.gpuVersion;
    gpuDevice = o.gpuDevice;
    _width = o._width;
    _height = o._height;
    _format = o._format;
    _filter = o._filter;
    _wrap = o._wrap;
    _pixels = std::move(o._pixels);
    _name = std::move(o._name);
    _version = o._version + 1;
    o.gpuHandle = 0;
    o.gpuVersion = 0;
    return *this;
}

void Texture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    std::vector<uint8_t> grown(static_cast<size_t>(width) * static_cast<size_t>(height) * bpp, 0);
    const int rows = std::min(height, _height);
    const size_t rowBytes = static_cast<size_t>(std::min(width, _width)) * bpp;
    for (int y = 0; y < rows; ++y)
        std::memcpy(&grown[static_cast<size_t>(y) * static_cast<size_t>(width) * bpp],
                    &_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) * bpp], rowBytes);
    _pixels.swap(grown);
    _width = width;
    _height = height;
    MarkDirty();
}

}  // namespace zorbin
