/*
 * Runs timed scene changes as routines and lets one run at a time through a flag shared by both
 * kinds. TransitionToScene loads in the background during the wait, while LoadSceneAfterDelay
 * starts loading only once the wait is over. The plain load calls neither check nor set that flag.
 */
#include "game/core/GameScenesManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace zorbin {

void GameScenesManager::TransitionToScene(const std::string& sceneName, float minDuration) {
    // A request made during a transition is dropped, not queued.
    if (InTransition()) return;
    if (GameScenesManager* m = Instance()) m->StartCoroutine(m->Transition(sceneName, minDuration));
}

void GameScenesManager::LoadSceneAfterDelay(const std::string& sceneName, float delay) {
    if (InTransition()) return;
    if (GameScenesManager* m = Instance()) m->StartCoroutine(m->DelayedLoad(sceneName, delay));
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the wait.
Routine GameScenesManager::Transition(std::string sceneName, float minDuration) {
    InTransition() = true;
    // No button may react while the screen leaves.
    Handle<EventSystem> dispatcher(EventSystem::Current());
    if (EventSystem* es = dispatcher.Get()) es->SetEnabled(false);
    auto op = SceneManager::LoadSceneAsync(sceneName);
    // Holds the loaded scene back so that a quick load cannot cut the leaving screen short of
    // minDuration.
    op->SetAllowSceneActivation(false);
    // Real time: a screen left with the game frozen (a paused level) still leaves.
    co_await WaitForSecondsRealtime(minDuration);
    // The handle is resolved again because the event system may have been destroyed during the
    // wait.
    if (EventSystem* es = dispatcher.Get()) es->SetEnabled(true);
    op->SetAllowSceneActivation(true);
    InTransition() = false;
}

Routine GameScenesManager::DelayedLoad(std::string sceneName, float delay) {
    InTransition() = true;
    Handle<EventSystem> dispatcher(EventSystem::Current());
    if (EventSystem* es = dispatcher.Get()) es->SetEnabled(false);
    co_await WaitForSecondsRealtime(delay);
    if (EventSystem* es = dispatcher.Get()) es->SetEnabled(true);
    SceneManager::LoadScene(sceneName);
    InTransition() = false;
}

void GameScenesManager::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

void GameScenesManager::LoadSceneAdditive(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
}

std::string GameScenesManager::ActiveSceneName() { return SceneManager::ActiveSceneName(); }

}  // namespace zorbin
