/*
 * Picks the first real scene after a short wait. Start looks up the first-start key and tells the
 * animator which exit to play, then Run waits, chooses by build mode and first start, and loads
 * the result.
 */
#include "game/core/IntroController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"

namespace zorbin {

void IntroController::Start() {
    Time::SetTargetFrameRate(60);
    _fadeToBlack = !PreferenceStore::Shared().HasKey(kFirstStartKey);
    if (Animator* a = _animator.Get()) a->SetBool(kFadeToBlackParam, _fadeToBlack);
    StartCoroutine(Run());
}

Routine IntroController::Run() {
    // Taken from the flag set in Start, so the wait and the destination agree with the animation
    // already playing.
    const bool firstStart = _fadeToBlack;
    // Real time: a game left frozen by a paused level must not hold the intro.
    co_await WaitForSecondsRealtime(firstStart ? 2.3f : 2.0f);
    std::string next;
    if (_buildMode == BuildModeEnum::Betatest) {
        next = GameScenesManager::kBetatestSceneName;
    } else if (_buildMode == BuildModeEnum::Demo) {
        next = GameScenesManager::kDemoSceneName;
    } else if (!firstStart) {
        next = GameScenesManager::kMainMenuSceneName;
    } else {
        // Written only on this path, so Demo and Betatest runs leave the first start still to
        // come. From the next normal launch on, the main menu opens.
        PreferenceStore::Shared().SetInt(kFirstStartKey, 1);
        MainGameSetup::Setup(0, 0);
        if (GameDataManager* data = GameDataManager::Instance()) next = data->LevelStaticData(0, 0).SceneName();
    }
    if (!next.empty()) GameScenesManager::LoadScene(next);
}

}  // namespace zorbin
