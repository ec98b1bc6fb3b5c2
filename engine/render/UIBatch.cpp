#include "engine/render/UIBatch.h"

namespace zorbin {

Event<UIBatch&>& UIOverlayBuildEvent() {
    static Event<UIBatch&> event;
    return event;
}

}  // namespace zorbin
