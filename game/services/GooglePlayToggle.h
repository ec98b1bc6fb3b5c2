#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Toggle;

// The sign-in switch of a menu: shows whether the player is signed in, signs out when switched
// off and in when switched on; a failed sign-in ("UncheckGooglePlay") switches it off.
class GooglePlayToggle final : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Handle<Toggle> _toggle;

private:
    void ValueChanged(bool on);

    Subscription _token;
    bool _listening = false;
};

}  // namespace zorbin
