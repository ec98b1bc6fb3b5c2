/*
 * The button handlers adjust progress through ToolProgress where needed, then share one exit to
 * the main menu.
 */
#include "game/tools/BetatestManager.h"

#include "engine/anim/Animator.h"
#include "game/core/GameScenesManager.h"
#include "game/tools/ToolProgress.h"

namespace zorbin {

void BetatestManager::StartFromTheBeginningButtonPressed() {
    ToolProgress::Reset();
    LeaveToMainMenu();
}

void BetatestManager::ContinueButtonPressed() { LeaveToMainMenu(); }

void BetatestManager::UnlockAllButtonPressed() {
    // Differs from CompleteAllButtonPressed only in the flag, false here and true there.
    ToolProgress::FinishWorlds(-1, false);
    LeaveToMainMenu();
}

void BetatestManager::CompleteAllButtonPressed() {
    ToolProgress::FinishWorlds(-1, true);
    LeaveToMainMenu();
}

void BetatestManager::LeaveToMainMenu() {
    // The animator is optional: without it the scene change still runs, just with no fade trigger.
    if (_animator) _animator->SetTrigger("FadeOut");
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}

}  // namespace zorbin
