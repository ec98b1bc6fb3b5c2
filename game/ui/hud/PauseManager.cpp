/*
 * Holds the paused state between a pause request and the end of the resume countdown. _paused
 * stays true for that whole span, and _resuming marks the part of it in which ResumeRoutine runs.
 * The menu's button events are only passed on through this component's own events, so a press on
 * continue does not resume by itself: a subscriber has to call ResumeGame.
 */
#include "game/ui/hud/PauseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "game/core/Check.h"
#include "game/core/ExtensionMethods.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TweenPosition.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PauseMenuManager.h"

namespace zorbin {

void PauseManager::Start() {
    Check::Null(_pauseMenuPrefab);
    if (MainGameParts* parts = MainGameParts::Instance()) _gameCameraTweenPosition = parts->_gameCameraTweenPosition;
    _timeManager = TimeManager::Instance();
    if (CoreManagers* core = CoreManagers::Instance()) _HUDManager = core->_HUDManager;
}

void PauseManager::PauseGame() {
    if (_paused) {
        // A pause during the resume countdown: the gameplay manager has already gone back to
        // paused, so stay frozen and bring the menu back rather than resume under it.
        if (_resuming) {
            // The routine has to stop first. Left running, it would reach its end and unfreeze
            // time with the menu open.
            ExtensionMethods::StopUniqueCoroutine(*this, "ResumeRoutine");
            _resuming = false;
            ShowMenu();
            // The countdown may have stopped partway, for example at 0.6 s with 0.5 reported. 1 is
            // the value of a full countdown, and the HUD itself is still hidden from the first
            // pause.
            if (HUDManager* hud = _HUDManager.Get()) hud->SetPauseResumeInfo(1.0f);
            if (TweenPosition* tween = _gameCameraTweenPosition.Get()) tween->SetTargetPos({0.0f, 0.0f, 2.0f});
        }
        return;
    }
    ShowMenu();
    if (TimeManager* t = _timeManager.Get()) t->SetPause(true);
    if (HUDManager* hud = _HUDManager.Get()) hud->SetHideAll(true);
    if (TweenPosition* tween = _gameCameraTweenPosition.Get()) tween->SetTargetPos({0.0f, 0.0f, 2.0f});
    _paused = true;
}

void PauseManager::ShowMenu() {
    int pickedCoins = 0, totalCoins = 0, pickedCrystals = 0, totalCrystals = 0;
    if (CoinManager* c = CoinManager::Instance()) {
        pickedCoins = c->NumberOfPickedCoins();
        totalCoins = c->NumberOfCoins();
    }
    if (CrystalManager* c = CrystalManager::Instance()) {
        pickedCrystals = c->NumberOfPickedCrystals();
        totalCrystals = c->NumberOfCrystals();
    }
    // The handle also fails when the menu was destroyed in the meantime, and then a new one is
    // made and subscribed to.
    if (!_pauseMenuManager.IsAlive()) {
        // The menu is made on the first pause and reused afterwards.
        GameObject* menu = _pauseMenuPrefab ? Instantiate(*_pauseMenuPrefab, &GetTransform()) : nullptr;
        PauseMenuManager* made = menu ? menu->GetComponent<PauseMenuManager>() : nullptr;
        // With no template, or one whose instance lacks the component, a bare object carries the
        // menu, so the code below can rely on having one.
        if (!made) {
            if (menu) Destroy(menu);
            GameObject& bare = GameObject::Create("PauseMenu");
            bare.GetTransform().SetParent(&GetTransform(), false);
            made = &bare.AddComponent<PauseMenuManager>();
        }
        PauseMenuManager& m = *made;
        // Subscribed only when a menu is made. Doing this on each pause would risk reporting one
        // press several times.
        _menuContinue = m.ContinueButtonPressedEvent.Add(*this, [this] { ContinueButtonPressedEvent.Invoke(); });
        _menuHome = m.HomeButtonPressedEvent.Add(*this, [this] { HomeButtonPressedEvent.Invoke(); });
        _menuRestart = m.RestartButtonPressedEvent.Add(*this, [this] { RestartButtonPressedEvent.Invoke(); });
        _pauseMenuManager = &m;
    }
    _pauseMenuManager->ShowMenu(MainGameSetup::StaticWorldNum(), MainGameSetup::StaticLevelNum(), pickedCoins,
                                totalCoins, pickedCrystals, totalCrystals);
}

// Only starts the countdown. _paused is left true, which is how a PauseGame during the countdown
// finds its way into the resuming branch.
void PauseManager::ResumeGame() {
    if (!_paused) return;
    _resuming = true;
    ExtensionMethods::StartUniqueCoroutine(*this, "ResumeRoutine", ResumeRoutine());
}

Routine PauseManager::ResumeRoutine() {
    if (PauseMenuManager* m = _pauseMenuManager.Get()) m->HideMenu();
    if (TweenPosition* tween = _gameCameraTweenPosition.Get()) tween->SetTargetPos({0.0f, 0.0f, 0.0f});
    float elapsedTime = 0.0f;
    const float duration = kResumeDuration;
    // Counts unscaled time, since game time is paused until the loop ends. The body runs at least
    // once, and the reported fraction can pass 1: frames of 0.25 s give sums up to 1.25, so the
    // last report is 1.25 / 1.2, about 1.04.
    do {
        elapsedTime += Time::UnscaledDeltaTime();
        if (HUDManager* hud = _HUDManager.Get()) hud->SetPauseResumeInfo(elapsedTime / duration);
        co_await WaitForEndOfFrame();
    } while (elapsedTime < duration);
    // No wait separates these steps, so the HUD, game time and both flags change within the same
    // frame.
    if (HUDManager* hud = _HUDManager.Get()) hud->SetHideAll(false);
    if (TimeManager* t = _timeManager.Get()) t->SetPause(false);
    _paused = false;
    _resuming = false;
}

}  // namespace zorbin
