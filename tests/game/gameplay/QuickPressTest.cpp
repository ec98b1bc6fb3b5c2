#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/core/Time.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"

namespace zorbin::test {
namespace {

const std::string kFloor = Box(150, 0.25f, 300, 0.5f, "NeutralGround");

struct RateCase {
    const char* name;
    float fps;
};

class QuickPress : public ::testing::TestWithParam<RateCase> {
protected:
    // Lands on the floor, then runs at the case's frame rate for a few frames so that the press
    // frames below fall both on frames with a physics step and on frames without one.
    void Settle(LevelRun& run, int phase) {
        auto* ground = run.player->GetComponent<GroundedCheck>();
        ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
        run.Run(10);
        run.backend.RunFrames(phase, Dt());
    }
    float Dt() const { return 1.0f / GetParam().fps; }
};

// A press that lasts one frame, with its release in the next, acts in the first physics step
// after it, whether or not its own frame had a step.
TEST_P(QuickPress, OneFrameJumpJumpsInTheNextStep) {
    for (int phase = 0; phase < 6; ++phase) {
        LevelRun run(Level(kFloor));
        ASSERT_NE(run.player, nullptr);
        Settle(run, phase);
        auto* jump = run.player->GetComponent<PlayerJump>();
        int jumps = 0;
        float jumpedAt = -1.0f;
        Subscription jumped = jump->PlayerDidJumpEvent.Add([&](int) {
            ++jumps;
            jumpedAt = Time::FixedTime();
        });
        const float before = Time::FixedTime();
        const int press = run.Frame();
        run.JumpDown(press);
        run.JumpUp(press + 1);
        run.backend.RunFrames(12, Dt());
        EXPECT_EQ(jumps, 1) << "phase " << phase;
        EXPECT_NEAR(jumpedAt - before, Time::FixedDeltaTime(), 1e-4f) << "phase " << phase;
    }
}

TEST_P(QuickPress, OneFrameSwitchSwitchesBeforeTheNextStep) {
    for (int phase = 0; phase < 6; ++phase) {
        LevelRun run(Level(kFloor));
        ASSERT_NE(run.player, nullptr);
        Settle(run, phase);
        const ZorbinColor was = run.color->CurrentColor();
        run.SwitchAt(run.Frame());
        run.backend.RunFrames(1, Dt());
        EXPECT_NE(run.color->CurrentColor(), was) << "phase " << phase;
        run.backend.RunFrames(6, Dt());
        EXPECT_NE(run.color->CurrentColor(), was) << "switched once, phase " << phase;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, QuickPress,
                         ::testing::Values(RateCase{"Fps30", 30.0f}, RateCase{"Fps60", 60.0f}, RateCase{"Fps144", 144.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zorbin::test
