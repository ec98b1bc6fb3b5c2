/*
 * Chooses between the frame clock and the fixed-step clock by one flag, so callers read the same
 * functions in either phase.
 */
#include "engine/core/Time.h"

namespace zorbin {

float Time::DeltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }

float Time::GetTime() { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }

// Subtracts in double and narrows last, which keeps small differences exact late in a long run.
float Time::TimeSinceLevelLoad() { return static_cast<float>((_inFixedStep ? _fixedTime : _time) - _levelLoadTime); }

// Leaves _maximumDeltaTime as it is.
void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _fixedDeltaTime = 0.02f;
    _time = 0.0;
    _fixedTime = 0.0;
    _unscaledTime = 0.0;
    _realtime = 0.0;
    _levelLoadTime = 0.0;
    _frameCount = 0;
    _timeScale = 1.0f;
    _targetFrameRate = -1;
    _inFixedStep = false;
}

}  // namespace zorbin
