#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"

namespace zorbin {

class Material;
class Mesh;
class RenderDevice;
class RenderTexture;
class Texture;

// Process-wide drawing state: the device (the null device until a window installs a GL
// one), full-screen passes, the immediate render target and the mirror culling switch.
class Graphics final {
public:
    static RenderDevice& Device();
    // Installs a device (null: back to the null device). GPU objects of the old device are
    // forgotten, not freed: its context is gone by then.
    static void SetDevice(std::unique_ptr<RenderDevice> device);

    // Draws `source` into `destination` (null: the window) through pass `pass` of `material`
    // (null: a plain copy). `source` is "_MainTex" of that draw.
    static void Blit(RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = 0);
    static void Blit(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination,
                     const Material* material = nullptr, int pass = 0) {
        Blit(source.get(), destination, material, pass);
    }

    // The target of immediate clears (null: the window).
    static void SetRenderTarget(RenderTexture* target);
    static void Clear(bool clearDepth, bool clearColor, const Color& color);

    // Swaps front and back faces: a mirrored view turns every triangle's winding around.
    static bool InvertCulling() { return _invertCulling; }
    static void SetInvertCulling(bool invert);

    // The window's pixels, RGBA, top row first; false on the null device.
    static bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    static bool ReadPixels(RenderTexture* source, std::vector<uint8_t>& rgba, int& width, int& height);

    // Draw calls so far in the current frame.
    static int DrawCalls();

    // Called by the resources' destructors.
    static void ReleaseTexture(Texture& t);
    static void ReleaseMesh(Mesh& m);
    static void ReleaseRenderTexture(RenderTexture& rt);

    // How often something was blitted into `rt` (the full-screen chain uses it to tell
    // whether a pass wrote its destination).
    static uint32_t BlitCount(const RenderTexture* rt);

private:
    static inline bool _invertCulling = false;
};

}  // namespace zorbin
