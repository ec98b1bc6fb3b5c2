#pragma once

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace zorbin {

// The level's clock (game time) and the owner of the global time scale during a level: the
// applied scale is 0 while paused, else the game's own scale, which can be eased.
class TimeManager final : public Singleton<TimeManager> {
public:
    static constexpr float kDefaultTimeScale = 1.0f;
    // Ease speed in time-scale units per real second.
    static constexpr float kTweenRate = 1.5f;

    TimeManager();

    bool Pause() const { return _pause; }
    void SetPause(bool pause);
    float GameTimeScale() const { return _gameTimeScale; }
    void SetGameTimeScale(float scale);
    void ResetGameTimeScale();
    void TweenToTimeScale(float timeScale);
    void MarkLevelStartTime();
    float LevelElapsedTime() const;
    float InterpolationParam() const { return _interpolationParam; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    // The clock dies with the level: whatever follows runs at normal speed, paused or slowed as it was.
    void OnDestroy() override;

private:
    Routine TweenToTimeScaleRoutine(float target);
    void ApplyTimeScale();

    float _gameTimeScale = kDefaultTimeScale;
    bool _pause = false;
    double _levelStartTime = 0.0;
    float _accumulator = 0.0f;
    float _interpolationParam = 0.0f;
};

}  // namespace zorbin
