/*
 * Turns pickup counts and the player's stored record into three row states, copies them to the row
 * widgets, and drives the animator and the input focus. _showMenu and _showMenuTime are shared by
 * all of it: they make repeated show and hide calls harmless and decide whether a button press is
 * passed on. The button handlers change nothing here; they only raise events, so hiding the menu
 * is left to whoever handles them.
 */
#include "game/ui/hud/PauseMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Check.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/ui/hud/PauseObjective.h"

namespace zorbin {

void PauseMenuManager::Awake() {
    Check::Null(_animator);
    Check::Null(_objective0);
    Check::Null(_objective1);
    Check::Null(_objective2);
}

void PauseMenuManager::ShowMenu(int worldNum, int levelNum, int pickedCoins, int totalCoins, int pickedCrystals,
                                int totalCrystals) {
    if (_showMenu) return;
    _showMenu = true;
    // Real time, because the interaction delay has to run out while game time is paused.
    _showMenuTime = Time::RealtimeSinceStartup();
    GameDataManager* data = GameDataManager::Instance();
    LevelDynamicData record;
    bool tutorial = false;
    if (const auto& custom = MainGameSetup::CustomLevel()) {
        // A level played from a file has no stored record; its numbers are those of another level.
        tutorial = custom->IsTutorial();
    } else if (data) {
        record = data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum);
        tutorial = data->LevelStaticData(worldNum, levelNum).IsTutorial();
    }
    using O = LevelDynamicData::ObjectiveEnum;
    // With 2 of 5 picked the text is "2<size=30> / 5</size>", the size tag covering the slash and
    // the total. A completed row leaves the string from an earlier pause in its state, and
    // ApplyObjective does not send it.
    auto row = [](PauseObjectiveState& s, bool done, int picked, int total) {
        s.completed = done;
        if (!done) s.objectiveText = std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
    };
    row(_objectives[0], record.Objective(O::Coins), pickedCoins, totalCoins);
    row(_objectives[1], record.Objective(O::Crystals), pickedCrystals, totalCrystals);
    // The third objective has no count: its row shows only the lock and the checkmark, both taken
    // from the record.
    _objectives[2].locked = !record.CanCompleteNoColorSwitchObjective();
    _objectives[2].completed = record.Objective(O::NoColorSwitch);
    for (int i = 0; i < 3; ++i) ApplyObjective(i);
    _tutorialTriggered = tutorial;
    if (Animator* a = _animator.Get()) {
        a->SetBool(kShowMenuParam, true);
        if (tutorial) a->SetTrigger(kTutorialTrigger);
        // The menu's first frame already shows the new state.
        a->Update(0.01f);
    }
    Focus(true);
}

// Copies state i, from 0 to 2, to its widget. A missing widget is skipped, but the state remains
// readable through Objective. Only row 2 has its lock set, and only rows 0 and 1 a count.
void PauseMenuManager::ApplyObjective(int i) {
    const Handle<PauseObjective>* rows[] = {&_objective0, &_objective1, &_objective2};
    PauseObjective* row = rows[i]->Get();
    if (!row) return;
    const PauseObjectiveState& s = _objectives[i];
    row->SetCompleted(s.completed);
    if (i == 2)
        row->SetLocked(s.locked);
    else if (!s.completed)
        row->SetObjectiveText(s.objectiveText);  // a completed row keeps its authored text
}

// Presses are refused from this call on, even while the animator is still playing the menu out.
void PauseMenuManager::HideMenu() {
    if (!_showMenu) return;
    _showMenu = false;
    if (Animator* a = _animator.Get()) a->SetBool(kShowMenuParam, false);
    Focus(false);
}

void PauseMenuManager::Focus(bool show) {
    Button* button = _continueButton.Get();
    EventSystem* events = EventSystem::Current();
    if (!button || !events) return;
    if (show) {
        events->SetSelectedGameObject(&button->GetGameObject());
        return;
    }
    // Submit during play must not reach a hidden button.
    GameObject* selected = events->CurrentSelectedGameObject();
    // Climbs from the selected object to the root. Meeting this menu's transform means the
    // selection lies inside the menu and is cleared; a selection elsewhere is left alone.
    for (const Transform* t = selected ? &selected->GetTransform() : nullptr; t; t = t->Parent())
        if (t == &GetTransform()) {
            events->SetSelectedGameObject(nullptr);
            return;
        }
}

// The comparison is strict: for a menu shown at 10.0 s, a press at 10.5 s is still ignored and one
// at 10.6 s counts.
bool PauseMenuManager::CanInteractWithMenu() const {
    return _showMenu && Time::RealtimeSinceStartup() - _showMenuTime > kInteractionDelay;
}

void PauseMenuManager::HomeButtonPressed() {
    if (CanInteractWithMenu() && HomeButtonPressedEvent.HasSubscribers()) HomeButtonPressedEvent.Invoke();
}

void PauseMenuManager::RestartButtonPressed() {
    if (CanInteractWithMenu() && RestartButtonPressedEvent.HasSubscribers()) RestartButtonPressedEvent.Invoke();
}

void PauseMenuManager::ContinueButtonPressed() {
    if (CanInteractWithMenu() && ContinueButtonPressedEvent.HasSubscribers()) ContinueButtonPressedEvent.Invoke();
}

}  // namespace zorbin
