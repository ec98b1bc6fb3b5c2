/*
 * Forwards drawing requests to the one installed device and keeps the little state that surrounds
 * it. A null target and the backbuffer object both mean the window, and both reach the device as
 * null. The release functions drop a resource's GPU handles, calling the device only if it is the
 * one that made them.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Mesh.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace zorbin {

namespace {
// Never destroyed: textures and meshes held in statics release themselves at exit.
std::unique_ptr<RenderDevice>& DevicePtr() {
    static auto* device = new std::unique_ptr<RenderDevice>(std::make_unique<NullDevice>());
    return *device;
}
RenderTexture* g_immediateTarget = nullptr;
}  // namespace

RenderDevice& Graphics::Device() { return *DevicePtr(); }

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
    DevicePtr() = device ? std::move(device) : std::make_unique<NullDevice>();
    // The new device starts with no target and normal culling, so state set for the old one must
    // not linger here.
    g_immediateTarget = nullptr;
    _invertCulling = false;
}

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
    RenderTexture* dst = destination && !destination->IsBackbuffer() ? destination : nullptr;
    Device().Blit(source, dst, material, pass);
    // Window blits are counted on the backbuffer object, where BlitCount(nullptr) looks for them.
    ++(dst ? dst : &RenderTexture::Backbuffer())->blitCount;
}

void Graphics::SetRenderTarget(RenderTexture* target) {
    g_immediateTarget = target && !target->IsBackbuffer() ? target : nullptr;
    const int w = g_immediateTarget ? g_immediateTarget->Width() : RenderTexture::Backbuffer().Width();
    const int h = g_immediateTarget ? g_immediateTarget->Height() : RenderTexture::Backbuffer().Height();
    // The viewport is reset to the whole target along with the switch.
    Device().SetTarget(g_immediateTarget, {0, 0, w, h});
}

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color) {
    // The device takes colour before depth, the reverse of this function's order.
    Device().Clear(clearColor, clearDepth, color);
}

void Graphics::SetInvertCulling(bool invert) {
    _invertCulling = invert;
    Device().SetInvertCulling(invert);
}

bool Graphics::ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return Device().ReadPixels(nullptr, rgba, width, height);
}

bool Graphics::ReadPixels(RenderTexture* source, std::vector<uint8_t>& rgba, int& width, int& height) {
    return Device().ReadPixels(source && !source->IsBackbuffer() ? source : nullptr, rgba, width, height);
}

int Graphics::DrawCalls() { return Device().DrawCalls(); }

void Graphics::ReleaseTexture(Texture& t) {
    // A handle from an earlier device could name an unrelated object in the present one, so it is
    // released only when the epochs match. The fields are zeroed either way, which makes a second
    // release harmless.
    if (t.gpuHandle && t.gpuDevice == Device().Epoch()) Device().ReleaseTexture(t);
    t.gpuHandle = 0;
    t.gpuVersion = 0;
}

void Graphics::ReleaseMesh(Mesh& m) {
    // The vertex buffer stands for the whole set: when it is 0, the device is not asked to free
    // the index buffer or vertex array.
    if (m.gpuVertexBuffer && m.gpuDevice == Device().Epoch()) Device().ReleaseMesh(m);
    m.gpuVertexBuffer = m.gpuIndexBuffer = m.gpuVertexArray = 0;
    m.gpuVersion = 0;
}

void Graphics::ReleaseRenderTexture(RenderTexture& rt) {
    // Here the framebuffer handle decides for all attachments, including the multisampled ones.
    if (rt.gpuFramebuffer && rt.gpuDevice == Device().Epoch()) Device().ReleaseRenderTexture(rt);
    rt.gpuFramebuffer = rt.gpuColorTexture = rt.gpuDepthBuffer = rt.gpuDepthTexture = 0;
    rt.gpuMsaaFramebuffer = rt.gpuMsaaColor = rt.gpuMsaaDepth = 0;
    rt.gpuWidth = rt.gpuHeight = rt.gpuSamples = 0;
}

uint32_t Graphics::BlitCount(const RenderTexture* rt) {
    return (rt ? rt : &RenderTexture::Backbuffer())->blitCount;
}

}  // namespace zorbin
