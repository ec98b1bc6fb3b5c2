/*
 * Accepts rendering calls without producing an image. Draw and Blit add one to the tally and
 * DrawUI adds one per run, while BeginFrame sets it back to zero, so read the count before the
 * next frame begins.
 */
#pragma once

#include "engine/render/RenderDevice.h"

namespace zorbin {

// Draws nothing and counts draw calls: the device of headless runs, tests and benchmarks.
class NullDevice final : public RenderDevice {
public:
    bool IsGpu() const override { return false; }
    void BeginFrame(int, int) override { _drawCalls = 0; }
    void SetTarget(RenderTexture*, const glm::ivec4&) override {}
    void Clear(bool, bool, const Color&) override {}
    void SetCamera(const glm::mat4&, const glm::mat4&, const glm::vec3&) override {}
    void SetInvertCulling(bool) override {}
    void SetStream(std::span<const RenderVertex>, std::span<const uint32_t>) override {}
    void Draw(const DrawParams&) override { ++_drawCalls; }
    void DrawUI(const UIBatch& batch) override;
    void Blit(RenderTexture*, RenderTexture*, const Material*, int) override { ++_drawCalls; }
    // The output arguments stay untouched, so use them only after a true result.
    bool ReadPixels(RenderTexture*, std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace zorbin
