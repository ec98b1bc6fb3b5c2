/*
 * Drives a TimeManager on a headless backend in fixed 1/60 s frames and checks its level clock,
 * time scale, easing and interpolation parameter. GameTimeScale() holds the scale the game wants,
 * while Time::TimeScale() is the one applied. The two part during a pause, when the applied scale
 * is 0 and the wanted one is kept for later.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class TimeManagerTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    // Members are built in declaration order, so this must stay below backend: the object is
    // created while the backend exists.
    TimeManager& tm = GameObject::Create("Time").AddComponent<TimeManager>();
};

TEST_F(TimeManagerTest, PauseAddsNothingToTheClockAndRestoresTheGameScale) {
    tm.MarkLevelStartTime();
    backend.RunFrames(60, kDt);
    const float before = tm.LevelElapsedTime();
    EXPECT_NEAR(before, 1.0f, 1e-4f);
    tm.SetGameTimeScale(0.5f);
    tm.SetPause(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    backend.RunFrames(600, kDt);
    EXPECT_FLOAT_EQ(tm.LevelElapsedTime(), before);
    tm.SetPause(false);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    backend.RunFrames(60, kDt);  // half speed: half a second of game time in one real second
    EXPECT_NEAR(tm.LevelElapsedTime() - before, 0.5f, 1e-4f);
}

TEST_F(TimeManagerTest, EaseReachesTheTargetAtItsRateAndWritingStopsIt) {
    tm.TweenToTimeScale(0.05f);
    int frames = 0;
    // The limit of 200 frames turns an ease that never arrives into a failure, not an endless
    // loop.
    while (tm.GameTimeScale() != 0.05f && frames < 200) {
        backend.Step(kDt);
        ++frames;
    }
    // 0.95 at 1.5 per second is about 0.63 s of real time.
    EXPECT_NEAR(frames * kDt, 0.63f, 0.05f);
    EXPECT_EQ(Time::TimeScale(), 0.05f);

    tm.TweenToTimeScale(1.0f);
    backend.RunFrames(5, kDt);
    // An ease still running could add up to 30 / 60 * 1.5 = 0.75 in the next 30 frames, so an
    // unchanged 0.3 shows it stopped.
    tm.SetGameTimeScale(0.3f);
    backend.RunFrames(30, kDt);
    EXPECT_EQ(tm.GameTimeScale(), 0.3f);
}

TEST_F(TimeManagerTest, EaseToTheCurrentValueStartsNothing) {
    tm.TweenToTimeScale(1.0f);
    EXPECT_FALSE(tm.IsCoroutineRunning("TweenToTimeScaleRoutine"));
}

TEST_F(TimeManagerTest, EaseWhilePausedKeepsTheAppliedScaleAtZero) {
    tm.SetPause(true);
    tm.TweenToTimeScale(0.2f);
    backend.RunFrames(10, kDt);
    EXPECT_LT(tm.GameTimeScale(), 1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeManagerTest, InterpolationParamStaysWithinOneStepBehind) {
    for (int i = 0; i < 100; ++i) {
        backend.Step(kDt);
        EXPECT_GE(tm.InterpolationParam(), -1.0f - 1e-4f);
        EXPECT_LT(tm.InterpolationParam(), 1e-4f);
    }
}

}  // namespace
}  // namespace zorbin
