/*
 * Turns touches, named buttons or driven input into a held jump and a switch event. Physics steps
 * poll JumpButtonIsActive, while Update runs once a frame, latches a jump press no step has read,
 * and raises the switch event. The latch and the frame number of the last step's read link the
 * two.
 */
#include "game/gameplay/GameControlsManager.h"

#include "engine/core/Time.h"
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
    // Flipping swaps the halves: a left touch is Switch normally and Jump when flipped.
    return left != flip ? Half::Switch : Half::Jump;
}
}  // namespace

void GameControlsManager::Start() { Input::SetMultiTouchEnabled(true); }

// Clearing the driven state both ways means a jump held in one run does not carry over into the
// next.
void GameControlsManager::SetDriven(bool driven) {
    _driven = driven;
    _drivenJumpHeld = _drivenJumpPressed = _drivenSwitchPressed = false;
}

void GameControlsManager::DriveFrame(bool jumpHeld, bool switchPressed) {
    // The press is the rising edge, so it must be worked out before _drivenJumpHeld is
    // overwritten.
    _drivenJumpPressed = jumpHeld && !_drivenJumpHeld;
    _drivenJumpHeld = jumpHeld;
    _drivenSwitchPressed = switchPressed;
}

bool GameControlsManager::JumpInputHeld() const {
    if (_driven) return _drivenJumpHeld;
    const int n = Input::TouchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (HalfAt(t.position) == Half::Jump) return true;
    }
    return Input::GetButton("Jump");
}

bool GameControlsManager::JumpPressedThisFrame() const {
    if (_driven) return _drivenJumpPressed;
    const int n = Input::TouchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began && HalfAt(t.position) == Half::Jump) return true;
    }
    return Input::GetButtonDown("Jump");
}

bool GameControlsManager::JumpButtonIsActive() const {
    if (_disableControls) return false;
    const bool active = _jumpLatched || JumpInputHeld();
    // Only a read inside a physics step uses up the latch; reads from frame code leave it for the
    // next step. A second read in the same step sees just the held state.
    if (Time::InFixedTimeStep()) {
        _jumpLatched = false;
        _stepReadFrame = Time::FrameCount();
    }
    return active;
}

void GameControlsManager::Update() {
    if (_disableControls) {
        _jumpLatched = false;
        return;
    }
    // No step of this frame saw the press: keep it for the next one.
    if (_stepReadFrame != Time::FrameCount() && JumpPressedThisFrame()) _jumpLatched = true;
    if (_driven) {
        if (_drivenSwitchPressed) SwitchButtonWasPressedEvent.Invoke();
        // Cleared after use so one driven press raises one event.
        _drivenSwitchPressed = false;
        return;
    }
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
