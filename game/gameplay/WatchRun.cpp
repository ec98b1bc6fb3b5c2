/*
 * Feeds a recorded run's inputs to the game controls by frame number and compares the resulting
 * path with the recorded one. Start refuses a run that does not fit, or subscribes to the recorder
 * and the game state. From then on each frame begins with ApplyInputs, physics steps are checked
 * in OnStep, and LateUpdate advances the frame count. The first difference in position stops the
 * feeding and leaves the level.
 */
#include "game/gameplay/WatchRun.h"

#include "engine/core/FindObject.h"
#include "engine/core/FramePace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/RunRecorder.h"

namespace zorbin {

bool WatchRun::CanWatch(const RunRecord& run, std::uint32_t levelHash, std::string& reason) {
    // The step length is compared exactly, because even a slightly different step would move the
    // player differently under the same inputs.
    if (run.simulation != RunRecord::kSimulationVersion || run.stepDelta != Time::FixedDeltaTime()) {
        reason = "WatchOtherVersion";
        return false;
    }
    if (run.levelHash != levelHash) {
        reason = "WatchLevelChanged";
        return false;
    }
    // Without its path a run cannot be checked step by step, and an unchecked replay may show
    // a run that never happened.
    if (run.path.empty()) {
        reason = "WatchNoPath";
        return false;
    }
    return true;
}

void WatchRun::Awake() {
    if (const RunRecord* run = PlayModeSetup::Run()) {
        // Keeps its own copy, so the replay does not depend on what PlayModeSetup holds later.
        _run = *run;
        _valid = true;
    }
    _frameBegin = Runtime::Current().FrameBeginEvent.Add(*this, [this] { OnFrameBegin(); });
    SetSpeed(PlayModeSetup::WatchSpeed());
}

void WatchRun::Start() {
    const EnvironmentManager* env = EnvironmentManager::Instance();
    std::string reason;
    if (!_valid || !CanWatch(_run, env ? env->_contentHash : 0, reason)) {
        Log::Warning("WatchRun: the run does not replay on this build and level (" + reason + ")");
        // Left in the first update, once the attempt has begun: starting it would undo the leaving.
        _valid = false;
        // Update acts on this flag once and clears it, so Leave is called a single time.
        _refused = true;
        return;
    }
    if (RunRecorder* recorder = RunRecorder::Instance())
        _step = recorder->StepRecordedEvent.Add(*this, [this](int steps) { OnStep(steps); });
    if (GameplayManager* gm = FindObjectOfType<GameplayManager>())
        _gameState = gm->GameStateDidChangeEvent.Add(*this, [this](GameplayManager::GameStateEnum s) {
            // The run's own pause and continue also change the game state; they must not count as
            // the watcher's, or the replay would hold itself.
            if (_pressing) return;
            if (s == GameplayManager::GameStateEnum::Paused) _heldByPlayer = true;
            if (s == GameplayManager::GameStateEnum::Playing) _heldByPlayer = false;
        });
    _started = true;
    // This frame's input was read before the level existed: its events apply now, before any step.
    ApplyInputs();
}

void WatchRun::OnFrameBegin() {
    if (!_started || _diverged) return;
    if (_heldByPlayer) {
        // The controls keep the held jump but get no switch press. As _fedFrame stays false, the
        // frame count waits too, and the run resumes at the same frame.
        if (GameControlsManager* controls = GameControlsManager::Instance()) controls->DriveFrame(_jumpHeld, false);
        return;
    }
    ApplyInputs();
}

void WatchRun::ApplyInputs() {
    GameControlsManager* controls = GameControlsManager::Instance();
    if (controls && !controls->Driven()) controls->SetDriven(true);
    // A switch press lasts one frame, whereas a held jump carries over until its release.
    _switchPressed = false;
    // Needs the inputs in ascending frame order, since _next never goes back. With jump_down at
    // frame 10 and jump_up at 12, jump is held in frames 10 and 11 and released in 12.
    for (; _next < _run.inputs.size() && _run.inputs[_next].frame <= _frame; ++_next) {
        const RunRecord::Input& in = _run.inputs[_next];
        // An event whose frame has already passed is consumed without effect.
        if (in.frame != _frame) continue;
        if (in.action == "jump_down") _jumpHeld = true;
        else if (in.action == "jump_up") _jumpHeld = false;
        else if (in.action == "switch") _switchPressed = true;
        else if (in.action == "pause" || in.action == "resume") {
            // The run's own pause and continue, as its buttons set them.
            _pressing = true;
            if (GameplayManager* gm = FindObjectOfType<GameplayManager>())
                gm->SetGameState(in.action == "pause" ? GameplayManager::GameStateEnum::Paused
                                                      : GameplayManager::GameStateEnum::Playing);
            _pressing = false;
        }
    }
    if (controls) controls->DriveFrame(_jumpHeld, _switchPressed);
    // Tells LateUpdate that this frame belongs to the run and has to be counted.
    _fedFrame = true;
}

void WatchRun::Update() {
    if (_refused) {
        _refused = false;
        Leave();
    }
    if (!_started) return;
    // The back and pause keys open the pause menu, whose home button leaves the watch.
    if (Input::GetKeyDown(KeyCode::Tab)) ToggleSpeed();
}

void WatchRun::LateUpdate() {
    // Only frames the run itself played count: the watcher's own pause holds its clock.
    if (_fedFrame) ++_frame;
    _fedFrame = false;
}

void WatchRun::OnStep(int steps) {
    // Steps beyond the recorded path have nothing to be compared with and are let through.
    if (_diverged || steps < 1 || static_cast<std::size_t>(steps) > _run.path.size()) return;
    const RunRecorder* recorder = RunRecorder::Instance();
    if (!recorder || recorder->Record().path.size() < static_cast<std::size_t>(steps)) return;
    // Steps count from 1 and positions from 0: step 1 is checked against path[0].
    const std::size_t i = static_cast<std::size_t>(steps - 1);
    // Equality is exact, with no tolerance, since a small deviation can grow in later steps.
    if (recorder->Record().path[i] == _run.path[i]) return;
    _diverged = true;
    Log::Warning("WatchRun: the replay leaves the run's path at step " + std::to_string(steps) +
                 "; it is not shown further");
    // Releases a jump that the run was still holding, as OnFrameBegin feeds nothing more after a
    // divergence.
    if (GameControlsManager* controls = GameControlsManager::Instance()) controls->DriveFrame(false, false);
    Leave();
}

void WatchRun::SetSpeed(int speed) {
    // Anything but 2 becomes normal speed. The choice is also stored in PlayModeSetup, where Awake
    // of the next watch picks it up.
    _speed = speed == 2 ? 2 : 1;
    PlayModeSetup::SetWatchSpeed(_speed);
    Runtime::Current().GetOrEmplace<FramePace>().SetFramesPerCall(_speed);
    SpeedDidChangeEvent.Invoke(_speed);
}

void WatchRun::Leave() {
    if (GameplayManager* gm = FindObjectOfType<GameplayManager>()) gm->LeaveUnrankedRun();
}

// The frame pace and the controls outlive the level, so both are given back: one frame per call,
// and input from the player.
void WatchRun::OnDestroy() {
    Runtime::Current().GetOrEmplace<FramePace>().SetFramesPerCall(1);
    if (GameControlsManager* controls = GameControlsManager::Instance()) controls->SetDriven(false);
}

}  // namespace zorbin
