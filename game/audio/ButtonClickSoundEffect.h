#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Button;

// Gives the button on its object a click sound.
class ButtonClickSoundEffect final : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    void ButtonClicked();

private:
    Handle<Button> _button;
    Event<>::Token _token = 0;
};

}  // namespace zorbin
