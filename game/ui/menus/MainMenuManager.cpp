/*
 * Runs the first menu: it answers the buttons, leaves for other scenes and quits on the back key.
 * Button presses and the back key pass through AcceptsInput first. Start and settings both go out
 * through Leave, while the achievements view opens without a change of scene. Sign-in messages
 * only switch that view's button on or off.
 */
#include "game/ui/menus/MainMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/Check.h"
#include "game/core/GameScenesManager.h"
#include "game/regional/AdManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/TarloNewsClient.h"
#include "game/ui/menus/AchievementsList.h"

namespace zorbin {

MainMenuManager::MainMenuManager() {
    // The sign-in service reaches the menu by message, through the object named "MainMenu".
    RegisterMessage("ActivateGamecenterButton", [this](const std::string&) { ActivateGamecenterButton(); });
    RegisterMessage("DeactivateGamecenterButton", [this](const std::string&) { DeactivateGamecenterButton(); });
}

void MainMenuManager::Awake() {
    Check::Null(_animator);
    Check::Null(_gameCenterButton);
    if (GooglePlayManager* play = GooglePlayManager::Instance()) play->EnsureAuthentication();
}

void MainMenuManager::Start() {
    // The local game service is always there, so its achievements view is always open.
    ActivateGamecenterButton();
    if (!androidInitialized) {
        if (GooglePlayManager* play = GooglePlayManager::Instance()) play->EnsureAuthentication();
        // The routine waits on its own, so Start carries on at once and the menu is usable before
        // the news is due.
        StartCoroutine(ShowNews());
        androidInitialized = true;
    }
    // Focus needs both the button and the event system; if either is missing, nothing is selected
    // here.
    if (Button* start = _startButton.Get())
        if (EventSystem* events = _eventSystem.Get()) {
            events->SetSelectedGameObject(&start->GetGameObject());
            // Where the keys start again after a touch elsewhere dropped the focus.
            events->SetFirstSelectedGameObject(&start->GetGameObject());
        }
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
}

Routine MainMenuManager::ShowNews() {
    // Waits in real time, so a changed time scale neither delays nor hurries the news.
    co_await WaitForSecondsRealtime(kNewsDelay);
    TarloNewsClient::ShowPushCampaign();
}

// Refuses input during a scene transition, so a second press can't start another one on top of it.
// With no event system set, input counts as enabled.
bool MainMenuManager::AcceptsInput() const {
    if (GameScenesManager::IsInTransition()) return false;
    const EventSystem* events = _eventSystem.Get();
    return !events || events->Enabled();
}

void MainMenuManager::Update() {
    if (!Input::GetButtonDown("Cancel") || !AcceptsInput()) return;
    // The open achievements view takes the back key for itself.
    if (AchievementsList* list = _achievementsList.Get(); list && list->HoldsBackKey()) return;
    Runtime::Current().RequestQuit();
}

// The animation and the sound are each skipped if their object is gone, but the scene transition
// is requested regardless.
void MainMenuManager::Leave(const char* sceneName) {
    if (Animator* a = _animator.Get()) a->SetTrigger(kOutroTriggerID);
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(sceneName, kTransitionDuration);
}

// Doesn't ask AcceptsInput itself; StartButtonPressed does so before calling it.
void MainMenuManager::GoToWorldSelectionMenu() { Leave(GameScenesManager::kWorldSelectionSceneName); }

void MainMenuManager::StartButtonPressed() {
    if (!AcceptsInput()) return;
    GoToWorldSelectionMenu();
    AdManager::instance()->ShowYuanSheng();
}

void MainMenuManager::SettingsButtonPressed() {
    if (!AcceptsInput()) return;
    Leave(GameScenesManager::kSettingsSceneName);
    AdManager::instance()->ShowYuanSheng();
}

void MainMenuManager::GameCenterButtonPressed() {
    if (!AcceptsInput()) return;
    if (AchievementsList* list = _achievementsList.Get()) list->Show();
}

void MainMenuManager::ActivateGamecenterButton() {
    if (Button* b = _gameCenterButton.Get()) b->SetInteractable(true);
}

void MainMenuManager::DeactivateGamecenterButton() {
    if (Button* b = _gameCenterButton.Get()) b->SetInteractable(false);
}

}  // namespace zorbin
