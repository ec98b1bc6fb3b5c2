/*
 * Runs the world selection screen from arrival to leaving. Awake decides which panels are locked,
 * then Start launches Present, which switches the event system off, focuses a world, plays the
 * entry move and, after a delay, shows at most one unlock before input returns. The event system's
 * enabled state doubles as the input flag that AcceptsInput reads for world presses and the back
 * key. Leaving goes through the two GoTo methods, which play the exit move and request the next
 * scene.
 */
#include "game/ui/menus/WorldSelectionManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/Check.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/regional/AdManager.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/SimpleAlertController.h"
#include "game/ui/menus/WorldPanel.h"

namespace zorbin {

void WorldSelectionManager::Awake() {
    Time::SetTargetFrameRate(60);
    Check::Null(_animator);
    if (_worldPanels.empty()) Log::Warning("WorldSelectionManager: no world panels");
    _gameDataManager = GameDataManager::Instance();
    GameDataManager* data = _gameDataManager;
    // Without game data no panel gets locked.
    if (!data) return;
    // Only the authored worlds have panels; a record naming more changes nothing here.
    const int worlds = std::min(static_cast<int>(_worldPanels.size()), data->NumberOfWorlds());
    // A world already played (on another device, say) needs no unlock show.
    for (int w = 1; w < worlds; ++w) {
        WorldDynamicData& world = data->WorldDynamicDataForCurrenctPlayer(w);
        if (world.LevelData(0).IsFinished()) world.MarkUnlockWasShown();
    }
    // Must follow the loop above, so that worlds just marked get no lock. A world whose
    // predecessor is finished but whose unlock is still to be shown is locked here too;
    // UnlockWorldIfNeeded then opens it with the animation. World 0 is left out and stays open.
    for (int w = 1; w < worlds; ++w)
        if (!data->WorldDynamicDataForCurrenctPlayer(w).UnlockWasShown())
            if (WorldPanel* panel = _worldPanels[static_cast<size_t>(w)].Get()) panel->Lock();
}

void WorldSelectionManager::Start() { StartCoroutine(Present()); }

void WorldSelectionManager::OnDestroy() {
    // The counter's callback captures this, so its subscription ends with the manager.
    _counterToken.Reset();
}

Routine WorldSelectionManager::Present() {
    // Input stays off until the completion passed to UnlockWorldIfNeeded turns it on again.
    if (EventSystem* events = _eventSystem.Get()) events->SetEnabled(false);
    if (ZorbinCountController* counter = _zorbinCountController.Get()) {
        if (_gameDataManager)
            counter->SetCount(_gameDataManager->GameDynamicData().CurrentPlayerData().NumberOfCompletedObjectives());
        _counterToken = counter->ButtonPressedEvent.Add(*this, [this] { ShowZorbinsCountAlert(); });
    }
    Focus(FocusWorld());
    if (Animator* a = _animator.Get()) {
        a->SetTrigger(kMoveUpTrigger);
        a->Update(0.01f);
    }
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    co_await WaitForSecondsRealtime(kUnlockDelay);
    // Captures a handle instead of this, because the completion can run as late as the end of the
    // padlock's animation, when the manager may be gone.
    UnlockWorldIfNeeded([h = Handle<WorldSelectionManager>(this)] {
        WorldSelectionManager* self = h.Get();
        if (!self) return;
        if (EventSystem* events = self->_eventSystem.Get()) events->SetEnabled(true);
        // The newly opened world takes the focus from the one chosen before the unlock; -1 means
        // none opened.
        if (self->_unlockedWorld >= 0) self->Focus(self->_unlockedWorld);
    });
}

// For a world of 10 levels this reads level 9. A world without levels counts as unfinished, as
// does an index outside the data.
bool WorldSelectionManager::LastLevelFinished(int worldNum) const {
    GameDataManager* data = _gameDataManager;
    if (!data || worldNum < 0 || worldNum >= data->NumberOfWorlds()) return false;
    const int levels = data->WorldStaticData(worldNum).NumberOfLevels();
    return levels > 0 && data->LevelDynamicDataForCurrentPlayer(worldNum, levels - 1).IsFinished();
}

// Opens one world per call, the lowest that is due. If worlds 1 and 2 are both due, only world 1
// opens now and world 2 keeps its lock.
void WorldSelectionManager::UnlockWorldIfNeeded(std::function<void()> completion) {
    GameDataManager* data = _gameDataManager;
    const int worlds = data ? std::min(static_cast<int>(_worldPanels.size()), data->NumberOfWorlds()) : 0;
    for (int w = 0; w + 1 < worlds; ++w) {
        WorldDynamicData& next = data->WorldDynamicDataForCurrenctPlayer(w + 1);
        if (next.UnlockWasShown() || !LastLevelFinished(w)) continue;
        // Marked before the animation starts, so leaving the screen midway does not bring the same
        // unlock up again.
        next.MarkUnlockWasShown();
        // Set before the unlock, since without a padlock the completion runs inside the call and
        // already reads it.
        _unlockedWorld = w + 1;
        if (WorldPanel* panel = _worldPanels[static_cast<size_t>(w + 1)].Get()) {
            // WorldPanel::Unlock drops the completion of a panel that is not locked, so this
            // relies on Awake having locked each world whose unlock is still to be shown.
            panel->Unlock(std::move(completion));
            return;
        }
        break;
    }
    // Reached when no world is due or its panel is missing; the completion must still run, as it
    // gives input back.
    if (completion) completion();
}

// With panels 0 to 2 open and 3 locked, a last played world 1 gives 1, while 3 gives 2. Present
// calls this before the unlock, so a world about to open still counts as locked here.
int WorldSelectionManager::FocusWorld() const {
    const int panels = static_cast<int>(_worldPanels.size());
    // Focus ignores -1 through its range check.
    if (panels == 0) return -1;
    int open = 0;
    for (int w = 0; w < panels; ++w)
        if (const WorldPanel* p = _worldPanels[static_cast<size_t>(w)].Get(); p && !p->IsLocked()) open = w;
    if (!_gameDataManager) return open;
    const int last = _gameDataManager->LastPlayedWorldNumForCurrentPlayer();
    if (last < 0 || last >= panels) {
        Log::Warning("WorldSelectionManager: the last played world " + std::to_string(last) +
                     " is not authored; the focus goes to world " + std::to_string(open));
        return open;
    }
    const WorldPanel* p = _worldPanels[static_cast<size_t>(last)].Get();
    return p && !p->IsLocked() ? last : open;
}

void WorldSelectionManager::Focus(int worldNum) {
    if (worldNum < 0 || worldNum >= static_cast<int>(_worldButtons.size())) return;
    Button* button = _worldButtons[static_cast<size_t>(worldNum)].Get();
    EventSystem* events = _eventSystem.Get();
    if (!button || !events) return;
    events->SetSelectedGameObject(&button->GetGameObject());
    // Where the keys start again after a touch elsewhere dropped the focus.
    events->SetFirstSelectedGameObject(&button->GetGameObject());
}

// Without an event system, only a scene transition holds input back.
bool WorldSelectionManager::AcceptsInput() const {
    if (GameScenesManager::IsInTransition()) return false;
    const EventSystem* events = _eventSystem.Get();
    return !events || events->Enabled();
}

void WorldSelectionManager::ShowZorbinsCountAlert() {
    SimpleAlertController* alert = _zorbinsCountAlert.Get();
    if (!alert || AlertShown()) return;
    alert->ShowAlert();
    Button* ok = _zorbinsCountAlertButton.Get();
    if (EventSystem* events = _eventSystem.Get(); events && ok) events->SetSelectedGameObject(&ok->GetGameObject());
}

// The object stays active until the hide animation has finished, so a closing alert still counts
// as shown. A back key pressed meanwhile goes to HideAlert, which ignores it, and does not leave
// the screen.
bool WorldSelectionManager::AlertShown() const {
    const SimpleAlertController* alert = _zorbinsCountAlert.Get();
    return alert && alert->GetGameObject().ActiveInHierarchy();
}

void WorldSelectionManager::Update() {
    // The focus goes from a closed alert back to the counter that opened it.
    const bool alertShown = AlertShown();
    if (_alertWasShown && !alertShown)
        if (EventSystem* events = _eventSystem.Get())
            if (ZorbinCountController* counter = _zorbinCountController.Get())
                events->SetSelectedGameObject(&counter->GetGameObject());
    // Kept for the next frame, so the focus is handed back once, on the frame where the alert is
    // first seen gone.
    _alertWasShown = alertShown;
    // The back key leaves like the back button; an open alert takes it first.
    if (!Input::GetButtonDown("Cancel") || !AcceptsInput()) return;
    if (AlertShown()) {
        // AlertShown has just proved the handle is not null.
        _zorbinsCountAlert.Get()->HideAlert();
        return;
    }
    BackButtonPressed();
}

void WorldSelectionManager::WorldButtonPressed(int worldNum) {
    // A panel reports itself unlocked as soon as its animation starts, so IsLocked alone would let
    // a world be entered in the middle of its unlock.
    if (!AcceptsInput() || worldNum < 0 || worldNum >= static_cast<int>(_worldPanels.size())) return;
    const WorldPanel* panel = _worldPanels[static_cast<size_t>(worldNum)].Get();
    if (!panel || panel->IsLocked()) return;
    GoToLevelSelectionMenu(worldNum);
    AdManager::instance()->ShowYuanSheng();
}

// Does not test AcceptsInput itself; WorldButtonPressed does so before calling.
void WorldSelectionManager::GoToLevelSelectionMenu(int worldNum) {
    if (Animator* a = _animator.Get()) a->SetTrigger(kMoveDownTrigger);
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    int level = 0;
    if (GameDataManager* data = _gameDataManager) {
        // Only the last played world resumes at its last level; others open at level 0.
        if (data->LastPlayedWorldNumForCurrentPlayer() == worldNum) level = data->LastPlayedLevelNumForCurrentPlayer();
        const int levels = data->WorldStaticData(worldNum).NumberOfLevels();
        if (level < 0 || level >= levels) {
            // A saved level 12 in a world of 10 levels becomes 9. The inner max keeps the upper
            // bound at 0 for a world without levels, since std::clamp needs its low bound no
            // higher than its high one.
            const int clamped = std::clamp(level, 0, std::max(levels - 1, 0));
            Log::Warning("WorldSelectionManager: level " + std::to_string(level) + " of world " +
                         std::to_string(worldNum) + " is not authored; opening level " + std::to_string(clamped));
            level = clamped;
        }
    }
    // Stored before the transition is requested, so the choice is in place when the next scene
    // starts.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, worldNum, level);
    GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName, kTransitionDuration);
}

void WorldSelectionManager::BackButtonPressed() {
    if (!AcceptsInput()) return;
    GoToMainMenu();
}

void WorldSelectionManager::GoToMainMenu() {
    if (Animator* a = _animator.Get()) a->SetTrigger(kMoveDownTrigger);
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}

}  // namespace zorbin
