#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class MenuSoundManager;

// Lets a level panel's animations play interface sounds: its markers call these operations
// by name.
class LevelPanelAnimationSoundController final : public Component {
public:
    void Awake() override;
    void Start() override;

    void MoveTransitionSound();
    void Woosh0Sound();
    void Woosh1Sound();
    void RevealObjectivesSound();
    void UnlockLockSound();
    void Objective0Sound();
    void Objective1Sound();
    void Objective2Sound();

private:
    Handle<MenuSoundManager> _menuSoundManager;
};

}  // namespace zorbin
