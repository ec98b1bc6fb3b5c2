#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class MenuSoundManager;

// Lets the level-complete screen's animations play interface sounds: its markers call these
// operations by name.
class LevelCompleteAnimationSoundController final : public Component {
public:
    void Awake() override;
    void Start() override;

    void MoveTransitionSound();
    void Woosh0Sound();
    void Woosh1Sound();
    void RevealObjectivesSound();

private:
    Handle<MenuSoundManager> _menuSoundManager;
};

}  // namespace zorbin
