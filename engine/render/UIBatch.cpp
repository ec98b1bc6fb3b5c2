#include "engine/render/UIBatch.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {

Event<UIBatch&>& UIOverlayBuildEvent() { return RenderSystem::Get().OverlayBuildEvent; }

}  // namespace zorbin
