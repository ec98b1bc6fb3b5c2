#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorbin {

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// Pixels on the CPU plus the GPU object the renderer makes from them. Code that changes
// the pixels calls MarkDirty(); the renderer uploads the changed texture before drawing.
// Headless runs never create GPU objects. Rows are stored bottom row first, as GL takes
// them: row 0 is v = 0. An array texture holds layers of the same size one after another (a
// shader samples it as sampler2DArray), so surfaces of different patterns share one draw.
class Texture final {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    // An array texture of `layers` layers (at least one).
    Texture(int width, int height, int layers, TextureFormat format = TextureFormat::RGBA8);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Moves hand the GPU object over to the new texture.
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Layers() const { return _layers; }
    bool IsArray() const { return _array; }
    TextureFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == TextureFormat::RGBA8 ? 4 : 1; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Bytes of one layer; layer i starts at i * LayerBytes() in Pixels().
    size_t LayerBytes() const {
        return static_cast<size_t>(_width) * static_cast<size_t>(_height) * static_cast<size_t>(BytesPerPixel());
    }
    // Grows the texture keeping every old pixel at its layer, row and column (glyph atlases
    // grow this way).
    void Resize(int width, int height);

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter f) { _filter = f; MarkDirty(); }
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap w) { _wrap = w; MarkDirty(); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void MarkDirty() { ++_version; }
    uint32_t Version() const { return _version; }

    // Renderer-owned GPU state (a GL name and the version it holds); 0 means not uploaded.
    uint32_t gpuHandle = 0;
    uint32_t gpuVersion = 0;
    uint32_t gpuDevice = 0;  // which device made gpuHandle (a new GL context starts over)

private:
    int _width;
    int _height;
    int _layers = 1;
    bool _array = false;
    TextureFormat _format;
    TextureFilter _filter = TextureFilter::Bilinear;
    TextureWrap _wrap = TextureWrap::Clamp;
    std::vector<uint8_t> _pixels;
    std::string _name;
    uint32_t _version = 1;
};

}  // namespace zorbin
