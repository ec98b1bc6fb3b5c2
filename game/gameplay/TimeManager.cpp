/*
 * Combines the pause and the game's own scale into the global time scale, and measures how far
 * rendering stands from the physics steps. The setters change one of the two inputs and go through
 * ApplyTimeScale, so a pause never loses the game's scale. An ease runs as a named coroutine, of
 * which one exists at a time.
 */
#include "game/gameplay/TimeManager.h"

#include "engine/core/Time.h"
#include "game/core/ExtensionMethods.h"

namespace zorbin {

namespace {
constexpr const char* kTweenRoutine = "TweenToTimeScaleRoutine";
}

TimeManager::TimeManager() {
    // The interpolation parameter is computed before any other late update reads it.
    SetExecutionOrder(-1000);
}

void TimeManager::Awake() { ResetGameTimeScale(); }

// The accumulator holds frame time minus step time and starts one step behind.
void TimeManager::OnEnable() { _accumulator = -Time::FixedDeltaTime(); }

void TimeManager::FixedUpdate() { _accumulator -= Time::FixedDeltaTime(); }

void TimeManager::Update() { _accumulator += Time::DeltaTime(); }

// In units of one step: -0.005 s with a 0.02 s step gives -0.25.
void TimeManager::LateUpdate() { _interpolationParam = _accumulator / Time::FixedDeltaTime(); }

void TimeManager::OnDestroy() { Time::SetTimeScale(1.0f); }

void TimeManager::ApplyTimeScale() { Time::SetTimeScale(_pause ? 0.0f : _gameTimeScale); }

void TimeManager::SetPause(bool pause) {
    _pause = pause;
    ApplyTimeScale();
}

void TimeManager::SetGameTimeScale(float scale) {
    // A running ease would otherwise overwrite the new scale in its next frame.
    ExtensionMethods::StopUniqueCoroutine(*this, kTweenRoutine);
    _gameTimeScale = scale;
    ApplyTimeScale();
}

void TimeManager::ResetGameTimeScale() { SetGameTimeScale(kDefaultTimeScale); }

void TimeManager::TweenToTimeScale(float timeScale) {
    if (_gameTimeScale == timeScale) return;
    ExtensionMethods::StartUniqueCoroutine(*this, kTweenRoutine, TweenToTimeScaleRoutine(timeScale));
}

// Moves the scale at a constant rate: from 1 to 0.25 at 1.5 per second takes half a second. While
// paused the scale still moves, but the applied one stays 0.
Routine TimeManager::TweenToTimeScaleRoutine(float target) {
    if (target == _gameTimeScale) {
        SetGameTimeScale(target);
        co_return;
    }
    // The direction is fixed once, so reaching or passing the target ends the loop, which then
    // sets the target exactly.
    const bool up = target > _gameTimeScale;
    for (;;) {
        const bool ahead = up ? _gameTimeScale < target : _gameTimeScale > target;
        if (!ahead) {
            SetGameTimeScale(target);
            co_return;
        }
        // Real time keeps the ease's speed independent of the scale it is changing.
        _gameTimeScale += (up ? kTweenRate : -kTweenRate) * Time::UnscaledDeltaTime();
        ApplyTimeScale();
        co_await WaitForEndOfFrame();
    }
}

void TimeManager::MarkLevelStartTime() { _levelStartTime = Time::TimeAsDouble(); }

// Subtracts in double and narrows last, so a large clock value does not cost the difference its
// precision.
float TimeManager::LevelElapsedTime() const { return static_cast<float>(Time::TimeAsDouble() - _levelStartTime); }

}  // namespace zorbin
