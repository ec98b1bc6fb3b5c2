/*
 * Builds a run record during play: a position for each physics step, inputs by frame number and
 * the level time at each checkpoint. Awake and Start hook up the sources, the step handler fills
 * the path, and LateUpdate notes jump changes before it moves on to the next frame. Finished hands
 * out a copy with the time, step length and level hash added.
 */
#include "game/gameplay/RunRecorder.h"

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

void RunRecorder::Awake() {
    // Room is taken up front so that adding positions during play does not allocate.
    _record.path.reserve(RunRecord::kMaxSteps);
    _record.inputs.reserve(kReservedInputs);
    _record.splits.reserve(RunRecord::kMaxSplits);
    // After the step, so a position is where the step left the player.
    _physicsStep = Runtime::Current().PhysicsCallbacksEvent.Add(*this, [this] { OnStep(); });
}

void RunRecorder::Start() {
    _player = Handle<PlayerController>(FindObjectOfType<PlayerController>());
    if (CheckpointManager* cps = CheckpointManager::Instance())
        _checkpoint = cps->CheckpointReachedEvent.Add(*this, [this](Checkpoint&, int reached) { OnCheckpoint(reached); });
    if (GameControlsManager* controls = GameControlsManager::Instance())
        _switchPressed = controls->SwitchButtonWasPressedEvent.Add(*this, [this] { AddInput(_frame, "switch"); });
    // Pause and continue act at the start of the next frame, as a replay plays them.
    if (GameplayManager* gm = FindObjectOfType<GameplayManager>())
        _gameState = gm->GameStateDidChangeEvent.Add(*this, [this](GameplayManager::GameStateEnum s) {
            if (s == GameplayManager::GameStateEnum::Paused) AddInput(_frame + 1, "pause");
            // The first change to Playing, before any step is recorded, is the start of the level
            // and not a resume.
            if (s == GameplayManager::GameStateEnum::Playing && _steps > 0) AddInput(_frame + 1, "resume");
        });
}

void RunRecorder::AddInput(int frame, const char* action) {
    // Inputs beyond the limit are dropped without notice.
    if (_record.inputs.size() < RunRecord::kMaxEvents) _record.inputs.push_back({frame, action});
}

void RunRecorder::OnStep() {
    PlayerController* player = _player.Get();
    if (!player) return;
    const auto state = player->PlayerState();
    // Steps spent dead are still recorded; those before the start and after the finish are not.
    if (state == PlayerController::PlayerStateEnum::Undefined || state == PlayerController::PlayerStateEnum::Finished) return;
    const Rigidbody2D* body = player->GetComponent<Rigidbody2D>();
    if (!body) return;
    // Bounded by the reserved capacity, so the path never grows; the step count goes on when it is
    // full.
    if (_record.path.size() < _record.path.capacity()) _record.path.push_back(body->Position());
    else _pathFull = true;
    ++_steps;
    StepRecordedEvent.Invoke(_steps);
}

void RunRecorder::OnCheckpoint(int reached) {
    const float t = LevelTime();
    if (_record.splits.size() < RunRecord::kMaxSplits) _record.splits.push_back(t);
    // The count starts at 1 and the index at 0, so the first checkpoint is sent as 0. The event
    // goes out even when the split list is full.
    CheckpointReachedEvent.Invoke(reached - 1, t);
}

void RunRecorder::LateUpdate() {
    if (GameControlsManager* controls = GameControlsManager::Instance()) {
        const bool held = controls->JumpInputHeld();
        // Only changes are stored: a button held for 30 frames gives one jump_down and one
        // jump_up.
        if (held != _jumpHeld) {
            AddInput(_frame, held ? "jump_down" : "jump_up");
            _jumpHeld = held;
        }
    }
    // Raised last, so the inputs of one frame share its number.
    ++_frame;
}

float RunRecorder::LevelTime() const {
    if (TimeManager* tm = TimeManager::Instance()) return tm->LevelElapsedTime();
    // Without a TimeManager the steps serve as the clock: 150 steps of 0.02 make 3 seconds.
    return static_cast<float>(_steps) * Time::FixedDeltaTime();
}

RunRecord RunRecorder::Finished(float finishTime) const {
    // Works on a copy, so clearing the path below leaves the recorder's own data whole.
    RunRecord r = _record;
    r.finishTime = finishTime;
    r.stepDelta = Time::FixedDeltaTime();
    if (EnvironmentManager* env = EnvironmentManager::Instance()) r.levelHash = env->_contentHash;
    // A run longer than the room taken has no ghost: a partial one would stop mid-level.
    if (_pathFull) r.path.clear();
    return r;
}

}  // namespace zorbin
