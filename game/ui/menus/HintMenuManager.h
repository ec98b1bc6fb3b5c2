#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Button;
class GameObject;

// The one-time hint before a level: shows the hint set up for it; OK (or Enter / A, Esc / B)
// continues to the level.
class HintMenuManager final : public Component {
public:
    static constexpr float kContinueDelay = 0.4f;

    void Start() override;
    void Update() override;
    void OkButtonPressed();

    Handle<GameObject> _lateSolorSwitchHint;
    Handle<GameObject> _speedUpPickupsHint;
    Handle<Button> _okButton;

private:
    Subscription _ok;
    bool _continuing = false;
};

}  // namespace zorbin
