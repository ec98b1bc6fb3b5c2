#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/core/Singleton.h"
#include "game/services/RunRecord.h"

namespace zorbin {

// Plays the level from a kept run's inputs, frame by frame as its player gave them, while the
// player's own jump and switch are ignored (pause and back still work). After every physics step
// the player must stand exactly where the run's path says: a run that plays out differently on
// this build is stopped at its first differing step instead of being shown. At 2x each frame
// runs two of the run's frames, so the run itself is the same.
class WatchRun final : public Singleton<WatchRun> {
public:
    // Whether `run` replays on this build and level (`levelHash`); false with a reason otherwise.
    static bool CanWatch(const RunRecord& run, std::uint32_t levelHash, std::string& reason);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    int Speed() const { return _speed; }
    void SetSpeed(int speed);
    void ToggleSpeed() { SetSpeed(_speed == 1 ? 2 : 1); }
    bool Diverged() const { return _diverged; }
    // The run's frames played so far.
    int Frame() const { return _frame; }
    // Goes back to the screen the watch was started from.
    static void Leave();

    Event<int> SpeedDidChangeEvent;

private:
    void OnFrameBegin();
    void OnStep(int steps);
    void ApplyInputs();

    RunRecord _run;
    bool _valid = false;
    bool _started = false;
    bool _diverged = false;
    bool _refused = false;
    bool _pressing = false;      // a pause or continue of the run itself is being pressed
    bool _heldByPlayer = false;  // the watcher paused: the run's frames wait
    bool _jumpHeld = false;
    bool _switchPressed = false;
    bool _fedFrame = false;
    int _frame = 0;
    int _speed = 1;
    std::size_t _next = 0;
    Subscription _frameBegin;
    Subscription _step;
    Subscription _gameState;
};

}  // namespace zorbin
