/*
 * Counts one draw call for each run of UI commands, passing over those that cannot be drawn, and
 * numbers render devices from 1 as they are constructed.
 */
#include "engine/render/NullDevice.h"

#include "engine/render/UIBatch.h"

namespace zorbin {

namespace {
uint32_t NextEpoch() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

RenderDevice::RenderDevice() : _epoch(NextEpoch()) {}

void NullDevice::DrawUI(const UIBatch& batch) {
    for (size_t i = 0; i < batch.commands.size();) {
        if (!batch.Drawable(batch.commands[i])) {
            ++i;
            continue;
        }
        i = batch.RunEnd(i);
        ++_drawCalls;
    }
}

}  // namespace zorbin
