/*
 * Sets the scale to 1.5 on selection and to exactly 1 on deselection, whatever it was before.
 */
#include "game/ui/menus/PulsingSelectableHighlight.h"

#include "engine/core/GameObject.h"

namespace zorbin {

void PulsingSelectableHighlight::OnSelect(BaseEventData&) { GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f}); }

void PulsingSelectableHighlight::OnDeselect(BaseEventData&) { GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); }

}  // namespace zorbin
