#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Toggle;

// The sound switch: on while the sound volume is above 0; switching it on restores full volume.
class SoundToggleController final : public Component {
public:
    void Start() override;
    void ToggleValueHasChanged(bool on);

    Handle<Toggle> _toggle;

private:
    Subscription _changed;
};

}  // namespace zorbin
