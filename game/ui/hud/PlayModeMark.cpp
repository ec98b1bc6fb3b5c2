/*
 * Chooses the mark once, at the start, from the play mode, then keeps the speed label in step with
 * the replay.
 */
#include "game/ui/hud/PlayModeMark.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/WatchRun.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

void PlayModeMark::Start() {
    using Mode = PlayModeSetup::PlayModeEnum;
    const Mode mode = PlayModeSetup::PlayMode();
    if (mode == Mode::Normal) {
        GetGameObject().SetActive(false);
        return;
    }
    if (Text* t = _text.Get()) t->SetText(LocalizationManager::LocalizedString(mode == Mode::Practice ? "PracticeMark" : "WatchMark"));
    if (GameObject* go = _speedButtonGO.Get()) go->SetActive(mode == Mode::Watch);
}

// Without a replay the speed counts as 0, the initial _shownSpeed, so the authored label stays
// until one exists. Afterwards the text is written only on a change, and any speed but 2 reads
// "1x".
void PlayModeMark::Update() {
    const WatchRun* watch = WatchRun::Instance();
    const int speed = watch ? watch->Speed() : 0;
    if (speed == _shownSpeed) return;
    _shownSpeed = speed;
    if (Text* t = _speedText.Get()) t->SetText(speed == 2 ? "2x" : "1x");
}

}  // namespace zorbin
