/*
 * Registers four message names in Awake and forwards each to the matching sound of the menu sound
 * manager, which is looked up in Start.
 */
#include "game/audio/LevelCompleteAnimationSoundController.h"

#include "game/audio/MenuSoundManager.h"

namespace zorbin {

void LevelCompleteAnimationSoundController::Awake() {
    // The name is the link to the sender, so renaming it here means renaming it there too. The
    // message's string argument is ignored.
    RegisterMessage("MoveTransitionSound", [this](const std::string&) { MoveTransitionSound(); });
    RegisterMessage("Woosh0Sound", [this](const std::string&) { Woosh0Sound(); });
    RegisterMessage("Woosh1Sound", [this](const std::string&) { Woosh1Sound(); });
    RegisterMessage("RevealObjectivesSound", [this](const std::string&) { RevealObjectivesSound(); });
}

void LevelCompleteAnimationSoundController::Start() {
    // Until this has run the handle is empty, and a message that arrives earlier plays nothing.
    _menuSoundManager = Handle<MenuSoundManager>(MenuSoundManager::Instance());
}

void LevelCompleteAnimationSoundController::MoveTransitionSound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayMenuMoveTransition();
}
void LevelCompleteAnimationSoundController::Woosh0Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayWoosh0Sound();
}
void LevelCompleteAnimationSoundController::Woosh1Sound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayWoosh1Sound();
}
void LevelCompleteAnimationSoundController::RevealObjectivesSound() {
    if (auto* m = _menuSoundManager.Get()) m->PlayRevealObjectives();
}

}  // namespace zorbin
