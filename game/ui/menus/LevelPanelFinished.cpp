/*
 * Presents a finished level's result and decides what its practice and watch buttons may do.
 * SetRunActions stores the offer in _checkpoints and _canWatch, and the press handlers test those
 * two again, so a press without an offer does nothing. PracticeButtonPressed opens the chooser,
 * MoveChoice shifts the highlight, and a click or SubmitChoice ends in ChoiceButtonPressed, which
 * reports the split. Separately, a pop keeps one completion until the "TransitionDidFinish"
 * message arrives.
 */
#include "game/ui/menus/LevelPanelFinished.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"
#include "game/core/Check.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

void LevelPanelFinished::Awake() {
    Check::Null(_medalImage);
    Check::Null(_timeText);
    Check::Null(_animator);
    RegisterMessage("TransitionDidFinish", [this](const std::string&) { TransitionDidFinish(); });
}

// The sign is written apart from the magnitude, so the divisions work on a positive number.
// 83.4567 becomes 83457 ms: 83457 / 60000 = 1, 83 % 60 = 23 and 457 remain, giving "1:23.457".
std::string LevelPanelFinished::TimeText(float time) {
    // Whole milliseconds, rounded: 24.9 s stored as a float shows as 24.900, not 24.899.
    const long long total = std::llround(std::fabs(static_cast<double>(time)) * 1000.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld.%03lld", time < 0.0f ? "-" : "", total / 60000,
                  total / 1000 % 60, total % 1000);
    return buffer;
}

void LevelPanelFinished::SetLevelTime(float time) {
    _levelTime = time;
    if (Text* t = _timeText.Get()) t->SetText(TimeText(time));
}

void LevelPanelFinished::SetMedalType(MedalTypeEnum medal) {
    static constexpr const char* kSprites[4] = {"MedalNone", "MedalBronze", "MedalSilver", "MedalGold"};
    const int i = static_cast<int>(medal);
    // A value outside the four medals falls back to the first sprite, "MedalNone".
    if (Image* image = _medalImage.Get()) image->SetSprite(InterfaceAtlas::Get(kSprites[i >= 0 && i < 4 ? i : 0]));
}

void LevelPanelFinished::SetObjectiveDisabled(int i, bool disabled) {
    if (Animator* a = _animator.Get()) a->SetBool(kObjectiveDisableBools[i], disabled);
}

// The index must be 0 to 2, as it goes straight into the trigger table.
void LevelPanelFinished::PopObjective(int i, std::function<void()> completion) {
    if (_completion) Log::Error("Running new transition while old one is still active.");
    _completion = std::move(completion);
    if (Animator* a = _animator.Get()) a->SetTrigger(kObjectivePopTriggers[i]);
}

void LevelPanelFinished::SetRunActions(bool hasRun, int checkpoints, const std::string& watchReasonKey) {
    // Capped at the number of buttons the chooser has: a run that reached 11 checkpoints offers 8,
    // splits 0 to 7.
    _checkpoints = hasRun ? std::min(checkpoints, kMaxPracticeCheckpoints) : 0;
    _canWatch = hasRun && watchReasonKey.empty();
    if (GameObject* go = _practiceButtonGO.Get()) go->SetActive(_checkpoints > 0);
    if (GameObject* go = _watchButtonGO.Get()) go->SetActive(hasRun);
    if (Button* b = _watchButton.Get()) b->SetInteractable(_canWatch);
    if (Text* t = _watchReasonText.Get()) {
        t->SetText(hasRun && !_canWatch ? LocalizationManager::LocalizedString(watchReasonKey) : std::string());
        t->GetGameObject().SetActive(hasRun && !_canWatch);
    }
    for (std::size_t i = 0; i < _choiceGOs.size(); ++i)
        if (GameObject* go = _choiceGOs[i].Get()) go->SetActive(static_cast<int>(i) < _checkpoints);
    // An open chooser could still highlight a choice beyond the new count.
    CloseChooser();
}

bool LevelPanelFinished::ChooserOpen() const {
    const GameObject* go = _chooserGO.Get();
    return go && go->ActiveSelf();
}

void LevelPanelFinished::PracticeButtonPressed() {
    if (_checkpoints <= 0) return;
    // The furthest checkpoint first: the hard part is usually the last one reached.
    _choice = _checkpoints - 1;
    if (GameObject* go = _chooserGO.Get()) go->SetActive(true);
    ShowChoice();
}

void LevelPanelFinished::WatchButtonPressed() {
    if (_canWatch) WatchButtonPressedEvent.Invoke();
}

void LevelPanelFinished::CloseChooser() {
    if (GameObject* go = _chooserGO.Get()) go->SetActive(false);
}

void LevelPanelFinished::MoveChoice(int delta) {
    if (!ChooserOpen() || _checkpoints <= 0) return;
    // Stops at the ends instead of wrapping: with 3 checkpoints, a step right from 2 stays at 2.
    _choice = std::clamp(_choice + delta, 0, _checkpoints - 1);
    ShowChoice();
}

void LevelPanelFinished::SubmitChoice() {
    if (ChooserOpen()) ChoiceButtonPressed(_choice);
}

void LevelPanelFinished::ChoiceButtonPressed(int split) {
    if (split < 0 || split >= _checkpoints) return;
    // Closed before the event, so listeners already find ChooserOpen false.
    CloseChooser();
    PracticeChosenEvent.Invoke(split);
}

void LevelPanelFinished::ShowChoice() {
    for (std::size_t i = 0; i < _choiceImages.size(); ++i)
        if (Image* image = _choiceImages[i].Get())
            image->SetColor(static_cast<int>(i) == _choice ? Color(0.96f, 0.76f, 0.26f, 1.0f) : Color(0.30f, 0.33f, 0.50f, 1.0f));
}

void LevelPanelFinished::TransitionDidFinish() {
    // Emptied before the call, so the completion can itself start the next pop: its new completion
    // is neither reported as overlapping nor cleared afterwards.
    auto completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
}

}  // namespace zorbin
