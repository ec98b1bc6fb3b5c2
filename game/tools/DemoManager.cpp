/*
 * Each update either clears or extends one idle timer, then loads the demo scene if the timer or
 * the restart buttons ask for it.
 */
#include "game/tools/DemoManager.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameScenesManager.h"

namespace zorbin {

void DemoManager::Update() {
    // An axis at 0.05 still counts as idle, so slight stick drift cannot hold off the reset.
    const bool anything = Input::AnyKey() || Input::TouchCount() > 0 ||
                          std::abs(Input::GetAxisRaw("Vertical")) > kAxisDeadZone ||
                          std::abs(Input::GetAxisRaw("Horizontal")) > kAxisDeadZone;
    if (anything)
        _nothingPressedTime = 0.0f;
    else
        _nothingPressedTime += Time::UnscaledDeltaTime();
    const bool restart = Input::GetButton("Restart1") && Input::GetButton("Restart2");
    // A blocked load leaves the timer running, so it can fire as soon as the transition ends.
    if ((restart || _nothingPressedTime > kIdleResetTime) && !GameScenesManager::IsInTransition() &&
        SceneManager::ActiveSceneName() != GameScenesManager::kDemoSceneName) {
        _nothingPressedTime = 0.0f;
        GameScenesManager::LoadScene(GameScenesManager::kDemoSceneName);
    }
}

}  // namespace zorbin
