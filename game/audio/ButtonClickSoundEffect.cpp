/*
 * Subscribes to the button's click at start and passes each click to the menu sounds.
 */
#include "game/audio/ButtonClickSoundEffect.h"

#include "engine/ui/Button.h"
#include "game/audio/MenuSoundManager.h"

namespace zorbin {

void ButtonClickSoundEffect::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    _subscription = button->onClick.Add(*this, [this] { ButtonClicked(); });
}

void ButtonClickSoundEffect::ButtonClicked() {
    // Looked up on each click; without a manager the click is silent.
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayButtonClick();
}

}  // namespace zorbin
