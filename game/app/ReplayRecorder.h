#pragma once

#include <string>

#include "engine/core/Subscription.h"
#include "game/app/ReplayFile.h"

namespace zorbin {

class Runtime;

// Records a played level as a replay: the jump input going on and off, switch presses, and
// the pause and continue buttons, by frame since the level was asked for.
class ReplayRecorder final {
public:
    ReplayRecorder(Runtime& runtime, std::string level, float frameDelta, uint32_t seed);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The recording so far, its events in frame order.
    ReplayFile Replay() const;

private:
    void OnFrameEnd();
    void Hook();

    ReplayFile _replay;
    int _frame = 0;
    bool _jumpHeld = false;
    bool _hooked = false;
    // The persistent managers outlive a recorder: its callables end with it.
    Subscription _frameEnd;
    Subscription _switchPressed;
    Subscription _pausePressed;
    Subscription _continuePressed;
};

}  // namespace zorbin
