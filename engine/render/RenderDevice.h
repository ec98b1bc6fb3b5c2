#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/RenderVertex.h"

namespace zorbin {

class Material;
class Mesh;
class RenderTexture;
class Shader;
class Texture;
struct ShaderPass;
struct UIBatch;

// One draw: a material pass over either a range of the frame's vertex stream (already in
// world space) or a mesh kept on the GPU with its own object-to-world matrix.
struct DrawParams {
    const Material* material = nullptr;
    int pass = 0;
    const Mesh* mesh = nullptr;  // null: the stream set by SetStream
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::mat4 objectToWorld{1.0f};
    // World to projector texture space, for projector passes ("zorbin_Projector").
    const glm::mat4* projector = nullptr;
};

// What the renderer asks of a graphics API. The renderer does all culling, sorting and
// batching itself, so the null device (headless runs) exercises the same paths and only
// counts what it is given.
class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Draws something (false for the null device).
    virtual bool IsGpu() const = 0;
    // Stamps GPU objects so a new device (a new GL context) never trusts old names.
    uint32_t Epoch() const { return _epoch; }

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Null or the backbuffer: the window. The viewport is in pixels of the target.
    virtual void SetTarget(RenderTexture* target, const glm::ivec4& viewport) = 0;
    virtual void Clear(bool color, bool depth, const Color& c) = 0;
    virtual void SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& position) = 0;
    virtual void SetInvertCulling(bool invert) = 0;
    virtual void SetStream(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices) = 0;
    virtual void Draw(const DrawParams& params) = 0;
    virtual void DrawUI(const UIBatch& batch) = 0;
    // Full-target pass: `source` is bound as "_MainTex"; no material copies the source.
    virtual void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) = 0;
    // Pixels of a target (null: the window), RGBA, top row first. False when nothing can
    // be read (the null device).
    virtual bool ReadPixels(RenderTexture* source, std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void EndFrame() {}

    virtual void ReleaseTexture(Texture&) {}
    virtual void ReleaseMesh(Mesh&) {}
    virtual void ReleaseRenderTexture(RenderTexture&) {}

    // Draw calls (draws, interface commands and blits) since BeginFrame.
    int DrawCalls() const { return _drawCalls; }

protected:
    int _drawCalls = 0;

private:
    uint32_t _epoch;
};

// The OpenGL 3.3 core device (engine/render/detail/GlDevice.h). Needs a current GL context
// for its whole life; install it with Graphics::SetDevice(CreateGlDevice()). Null with a
// warning when the context lacks what the renderer needs.
std::unique_ptr<RenderDevice> CreateGlDevice();

}  // namespace zorbin
