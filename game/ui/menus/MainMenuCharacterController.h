#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class PlayerColor;

// The main menu's zorbin: stands on the floor in its skating pose, in red.
class MainMenuCharacterController final : public Component {
public:
    MainMenuCharacterController();
    void Awake() override;

    Handle<PlayerColor> _playerColor;

private:
    Handle<Animator> _animator;
};

}  // namespace zorbin
