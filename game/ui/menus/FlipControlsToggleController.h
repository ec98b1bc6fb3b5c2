#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Toggle;

// The switch that swaps the touch halves for jump and colour switch.
class FlipControlsToggleController final : public Component {
public:
    void Start() override;
    void ToggleValueHasChanged(bool on);

    Handle<Toggle> _toggle;

private:
    Subscription _changed;
};

}  // namespace zorbin
