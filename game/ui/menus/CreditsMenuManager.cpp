/*
 * Routes the back button and the Cancel input to the same exit, and plays the transition sound on
 * entering and on leaving.
 */
#include "game/ui/menus/CreditsMenuManager.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameScenesManager.h"

namespace zorbin {

void CreditsMenuManager::Start() {
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
    if (Button* back = _backButton.Get()) {
        _back = back->onClick.Add(*this, [this] { BackButtonPressed(); });
        // Selected at once so that a keyboard or pad can use it without a pointer.
        back->Select();
    }
}

void CreditsMenuManager::Update() {
    if (Input::GetButtonDown("Cancel")) BackButtonPressed();
}

void CreditsMenuManager::BackButtonPressed() {
    // Further presses during the transition would otherwise start it and its sound again.
    if (_leaving) return;
    _leaving = true;
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kSettingsSceneName, kTransitionDuration);
}

}  // namespace zorbin
