/*
 * Plays scripted runs on short levels and checks the rules that decide a run: death by colour or
 * by falling, jumps, boosts, areas, pickups, checkpoints and switch gates. A test usually lets the
 * player land, schedules input by frame number, runs on and then reads components or the values
 * its event handlers stored. Timing is counted in frames of one 0.02 s physics step, so limits are
 * tested on both sides to the frame. Where input must come before a landing, a dry run first finds
 * the landing frame and a second run is scheduled from it. Subscriptions are held in locals
 * declared after the run, so they are released before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "LevelFixture.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin::test {
namespace {

// The floors differ only in tag. Box takes centre and size, so each spans x 0 to 100 with its top
// at y 0.5.
const std::string kRedFloor = Box(50, 0.25f, 100, 0.5f, "RedGround");
const std::string kBlueFloor = Box(50, 0.25f, 100, 0.5f, "BlueGround");
const std::string kNeutralFloor = Box(50, 0.25f, 100, 0.5f, "NeutralGround");

// Runs until the player first touches ground; returns the landing frame's index.
int RunToLanding(LevelRun& run) {
    // Frame() is the next frame to run, so the one that has just landed is Frame() - 1. Failing to
    // land within 200 frames is recorded but does not stop the test.
    auto* ground = run.player->GetComponent<GroundedCheck>();
    EXPECT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
    return run.Frame() - 1;
}

struct ToleranceCase {
    int switchAfterLanding;  // frames after the landing frame
    int expectedDeaths;
};

class WrongColourLanding : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(WrongColourLanding, SwitchInTimeSurvivesAndOneStepLateDies) {
    LevelRun run(Level(kRedFloor));  // the zorbin starts blue
    ASSERT_NE(run.player, nullptr);
    const int landing = RunToLanding(run);
    // Landing on the wrong colour does not kill by itself; it only starts the tolerance.
    EXPECT_EQ(run.deaths, 0);
    // The two Frame() terms cancel, leaving landing + switchAfterLanding: with a landing in frame
    // 30 and a value of 4, the switch comes in frame 34. A value of 1 is the earliest frame still
    // to run.
    run.SwitchAt(landing + GetParam().switchAfterLanding - run.Frame() + run.Frame());
    run.Run(20);
    EXPECT_EQ(run.deaths, GetParam().expectedDeaths);
}

// The check that kills runs in the fifth step after the contact's step; a switch in the
// frame of the fourth step still comes before it.
INSTANTIATE_TEST_SUITE_P(Tolerance, WrongColourLanding,
                         ::testing::Values(ToleranceCase{1, 0}, ToleranceCase{4, 0}, ToleranceCase{5, 1}));

struct TagCase {
    const char* name;
    const char* tag;
    const char* startColour;
    // Used as a flag, 1 for a surface that kills and 0 for one that does not.
    int deaths;
};

class SurfaceTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(SurfaceTags, DeadlyKillsAtOnceNeutralIsSafe) {
    const auto& c = GetParam();
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, c.tag), "", "[1, 1.0]", c.startColour));
    ASSERT_NE(run.player, nullptr);
    RunToLanding(run);
    EXPECT_EQ(run.deaths, c.deaths > 0 ? 1 : 0);  // deadly: in the landing step itself
    run.Run(30);
    // Reduced to 0 or 1 because a deadly surface may count more than one death in the extra 30
    // frames. For the other rows those frames outlast the five-step tolerance, so a delayed death
    // would show.
    EXPECT_EQ(run.deaths > 0 ? 1 : 0, c.deaths);
}

INSTANTIATE_TEST_SUITE_P(Tags, SurfaceTags,
                         ::testing::Values(TagCase{"DeadlyBlue", "Deadly", "Blue", 1},
                                           TagCase{"DeadlyRed", "Deadly", "Red", 1},
                                           TagCase{"LockedIsDeadly", "Locked", "Red", 1},
                                           TagCase{"NeutralBlue", "NeutralGround", "Blue", 0},
                                           TagCase{"NeutralRed", "NeutralGround", "Red", 0},
                                           TagCase{"MatchingBlue", "BlueGround", "Blue", 0},
                                           TagCase{"MatchingRed", "RedGround", "Red", 0}),
                         [](const auto& info) { return info.param.name; });

// The wall covers x 5.5 to 6.5 and stands on the floor's top at 0.5, so the red player runs
// straight into it. No tolerance applies here, although red matches the floor.
TEST(PlayerRules, TwoColoursAtOnceKillInThatStep) {
    // Running on red into a blue wall: the wall's contact begins while the floor's lasts.
    LevelRun run(Level(kRedFloor + "," + Box(6, 1.5f, 1, 2, "BlueGround"), "", "[1, 1.0]", "Red"));
    ASSERT_NE(run.player, nullptr);
    auto* ground = run.player->GetComponent<GroundedCheck>();
    int deathStepContacts = 0;
    const Subscription playerDidHitDeadlyElement = run.player->PlayerDidHitDeadlyElementEvent.Add([&](PlayerController&) {
        // Read inside the event, while both contacts still exist, and only for the first death so
        // that a later one cannot overwrite it.
        if (deathStepContacts == 0) deathStepContacts = ground->NumberOfTouchingGrounds();
    });
    run.RunUntil([&] { return run.deaths > 0; }, 200);
    EXPECT_EQ(run.deaths, 1);
    EXPECT_EQ(deathStepContacts, 2);
}

TEST(PlayerRules, SwitchOnTheFloorMustBeFollowedByLeavingIt) {
    // Dies five steps after the switch, also when switched back in between.
    for (bool switchBack : {false, true}) {
        LevelRun run(Level(kBlueFloor));
        ASSERT_NE(run.player, nullptr);
        const int landing = RunToLanding(run);
        run.Run(10);
        const int sw = run.Frame();
        run.SwitchAt(sw);
        if (switchBack) run.SwitchAt(sw + 2);
        // Covers frames sw to sw + 4, all survived; the single frame after it, sw + 5, is the one
        // that kills. Switching back at sw + 2 does not restart or cancel the count.
        run.Run(5);
        EXPECT_EQ(run.deaths, 0) << "switchBack " << switchBack;
        run.Run(1);
        EXPECT_EQ(run.deaths, 1) << "switchBack " << switchBack;
        (void)landing;
    }
    // Jumping off within the 0.1 s survives.
    LevelRun run(Level(kBlueFloor));
    RunToLanding(run);
    run.Run(10);
    const int sw = run.Frame();
    run.SwitchAt(sw);
    run.JumpDown(sw + 1);
    run.JumpUp(sw + 3);
    // Runs to sw + 11, well past sw + 5 where staying on the floor would have killed.
    run.Run(12);
    EXPECT_EQ(run.deaths, 0);
    EXPECT_FALSE(run.player->GetComponent<GroundedCheck>()->IsGrounded());
}

// The only ground spans x 0.5 to 1.5, so the player runs off its edge and falls.
TEST(PlayerRules, FallingBelowTheLevelKillsWithAnUpwardNormal) {
    LevelRun run(Level(Box(1, 0.25f, 1, 0.5f, "NeutralGround")));
    ASSERT_NE(run.player, nullptr);
    // Starts at zero so that the expected upward normal can only come from the event.
    glm::vec3 normal{0.0f};
    const Subscription presented =
        run.death->PresentedEvent.Add([&](ZorbinColor, glm::vec3, glm::vec3 n, glm::vec2) { normal = n; });
    run.RunUntil([&] { return run.deaths > 0; }, 300);
    EXPECT_EQ(run.deaths, 1);
    EXPECT_LT(run.Pos().y, 0.0f);
    EXPECT_EQ(normal, glm::vec3(0, 1, 0));
}

// The area spans x 6 to 10, so x 14 is well past it. Both types arrive in one change: the mask
// goes to 6, which is 2 + 4, on entering and to 0 on leaving, with no event per type.
TEST(PlayerRules, AreaFlagsChangeOnEnteringAndLeaving) {
    LevelRun run(Level(kNeutralFloor, R"(,"areas":[{"pos":[8,1.5],"size":[4,3],"types":["NoGravity","NoFriction"]}])"));
    ASSERT_NE(run.player, nullptr);
    std::vector<int> changes;
    const Subscription areaTypeMaskDidChange = run.player->GetComponent<AreaDetector>()->AreaTypeMaskDidChangeEvent.Add(
        [&](int m) { changes.push_back(m); });
    bool gravityOffInside = false;
    run.RunUntil([&] {
        // Sampled after each frame spent inside, since the scale is back at 1.25 by the time the
        // run ends.
        if (!changes.empty() && changes.back() == 6) gravityOffInside = run.body->GravityScale() == 0.0f;
        return run.Pos().x > 14.0f;
    }, 400);
    EXPECT_EQ(changes, (std::vector<int>{6, 0}));
    EXPECT_TRUE(gravityOffInside);
    EXPECT_EQ(run.body->GravityScale(), 1.25f);
}

TEST(PlayerRules, JumpCountsAndTheirEvents) {
    LevelRun run(Level(kNeutralFloor));
    ASSERT_NE(run.player, nullptr);
    auto* jump = run.player->GetComponent<PlayerJump>();
    std::vector<int> jumps;
    const Subscription playerDidJump = jump->PlayerDidJumpEvent.Add([&](int n) { jumps.push_back(n); });
    RunToLanding(run);
    run.Run(5);
    // All input below is placed relative to this frame, the next to run. One frame is run for the
    // speed check and 14 more reach f + 14, past the last release.
    int f = run.Frame();
    run.JumpDown(f);
    run.Run(1);
    // Set to 4 by the press, then one step of gravity.
    EXPECT_NEAR(run.Vel().y, 4.0f - 9.81f * 1.25f * 0.02f, 1e-3f);
    run.JumpUp(f + 6);
    run.JumpDown(f + 8);   // the air jump
    run.JumpUp(f + 10);
    run.JumpDown(f + 12);  // no third jump
    run.JumpUp(f + 13);
    run.Run(14);
    // The event carries the number of jumps made before this one, 0 then 1, while the counter read
    // below already includes both. The third press adds to neither.
    EXPECT_EQ(jumps, (std::vector<int>{0, 1}));
    EXPECT_EQ(jump->NumberOfJumpsSinceGrounded(), 2);
}

TEST(PlayerRules, HoldingThroughAJumpNeverStartsTheSecond) {
    LevelRun run(Level(kNeutralFloor));
    auto* jump = run.player->GetComponent<PlayerJump>();
    std::vector<int> jumps;
    const Subscription playerDidJump = jump->PlayerDidJumpEvent.Add([&](int n) { jumps.push_back(n); });
    RunToLanding(run);
    // Never released, so any second jump could only come from the held button being taken as a new
    // press.
    run.JumpDown(run.Frame());
    run.Run(20);
    EXPECT_EQ(jumps, (std::vector<int>{0}));
    EXPECT_TRUE(jump->IsJumping());
}

TEST(PlayerRules, TapHopsAndHoldJumpsClearlyHigher) {
    float peak[2] = {0, 0};
    for (int hold = 0; hold < 2; ++hold) {
        LevelRun run(Level(kNeutralFloor));
        RunToLanding(run);
        run.Run(5);
        const float ground = run.Pos().y;
        run.JumpDown(run.Frame());
        // Released after 20 frames or after a single one; everything else in the two runs is the
        // same.
        run.JumpUp(run.Frame() + (hold ? 20 : 1));
        for (int i = 0; i < 80; ++i) {
            run.Run(1);
            // Measured from the resting height, so the peaks are heights above the floor and can
            // be compared as a ratio.
            peak[hold] = std::max(peak[hold], run.Pos().y - ground);
        }
    }
    EXPECT_GT(peak[0], 0.3f);
    EXPECT_GT(peak[1], peak[0] * 1.5f);
}

// A press made shortly before landing after the air jump is kept and jumps on landing.
TEST(PlayerRules, PressBufferedBeforeLandingAfterADoubleJump) {
    // With dryLanding 0 this only finds the landing frame after a double jump. Given that frame,
    // it adds a third press the stated number of frames before it and holds it: 5 frames are 0.1
    // s, 15 are 0.3 s. The press cannot jump in the air, so the flight stays the same.
    auto scenario = [](int pressBeforeLanding, int dryLanding) {
        LevelRun run(Level(kNeutralFloor));
        auto* jump = run.player->GetComponent<PlayerJump>();
        auto* ground = run.player->GetComponent<GroundedCheck>();
        std::vector<int> jumpFrames;
        const Subscription playerDidJump = jump->PlayerDidJumpEvent.Add([&](int) { jumpFrames.push_back(run.Frame() - 1); });
        RunToLanding(run);
        run.Run(5);
        const int f = run.Frame();
        run.JumpDown(f);
        run.JumpUp(f + 3);
        run.JumpDown(f + 6);
        run.JumpUp(f + 8);
        if (dryLanding > 0) run.JumpDown(dryLanding - pressBeforeLanding);
        // Takes the run past both jump presses first; otherwise the ground being left could be
        // mistaken for the landing.
        run.Run(8);
        int landing = -1;
        for (int i = 0; i < 200 && landing < 0; ++i) {
            run.Run(1);
            if (ground->IsGrounded()) landing = run.Frame() - 1;
        }
        // Leaves time for the buffered jump, which is expected one frame after the landing.
        run.Run(3);
        return std::make_pair(landing, jumpFrames);
    };
    const int landing = scenario(0, 0).first;
    ASSERT_GT(landing, 0);
    auto [l1, held01] = scenario(5, landing);  // held 0.1 s when landing
    ASSERT_EQ(held01.size(), 3u);
    EXPECT_EQ(held01[2], l1 + 1);
    auto [l2, held03] = scenario(15, landing);  // held 0.3 s: not a new press
    EXPECT_EQ(held03.size(), 2u);
    (void)l2;
}

TEST(PlayerRules, LateSwitchBoostFollowsTheTimeBeforeLanding) {
    // Red above a blue floor; switching to blue shortly before the landing pushes.
    auto boostAt = [](float timeAtContact, int dryLanding) {
        LevelRun run(Level(kBlueFloor, "", "[1, 1.0]", "Red"));
        auto* move = run.player->GetComponent<PlayerMovement>();
        // Stays -1 when the event is not raised, which tells no push from a push of zero.
        float pushed = -1;
        const Subscription boosted = run.player->GetComponent<LateColorSwitchBoost>()->LateColorSwitchBoostEvent.Add(
            [&] { pushed = move->PendingBoost().x; });
        // Dry run: returns the landing frame without switching, so the value of pushed does not
        // matter.
        if (dryLanding < 0) return std::make_pair(RunToLanding(run), pushed);
        run.SwitchAt(dryLanding - 6);
        // Comes to dryLanding - Frame(), so the landing frame is the next to run. The real switch
        // was 6 frames earlier; the timer is then overwritten to give the exact time under test.
        run.Run(dryLanding - 1 - run.Frame() + 1);
        // The colour timer gains one step before the contact is handled.
        run.color->SetTimeSinceLastColorSwitch(timeAtContact - 0.02f);
        run.Run(3);
        EXPECT_EQ(run.deaths, 0);
        return std::make_pair(dryLanding, pushed);
    };
    const int landing = boostAt(0, -1).first;
    // The push is 1.7 * (1 - (t / 0.15)^2). At 0.075 s, half the window, that is 1.7 * 0.75 =
    // 1.275; at 0.15 s it falls to zero but the event is still raised.
    EXPECT_NEAR(boostAt(0.075f, landing).second, 1.275f, 1e-4f);
    EXPECT_NEAR(boostAt(0.02f, landing).second, 1.7f * (1.0f - (0.02f / 0.15f) * (0.02f / 0.15f)), 1e-4f);
    EXPECT_NEAR(boostAt(0.15f, landing).second, 0.0f, 1e-4f);
    EXPECT_EQ(boostAt(0.17f, landing).second, -1.0f);  // too late: no push at all
}

TEST(PlayerRules, SkateLowersFrictionForThreeSecondsAndBoltPushes) {
    LevelRun run(Level(kNeutralFloor, R"(,"speedUpPickups":[{"pos":[8,0.8],"type":"Skate"}])"));
    auto* boost = run.player->GetComponent<SpeedUpPickupPlayerBoost>();
    auto* move = run.player->GetComponent<PlayerMovement>();
    int started = 0, finished = 0;
    const Subscription skatingDidStart = boost->SkatingDidStartEvent.Add([&] { ++started; });
    const Subscription skatingDidFinish = boost->SkatingDidFinishEvent.Add([&] { ++finished; });
    run.RunUntil([&] { return boost->Skating(); }, 300);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(move->UseSkateFriction());
    // Three seconds are 150 steps of 0.02 s: skating still lasts after 149 more frames and has
    // ended after 151.
    run.Run(149);
    EXPECT_TRUE(boost->Skating());
    run.Run(2);
    EXPECT_FALSE(boost->Skating());
    EXPECT_FALSE(move->UseSkateFriction());
    EXPECT_EQ(finished, 1);
}

TEST(PlayerRules, CoinsAndCrystalsCountOnce) {
    LevelRun run(Level(kNeutralFloor, R"(,"coins":[[5,0.8],[5.3,0.8]],"crystals":[[9,0.8]])"));
    run.RunUntil([&] { return run.Pos().x > 12.0f; }, 300);
    EXPECT_EQ(CoinManager::Instance()->NumberOfPickedCoins(), 2);
    EXPECT_TRUE(CoinManager::Instance()->AllCoinsPicked());
    EXPECT_EQ(CrystalManager::Instance()->NumberOfPickedCrystals(), 1);
    run.body->SetPosition({5.0f, 0.8f});  // back through a coin that is still being removed
    run.Run(5);
    EXPECT_EQ(CoinManager::Instance()->NumberOfPickedCoins(), 2);
}

// The first checkpoint names no colour and reads as blue, the second is red, so the colour tells
// which one is held.
TEST(PlayerRules, CheckpointTouchedLastIsTheRespawnPoint) {
    LevelRun run(Level(kNeutralFloor, R"(,"checkpoints":[{"pos":[5,2],"size":[0.5,4]},{"pos":[10,2],"size":[0.5,4],"color":"Red"}])"));
    run.RunUntil([&] { return run.Pos().x > 12.0f; }, 300);
    ASSERT_NE(CheckpointManager::Instance()->LastCheckpoint(), nullptr);
    EXPECT_EQ(CheckpointManager::Instance()->LastCheckpoint()->_zorbinColor, ZorbinColor::Red);
    // Puts the player back inside the first checkpoint: the latest touch wins, not the furthest
    // one reached.
    run.body->SetPosition({5.0f, 0.6f});
    run.Run(3);
    EXPECT_EQ(CheckpointManager::Instance()->LastCheckpoint()->_zorbinColor, ZorbinColor::Blue);
}

TEST(PlayerRules, SwitchGateSwitchesWithoutCountingAsThePlayersSwitch) {
    LevelRun run(Level(kNeutralFloor, R"(,"switchGates":[{"pos":[6,1.5],"size":[0.3,3]}])"));
    run.RunUntil([&] { return run.Pos().x > 8.0f; }, 300);
    EXPECT_EQ(run.color->CurrentColor(), ZorbinColor::Red);
    // The gate did change blue to red, but only a switch by input, as below, sets this flag.
    EXPECT_FALSE(run.player->ColorSwitchWasUsed());
    run.SwitchAt(run.Frame());
    run.Run(2);
    EXPECT_TRUE(run.player->ColorSwitchWasUsed());
}

// Both runs build the same level and schedule the same input, then record position and velocity
// after each of 200 frames, 400 vectors in all.
TEST(PlayerRules, SameLevelAndScriptGiveBitIdenticalRuns) {
    auto record = [] {
        LevelRun run(Level(kNeutralFloor + "," + Box(20, 1.0f, 4, 0.4f, "Random")));
        std::vector<glm::vec2> trace;
        run.JumpDown(40);
        run.JumpUp(48);
        run.SwitchAt(60);
        run.JumpDown(70);
        run.JumpUp(90);
        for (int i = 0; i < 200; ++i) {
            run.Run(1);
            trace.push_back(run.Pos());
            trace.push_back(run.Vel());
        }
        return trace;
    };
    const auto a = record();
    const auto b = record();
    // Must hold before the byte comparison, which reads a.size() elements from both traces.
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes rather than values, so even a difference in the last bit of one float fails.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec2)));
}

}  // namespace
}  // namespace zorbin::test
