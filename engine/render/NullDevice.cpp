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
    for (const auto& c : batch.commands)
        if (c.indexCount > 0) ++_drawCalls;
}

}  // namespace zorbin
