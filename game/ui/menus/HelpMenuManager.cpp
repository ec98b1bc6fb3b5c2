/*
 * Plays the menu sound, selects the back button and returns to the settings scene. A click and the
 * Cancel button both end in BackButtonPressed.
 */
#include "game/ui/menus/HelpMenuManager.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameScenesManager.h"

namespace zorbin {

void HelpMenuManager::Start() {
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
    if (Button* back = _backButton.Get()) {
        _back = back->onClick.Add(*this, [this] { BackButtonPressed(); });
        back->Select();
    }
}

void HelpMenuManager::Update() {
    if (Input::GetButtonDown("Cancel")) BackButtonPressed();
}

void HelpMenuManager::BackButtonPressed() {
    // Cancel is still polled while the transition runs, so only the first press may play the sound
    // and change the scene.
    if (_leaving) return;
    _leaving = true;
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kSettingsSceneName, kTransitionDuration);
}

}  // namespace zorbin
