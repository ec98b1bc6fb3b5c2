/*
 * Groups neighbouring interface commands into runs that one draw call can cover, and hands out the
 * current render system's overlay event.
 */
#include "engine/render/UIBatch.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {

size_t UIBatch::RunEnd(size_t begin) const {
    const UIDrawCommand& first = commands[begin];
    const Texture* colour = first.texture && !first.alphaTexture ? first.texture : nullptr;
    const Texture* coverage = first.texture && first.alphaTexture ? first.texture : nullptr;
    uint32_t next = first.firstIndex + first.indexCount;
    size_t i = begin + 1;
    for (; i < commands.size(); ++i) {
        const UIDrawCommand& c = commands[i];
        if (!Drawable(c) || c.firstIndex != next || c.clipRect != first.clipRect) break;
        if (c.texture) {
            // An empty slot takes the first texture of its kind: image A, glyphs F, then A again
            // stay one run, while image B after A ends it.
            const Texture*& slot = c.alphaTexture ? coverage : colour;
            if (slot && slot != c.texture) break;
            slot = c.texture;
        }
        next += c.indexCount;
    }
    return i;
}

Event<UIBatch&>& UIOverlayBuildEvent() { return RenderSystem::Get().OverlayBuildEvent; }

}  // namespace zorbin
