/*
 * Gives render targets their size and depth, frees their GPU storage, and lends temporary ones
 * from a process-wide pool. GetTemporary marks an entry as in use and ReleaseTemporary only clears
 * that mark, so the pool keeps its share of the target and can lend the same object again.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"

namespace zorbin {

namespace {
struct PoolEntry {
    std::shared_ptr<RenderTexture> rt;
    bool inUse = false;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _depthBits(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)),
      _name(std::move(name)) {}

RenderTexture::RenderTexture(BackbufferTag) : _width(1), _height(1), _depthBits(24), _backbuffer(true) {
    _name = "Backbuffer";
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() {
    if (!_backbuffer) Graphics::ReleaseRenderTexture(*this);
}

RenderTexture& RenderTexture::Backbuffer() {
    static RenderTexture screen{BackbufferTag{}};
    // Read again on each call, so a kept reference shows the old size until Backbuffer() is next
    // called.
    screen._width = Screen::Width();
    screen._height = Screen::Height();
    return screen;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Rounded as the constructor does; otherwise a request for 8 bits would never match the 16 a
    // pooled target reports.
    const int depth = depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24);
    for (auto& e : Pool()) {
        if (!e.inUse && e.rt->Width() == width && e.rt->Height() == height && e.rt->DepthBits() == depth) {
            e.inUse = true;
            return e.rt;
        }
    }
    auto& pool = Pool();
    pool.push_back({std::make_shared<RenderTexture>(width, height, depth, "TempBuffer"), true});
    return pool.back().rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    for (auto& e : Pool())
        if (e.rt == rt) e.inUse = false;
}

// Targets still held by callers outlive the pool; releasing one later finds no entry and changes
// nothing.
void RenderTexture::ClearTemporaryPool() { Pool().clear(); }

}  // namespace zorbin
