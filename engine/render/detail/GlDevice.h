#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/RenderDevice.h"

namespace zorbin {

// The OpenGL 3.3 core device (GLSL kept to the GLES 3.0 subset). Needs a current GL
// context for its whole life; install it with Graphics::SetDevice(GlDevice::Create()).
class GlDevice final : public RenderDevice {
public:
    // Null with a warning when the context lacks what the renderer needs.
    static std::unique_ptr<GlDevice> Create();
    ~GlDevice() override;

    // Helpers for code that only clears the window.
    static void SetViewport(int width, int height);
    static void Clear(const Color& color);
    static const char* Version();

    bool IsGpu() const override { return true; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void SetTarget(RenderTexture* target, const glm::ivec4& viewport) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& position) override;
    void SetInvertCulling(bool invert) override;
    void SetStream(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices) override;
    void Draw(const DrawParams& params) override;
    void DrawUI(const UIBatch& batch) override;
    void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) override;
    bool ReadPixels(RenderTexture* source, std::vector<uint8_t>& rgba, int& width, int& height) override;
    void EndFrame() override;
    void ReleaseTexture(Texture& t) override;
    void ReleaseMesh(Mesh& m) override;
    void ReleaseRenderTexture(RenderTexture& rt) override;

    // Device state, defined in the source file.
    struct State;

private:
    GlDevice();
    bool Init();

    std::unique_ptr<State> _s;
};

}  // namespace zorbin
