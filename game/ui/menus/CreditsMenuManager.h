#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Button;

// The credits screen's way back to the settings (its button, or Esc / B).
class CreditsMenuManager final : public Component {
public:
    static constexpr float kTransitionDuration = 0.4f;

    void Start() override;
    void Update() override;
    void BackButtonPressed();

    Handle<Button> _backButton;

private:
    Subscription _back;
    bool _leaving = false;
};

}  // namespace zorbin
