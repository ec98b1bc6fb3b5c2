#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace zorbin {

class Texture;

// One screen-space interface draw list, filled by the interface toolkit each frame and
// drawn by the renderer after the cameras. Positions are pixels from the bottom left.
struct UIVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

struct UIDrawCommand {
    const Texture* texture = nullptr;  // null: plain colour (white texel)
    bool alphaTexture = false;         // R8 coverage (glyphs) rather than RGBA
    glm::vec4 clipRect{0, 0, 0, 0};    // x, y, width, height in pixels; zero size: no clipping
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UIBatch {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    int screenWidth = 0;
    int screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // Whether a command draws anything: indices given, all of them in the batch.
    bool Drawable(const UIDrawCommand& c) const {
        return c.indexCount > 0 && static_cast<size_t>(c.firstIndex) + c.indexCount <= indices.size();
    }
    // The commands from `begin` (drawable) that one draw takes: drawable, their indices
    // following on, the same clip, and at most one colour texture and one coverage texture
    // between them (plain colour needs neither). Returns the first command after them. The
    // devices draw (and count) one call per run, in order, so the picture is the same.
    size_t RunEnd(size_t begin) const;
};

// Invoked by the renderer once per rendered frame, after the cameras, with a cleared batch
// sized to the screen; the interface toolkit subscribes and fills it. Headless runs invoke
// it too (nothing is drawn), so layout and batching are exercised everywhere. The current
// runtime's (RenderSystem::OverlayBuildEvent).
Event<UIBatch&>& UIOverlayBuildEvent();

}  // namespace zorbin
