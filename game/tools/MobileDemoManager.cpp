/*
 * Adds up how long enough fingers stay down and loads the demo menu scene once the hold is
 * complete.
 */
#include "game/tools/MobileDemoManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameScenesManager.h"

namespace zorbin {

void MobileDemoManager::Update() {
    // More than four touches count too; dropping below four discards the time held so far.
    if (Input::TouchCount() < kResetTouchCount) {
        _fourFingersPressedTime = 0.0f;
        return;
    }
    // Unscaled time lets the hold work in a paused game.
    _fourFingersPressedTime += Time::UnscaledDeltaTime();
    if (_fourFingersPressedTime > kResetHoldTime && !GameScenesManager::IsInTransition() &&
        SceneManager::ActiveSceneName() != kMobileDemoSceneName) {
        _fourFingersPressedTime = 0.0f;
        GameScenesManager::LoadScene(kMobileDemoSceneName);
    }
}

}  // namespace zorbin
