#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Toggle;

// The music switch: on while the music volume is above 0; switching it on restores the default volume rather than the last slider value.
class MusicToggleController final : public Component {
public:
    void Start() override;
    void ToggleValueHasChanged(bool on);

    Handle<Toggle> _toggle;

private:
    Subscription _changed;
};

}  // namespace zorbin
