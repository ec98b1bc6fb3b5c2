#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/core/Singleton.h"
#include "game/services/RunRecord.h"

namespace zorbin {

class PlayerController;

// Records the attempt as it plays: the player's position after every physics step from the start
// until the finish, the level clock at each checkpoint reached first, and the inputs by frame.
// Room for the positions is taken when the level starts, so recording a step costs no allocation.
class RunRecorder final : public Singleton<RunRecorder> {
public:
    static constexpr std::size_t kReservedInputs = 4096;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Physics steps recorded in this attempt: the level clock in steps.
    int Steps() const { return _steps; }
    const RunRecord& Record() const { return _record; }
    // The record of a finished run, with its finish time on the level clock.
    RunRecord Finished(float finishTime) const;
    float LevelTime() const;

    Event<int> StepRecordedEvent;             // the number of steps so far
    Event<int, float> CheckpointReachedEvent;  // split index, level time

private:
    void OnStep();
    void OnCheckpoint(int reached);
    void AddInput(int frame, const char* action);

    RunRecord _record;
    Handle<PlayerController> _player;
    int _steps = 0;
    int _frame = 0;
    bool _jumpHeld = false;
    bool _pathFull = false;
    // The runtime and the persistent controls outlive a level; these end with it.
    Subscription _physicsStep;
    Subscription _checkpoint;
    Subscription _switchPressed;
    Subscription _gameState;
};

}  // namespace zorbin
