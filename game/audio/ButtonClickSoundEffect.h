#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace zorbin {

// Gives the button on its object a click sound.
class ButtonClickSoundEffect final : public Component {
public:
    void Start() override;

    void ButtonClicked();

private:
    Subscription _subscription;
};

}  // namespace zorbin
