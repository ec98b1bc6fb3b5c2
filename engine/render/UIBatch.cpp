#include "engine/render/UIBatch.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {

Event<UIBatch&>& UIOverlayBuildEvent() {
    static Event<UIBatch&> event;
    // Whoever listens wants frames: make sure the current runtime renders them.
    if (Runtime::HasCurrent()) RenderSystem::Get();
    return event;
}

}  // namespace zorbin
