#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace zorbin {

// Enlarges its object by half while it is selected (controller and keyboard focus).
class PulsingSelectableHighlight final : public Component, public ISelectHandler, public IDeselectHandler {
public:
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
};

}  // namespace zorbin
