#include "game/audio/ButtonClickSoundEffect.h"

#include "engine/ui/Button.h"
#include "game/audio/MenuSoundManager.h"

namespace zorbin {

void ButtonClickSoundEffect::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    _button = Handle<Button>(button);
    _token = button->onClick.Add([this] { ButtonClicked(); });
}

void ButtonClickSoundEffect::OnDestroy() {
    if (Button* b = _button.Get()) b->onClick.Remove(_token);
}

void ButtonClickSoundEffect::ButtonClicked() {
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayButtonClick();
}

}  // namespace zorbin
