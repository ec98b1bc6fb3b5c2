/*
 * Activates the hint object chosen in HintMenuSetup and, on OK or Cancel, loads the scene named
 * there after a short delay. Setup has to run before Start, which reads the hint once.
 */
#include "game/ui/menus/HintMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameScenesManager.h"
#include "game/ui/menus/HintMenuSetup.h"

namespace zorbin {

void HintMenuManager::Start() {
    using H = HintsManager::HintsEnum;
    // With another value, such as None, neither hint is activated, but OK still works.
    if (HintMenuSetup::Hint() == H::SpeedUpPickups) {
        if (GameObject* go = _speedUpPickupsHint.Get()) go->SetActive(true);
    } else if (HintMenuSetup::Hint() == H::LateColorSwitch) {
        if (GameObject* go = _lateSolorSwitchHint.Get()) go->SetActive(true);
    }
    if (Button* ok = _okButton.Get()) {
        _ok = ok->onClick.Add(*this, [this] { OkButtonPressed(); });
        ok->Select();
    }
}

void HintMenuManager::Update() {
    // Enter / A reach the selected OK button; Esc / B continue as well, since there is no way back.
    if (Input::GetButtonDown("Cancel")) OkButtonPressed();
}

void HintMenuManager::OkButtonPressed() {
    // Further presses during the delay must not request a second load.
    if (_continuing) return;
    _continuing = true;
    GameScenesManager::LoadSceneAfterDelay(HintMenuSetup::NextSceneName(), kContinueDelay);
}

}  // namespace zorbin
