#pragma once

#include <cstdint>

namespace zorbin {

// Frame and simulation clocks. Game time is scaled by the time scale; real time is not.
// Inside FixedUpdate, DeltaTime() is the fixed step and Time() the fixed-step clock.
class Time final {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    static float GetTime();
    // The same clocks unrounded: differences of these come out the same however long the
    // game has run, where differences of the float values round by the clocks' size.
    static double TimeAsDouble() { return _inFixedStep ? _fixedTime : _time; }
    static double RealtimeSinceStartupAsDouble() { return _realtime; }
    static float FixedTime() { return static_cast<float>(_fixedTime); }
    static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
    static float RealtimeSinceStartup() { return static_cast<float>(_realtime); }
    static float TimeSinceLevelLoad();
    static int FrameCount() { return _frameCount; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // The frame time is clamped to this before scaling, so a stall never runs away.
    static float MaximumDeltaTime() { return _maximumDeltaTime; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static bool InFixedTimeStep() { return _inFixedStep; }

private:
    friend class Runtime;
    friend class RoutineScheduler;
    static void Reset();

    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline double _time = 0.0;
    static inline double _fixedTime = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _realtime = 0.0;
    static inline double _levelLoadTime = 0.0;
    static inline int _frameCount = 0;
    static inline float _timeScale = 1.0f;
    static inline float _maximumDeltaTime = 1.0f / 3.0f;
    static inline int _targetFrameRate = -1;
    static inline bool _inFixedStep = false;
};

}  // namespace zorbin
