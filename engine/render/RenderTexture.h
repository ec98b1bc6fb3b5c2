#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace zorbin {

// A colour target with an optional depth buffer that cameras render into and materials
// sample. GPU storage is made on first use and freed by Release() or the destructor. A
// render texture bound to a sampler named "_CameraDepthTexture" gives its depth instead of
// its colour (not for multisampled targets).
class RenderTexture final : public std::enable_shared_from_this<RenderTexture> {
public:
    // depthBits 0, 16 or 24 (8 is taken as 16: the smallest depth buffer GL offers).
    RenderTexture(int width, int height, int depthBits = 24, std::string name = {});
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int DepthBits() const { return _depthBits; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Multisampling (1 = off); the image is resolved before it is sampled.
    int AntiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(int samples) { _antiAliasing = samples < 1 ? 1 : samples; }
    bool IsPowerOfTwo() const { return _powerOfTwo; }
    void SetIsPowerOfTwo(bool v) { _powerOfTwo = v; }
    // Editor-side flag kept for completeness; nothing is ever saved.
    bool DontSave() const { return _dontSave; }
    void SetDontSave(bool v) { _dontSave = v; }
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter f) { _filter = f; }

    // Frees the GPU storage (it is made again when next used).
    void Release();
    bool IsCreated() const { return gpuFramebuffer != 0; }

    // The window's own framebuffer, as the destination handed to full-screen passes of a
    // camera that draws to the screen. Its size follows Screen.
    static RenderTexture& Backbuffer();
    bool IsBackbuffer() const { return _backbuffer; }

    // A pooled texture of that size, returned with ReleaseTemporary; reused across frames
    // so full-screen chains allocate nothing once warm.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    static void ClearTemporaryPool();

    // Renderer-owned GPU state.
    uint32_t gpuFramebuffer = 0;
    uint32_t gpuColorTexture = 0;
    uint32_t gpuDepthBuffer = 0;
    uint32_t gpuDepthTexture = 0;  // single-sampled targets keep depth as a texture
    uint32_t gpuMsaaFramebuffer = 0;
    uint32_t gpuMsaaColor = 0;
    uint32_t gpuMsaaDepth = 0;
    uint32_t gpuDevice = 0;
    int gpuWidth = 0, gpuHeight = 0, gpuSamples = 0;
    bool gpuNeedsResolve = false;
    // Bumped by every blit into this target.
    uint32_t blitCount = 0;

private:
    struct BackbufferTag {};
    explicit RenderTexture(BackbufferTag);

    int _width;
    int _height;
    int _depthBits;
    std::string _name;
    int _antiAliasing = 1;
    bool _powerOfTwo = false;
    bool _dontSave = false;
    bool _backbuffer = false;
    TextureFilter _filter = TextureFilter::Bilinear;

    friend class Graphics;
};

}  // namespace zorbin
