/*
 * Checks how the frame loop turns frame times into fixed steps and into the values Time reports. A
 * headless backend is stepped with chosen deltas, and a component on a game object records what
 * its callbacks see. The backend is created first in each test, before the object and the time
 * scale are set.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zorbin {
namespace {

// DeltaTime is read in both callbacks because it depends on the caller: the fixed step in
// FixedUpdate, the clamped and scaled frame time in Update.
class StepCounter final : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        lastFixedDelta = Time::DeltaTime();
    }
    void Update() override { lastDelta = Time::DeltaTime(); }
    int steps = 0;
    float lastFixedDelta = 0;
    float lastDelta = 0;
};

struct AccumulatorCase {
    const char* name;
    float frameDelta;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<AccumulatorCase> {};

TEST_P(FixedStepTest, StepsPerFrames) {
    const auto& c = GetParam();
    HeadlessBackend backend;
    auto& counter = GameObject::Create("c").AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    backend.RunFrames(c.frames, c.frameDelta);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // Without a step lastFixedDelta keeps its initial 0, so there is nothing to compare.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
    }
}

// Steps are scaled time over 0.02 s: six frames at 60 fps are 0.1 s and give 5, and sixty at half
// scale are 0.5 s and give 25.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedStepTest,
    ::testing::Values(AccumulatorCase{"SixtyFpsFivePerSix", 1.0f / 60.0f, 1.0f, 6, 5},
                      AccumulatorCase{"SixtyFpsOneSecond", 1.0f / 60.0f, 1.0f, 60, 50},
                      AccumulatorCase{"TimeScaleZeroNone", 1.0f / 60.0f, 0.0f, 60, 0},
                      AccumulatorCase{"TimeScaleHalfHalf", 1.0f / 60.0f, 0.5f, 60, 25},
                      AccumulatorCase{"ThirtyFps", 1.0f / 30.0f, 1.0f, 3, 5},
                      // A one-second stall counts as a third of a second: 16 steps, not 50.
                      AccumulatorCase{"StallClamped", 1.0f, 1.0f, 1, 16}),
    [](const auto& info) { return info.param.name; });

TEST(TimeTest, DeltaTimeIsClampedThenScaledAndRealTimeIsNot) {
    HeadlessBackend backend;
    auto& counter = GameObject::Create("c").AddComponent<StepCounter>();
    Time::SetTimeScale(0.5f);
    backend.Step(0.01f);
    backend.Step(2.0f);
    EXPECT_FLOAT_EQ(counter.lastDelta, (1.0f / 3.0f) * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 2.01f);
    // The game clock adds 0.01 * 0.5 = 0.005 and then a third of a second halved, about 0.172 in
    // all, while real time reaches 2.01.
    EXPECT_FLOAT_EQ(Time::GetTime(), 0.005f + (1.0f / 3.0f) * 0.5f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
}  // namespace zorbin
