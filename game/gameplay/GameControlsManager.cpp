#include "game/gameplay/GameControlsManager.h"

#include "engine/input/Input.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

namespace {
enum class Half { None, Jump, Switch };

Half HalfAt(const glm::vec2& p) {
    const float w = static_cast<float>(Input::ScreenWidth());
    const float h = static_cast<float>(Input::ScreenHeight());
    if (!(p.y < GameControlsManager::kTouchableHeight * h)) return Half::None;
    const bool left = p.x <= 0.5f * w;  // the midline belongs to the left half
    const bool flip = LocalSettings::FlipControls();
    return left != flip ? Half::Switch : Half::Jump;
}
}  // namespace

void GameControlsManager::Start() { Input::SetMultiTouchEnabled(true); }

bool GameControlsManager::JumpInputHeld() const {
    const int n = Input::TouchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (HalfAt(t.position) == Half::Jump) return true;
    }
    return Input::GetButton("Jump");
}

void GameControlsManager::Update() {
    if (_disableControls) return;
    const int n = Input::TouchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Began || HalfAt(t.position) != Half::Switch) continue;
        SwitchButtonWasPressedEvent.Invoke();
        return;
    }
    if (Input::GetButtonDown("Switch")) SwitchButtonWasPressedEvent.Invoke();
}

}  // namespace zorbin
