/*
 * Listens to a level being played and writes its input down as replay events. The jump is sampled
 * at the end of each frame, while switch, pause and continue arrive through the managers' events.
 * _frame counts finished frames, so during a frame it is that frame's own number.
 */
#include "game/app/ReplayRecorder.h"

#include <algorithm>

#include "engine/core/FindObject.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PauseManager.h"

namespace zorbin {

ReplayRecorder::ReplayRecorder(Runtime& runtime, std::string level, float frameDelta, uint32_t seed) {
    _replay.level = std::move(level);
    _replay.frameDelta = frameDelta;
    _replay.seed = seed;
    _frameEnd = runtime.FrameEndEvent.Add([this] { OnFrameEnd(); });
}

void ReplayRecorder::Hook() {
    auto* controls = GameControlsManager::Instance();
    auto* hud = FindObjectOfType<HUDManager>();
    auto* pause = FindObjectOfType<PauseManager>();
    // All three are needed before anything is connected, so that no button is hooked twice.
    // OnFrameEnd tries again each frame until they exist.
    if (!controls || !hud || !pause) return;
    _hooked = true;
    _switchPressed = controls->SwitchButtonWasPressedEvent.Add(
        [this] { _replay.events.push_back({_frame, ReplayFile::Action::Switch}); });
    // The buttons act in the frame's update; played back they act at the start of the next
    // frame, before its physics steps, which is when the pause first took effect.
    _pausePressed = hud->PauseButtonWasPressedEvent.Add(
        [this] { _replay.events.push_back({_frame + 1, ReplayFile::Action::Pause}); });
    _continuePressed = pause->ContinueButtonPressedEvent.Add(
        [this] { _replay.events.push_back({_frame + 1, ReplayFile::Action::Resume}); });
}

// Sorted on a copy, because a pause during frame 12 is stored as 13 before the jump sample of
// frame 12 is added. Parse would refuse such an order; the stable sort keeps events of one frame
// as they came.
ReplayFile ReplayRecorder::Replay() const {
    ReplayFile r = _replay;
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const ReplayFile::Entry& a, const ReplayFile::Entry& b) { return a.frame < b.frame; });
    return r;
}

void ReplayRecorder::OnFrameEnd() {
    if (!_hooked) Hook();
    if (auto* controls = GameControlsManager::Instance()) {
        const bool held = controls->JumpInputHeld();
        // Only changes are stored, so a jump held for 30 frames gives one down and one up.
        if (held != _jumpHeld) {
            _replay.events.push_back({_frame, held ? ReplayFile::Action::JumpDown : ReplayFile::Action::JumpUp});
            _jumpHeld = held;
        }
    }
    ++_frame;
    _replay.maxFrames = _frame;
}

}  // namespace zorbin
