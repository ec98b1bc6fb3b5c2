/*
 * Forwards named animation messages to the shared menu sound player. Awake ties the message names
 * to this class's methods, Start looks up the manager, and each method then makes one call on it.
 * The manager is held through a Handle that is asked for its object on every call, so with no
 * manager a message plays nothing.
 */
#include "game/audio/LevelPanelAnimationSoundController.h"

#include "game/audio/MenuSoundManager.h"

namespace zorbin {

// The strings are what the animation markers send. Renaming a method can leave its string as it
// is, but changing a string cuts off the markers that use it. The text that comes with a message
// is ignored.
void LevelPanelAnimationSoundController::Awake() {
    RegisterMessage("MoveTransitionSound", [this](const std::string&) { MoveTransitionSound(); });
    RegisterMessage("Woosh0Sound", [this](const std::string&) { Woosh0Sound(); });
    RegisterMessage("Woosh1Sound", [this](const std::string&) { Woosh1Sound(); });
    RegisterMessage("RevealObjectivesSound", [this](const std::string&) { RevealObjectivesSound(); });
    RegisterMessage("UnlockLockSound", [this](const std::string&) { UnlockLockSound(); });
    RegisterMessage("Objective0Sound", [this](const std::string&) { Objective0Sound(); });
    RegisterMessage("Objective1Sound", [this](const std::string&) { Objective1Sound(); });
    RegisterMessage("Objective2Sound", [this](const std::string&) { Objective2Sound(); });
}

void LevelPanelAnimationSoundController::Start() {
    _menuSoundManager = Handle<MenuSoundManager>(MenuSoundManager::Instance());
}

void LevelPanelAnimationSoundController::MoveTransitionSound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayMenuMoveTransition();
}
void LevelPanelAnimationSoundController::Woosh0Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayWoosh0Sound();
}
void LevelPanelAnimationSoundController::Woosh1Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayWoosh1Sound();
}
void LevelPanelAnimationSoundController::RevealObjectivesSound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayRevealObjectives();
}
void LevelPanelAnimationSoundController::UnlockLockSound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayUnlockLock();
}
void LevelPanelAnimationSoundController::Objective0Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayObjective0Sound();
}
void LevelPanelAnimationSoundController::Objective1Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayObjective1Sound();
}
void LevelPanelAnimationSoundController::Objective2Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayObjective2Sound();
}

}  // namespace zorbin
