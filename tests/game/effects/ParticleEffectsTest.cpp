/*
 * Runs the zorbin's particle effects in a simulated level and checks, particle by particle, when
 * they are emitted, where, and with which start values. Tests that need the whole zorbin build a
 * RigRun from level text, let it settle on the floor, cause a jump, a colour switch or an event,
 * and then read the emitters' particle lists. Because the rig's emitters are paused and emptied
 * first, the growth of a list across a step is what that step emitted. Two tests do without a
 * level: they wire one component by hand on an inactive object and activate it once its fields are
 * set.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/effects/EffectParticles.h"
#include "game/effects/LateColorSwitchBoostEffect.h"
#include "game/effects/PlayerColorSwitchEffect.h"
#include "game/effects/PlayerParticleRig.h"
#include "game/effects/PlayerSkateEffect.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace zorbin::test {
namespace {

using Type = PlayerSkateEffect::SkateParticlesType;

// The real zorbin in a level with the particle rig the game builds. The emitters are paused,
// so every particle keeps the start values it was emitted with and stays in emission order.
struct RigRun {
    // The rig and the two raw pointers below refer to objects of this level, so they are of use
    // only as long as it lives.
    LevelRun run;
    PlayerParticleRig rig;
    // Both stay null when the level has no player, which is why each test asserts run.player
    // before it goes on.
    GroundedCheck* ground = nullptr;
    PlayerJump* jump = nullptr;

    explicit RigRun(const std::string& level) : run(level) {
        // Nothing can be built without a player. Returning here lets the test's own assert report
        // the problem in place of a crash in the constructor.
        if (!run.player) return;
        rig = PlayerParticleRig::Build(run.player->GetGameObject());
        ground = run.player->GetComponent<GroundedCheck>();
        jump = run.player->GetComponent<PlayerJump>();
        run.Run(1);  // starts the effects
        // Runs after the first step, so anything that step emitted is wiped and every test starts
        // from empty lists.
        for (ParticleSystem* ps : Emitters()) {
            ps->Pause();
            ps->Clear();
        }
    }

    // An emitter added to the rig belongs in this list too. Left out, it would not be paused, its
    // particles could expire during a test, and differences in its count would no longer tell what
    // was emitted.
    std::array<ParticleSystem*, 6> Emitters() const {
        return {rig.flyingPS, rig.groundPS, rig.dustPS, rig.switchToRunningPS, rig.colorSwitchPS, rig.boostPS};
    }
    Type Mode() const { return rig.skate->CurrentSkateParticlesType(); }
    // The zorbin stops and stays put: no push, no speed.
    void Stand() {
        // Stopping the body is not enough on its own: with the movement still enabled the zorbin
        // would pick up speed again.
        run.player->GetComponent<PlayerMovement>()->SetEnabled(false);
        run.body->SetVelocity({0.0f, 0.0f});
    }
    // Waits at most the given number of physics steps for the first contact, runs five more and
    // asks again, so a zorbin that bounced off the floor counts as not settled. Callers must
    // assert the result, since their later numbers assume a zorbin on the ground.
    bool Settle(int steps = 200) {
        if (!run.RunUntil([&] { return ground->IsGrounded(); }, steps)) return false;
        run.Run(5);
        return ground->IsGrounded();
    }
    // The anchor's offset from the body, as the stream carries it along the path.
    glm::vec3 AnchorOffset() const { return rig.anchor->LocalPosition(); }
};

// Particles emitted by one physics step, per emitter.
struct StepCounts {
    int flying = 0, ground = 0, dust = 0;
};

// Reads the three counts on either side of one physics step. The subtraction holds only because
// paused emitters drop no particles. Clearing an emitter between two calls does no harm, as each
// call takes its own starting counts.
StepCounts StepOnce(RigRun& f) {
    const int flying = f.rig.flyingPS->ParticleCount();
    const int ground = f.rig.groundPS->ParticleCount();
    const int dust = f.rig.dustPS->ParticleCount();
    f.run.Run(1);
    return {f.rig.flyingPS->ParticleCount() - flying, f.rig.groundPS->ParticleCount() - ground,
            f.rig.dustPS->ParticleCount() - dust};
}

// Centred at (50, 0.25) and 100 by 0.5 in size, so it reaches from x = 0 to x = 100 with its top
// at y = 0.5, the height the dust checks start from.
const std::string kFloor = Box(50, 0.25f, 100, 0.5f, "NeutralGround");

TEST(PlayerSkateEffect, StandingStillGivesDustEveryStepButNoStream) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    f.Stand();
    // A few steps for the stop to take effect, so that nothing left over from running is counted
    // below.
    f.run.Run(3);
    for (int i = 0; i < 10; ++i) {
        const StepCounts c = StepOnce(f);
        EXPECT_EQ(f.Mode(), Type::BlueGround);
        EXPECT_EQ(c.flying, 0) << "step " << i;
        EXPECT_EQ(c.ground, 0) << "step " << i;
        EXPECT_EQ(c.dust, 1) << "step " << i;
    }
    // Lists stay in emission order, so the last entry is the dust of the latest step.
    const ParticleSystem::Particle& dust = f.rig.dustPS->Particles().back();
    EXPECT_NEAR(dust.position.x, f.run.Pos().x, 1e-3f);
    EXPECT_NEAR(dust.position.y, 0.5f + 0.03f, 5e-3f);  // just off the floor's top
    EXPECT_EQ(dust.position.z, 0.0f);
    EXPECT_EQ(dust.velocity, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(dust.startSize, 1.0f);
    EXPECT_FLOAT_EQ(dust.startLifetime, 0.7f);
    EXPECT_EQ(dust.startColor, Color32(255, 255, 255, 255));
}

TEST(PlayerSkateEffect, RunningOnAFloorStreamsTwoGroundParticlesAStepFromTheFeet) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    // The landing step is the first in the ground mode and emits nothing; the next emits.
    StepCounts landing;
    // The loop ends with the very step that changed the mode, so landing holds that step's counts
    // and no later ones. If the mode never comes, the loop gives up after 200 steps and the assert
    // below fails.
    for (int i = 0; i < 200 && f.Mode() != Type::BlueGround; ++i) landing = StepOnce(f);
    ASSERT_EQ(f.Mode(), Type::BlueGround);
    // Rules out the other cause of an empty stream. A zorbin standing still emits no ground
    // particles either, so a zero at landing would prove nothing without real speed.
    ASSERT_GT(f.run.Vel().x, 1.5f);
    EXPECT_EQ(landing.ground, 0);
    EXPECT_EQ(StepOnce(f).ground, 2);

    f.run.Run(20);
    // Leaves only the 20 particles of the next ten steps for the checks at the end, all emitted at
    // nearly the same speed.
    f.rig.groundPS->Clear();
    glm::vec2 feet{0.0f};
    for (int i = 0; i < 10; ++i) {
        // Taken before the step, because the dust is placed where the body was when the step
        // began. After the loop it belongs to the last dust particle.
        feet = f.run.Pos();
        const StepCounts c = StepOnce(f);
        EXPECT_EQ(c.ground, 2) << "100 a second at 0.02 s a step";
        EXPECT_EQ(c.flying, 0);
        EXPECT_EQ(c.dust, 1);
    }
    // The dust stays at the feet, not where the zorbin landed.
    const ParticleSystem::Particle& dust = f.rig.dustPS->Particles().back();
    EXPECT_NEAR(dust.position.x, feet.x, 1e-3f);
    EXPECT_NEAR(dust.position.y, 0.5f + 0.03f, 0.02f);  // the landing's contact height
    const float vx = f.run.Vel().x;
    const glm::vec3 offset = f.AnchorOffset();
    for (const ParticleSystem::Particle& p : f.rig.groundPS->Particles()) {
        // One random r in [0.6, 1] drives lifetime and velocity alike.
        const float r = p.velocity.y / 1.1f;
        // Dividing the upward speed by 1.1 gives r back. An upward speed of 0.88 means r = 0.8,
        // and then the lifetime must be 0.56 s and the forward speed 0.24 of the zorbin's.
        EXPECT_GE(r, 0.6f - 1e-5f);
        EXPECT_LE(r, 1.0f + 1e-5f);
        EXPECT_NEAR(p.startLifetime, 0.7f * r, 1e-5f);
        // The tolerance is wide because vx was read after the last step, while the earlier
        // particles took the speed of their own step.
        EXPECT_NEAR(p.velocity.x / (0.3f * r), vx, 0.3f);
        EXPECT_EQ(p.velocity.z, 0.0f);
        EXPECT_GE(p.startSize, 0.15f);
        EXPECT_LE(p.startSize, 0.25f);
        EXPECT_GE(p.rotation, -90.0f);
        EXPECT_LE(p.rotation, 90.0f);
        // On a flat floor the body keeps its height, so its present y serves for particles from
        // all ten steps.
        EXPECT_NEAR(p.position.y, f.run.Pos().y + offset.y, 1e-3f);
        EXPECT_FLOAT_EQ(p.position.z, offset.z);
        // At the running pace the stream keeps the zorbin's own colour.
        EXPECT_EQ(p.startColor, Color32::FromColor(ArtPalette::kBlue));
    }
}

TEST(PlayerSkateEffect, SteepSlopeAndFallingOffALedgeGiveNothing) {
    // The two cases get the same empty result from opposite sides: one zorbin touches ground that
    // is too steep, the other is in the air without having jumped. Contact alone does not start
    // the stream, and neither does the lack of it.
    struct Case {
        const char* name;
        std::string level;
        bool grounded;
    };
    // About 1.19 units up for each unit along. At x = 2 the surface is near y = 2.38, a little
    // under the start height of 3.2.
    const float rise = std::tan(glm::radians(50.0f));
    const std::string slope = R"({"shape":"polygon","points":[[0,0],[60,0],[60,)" + std::to_string(60 * rise) +
                              R"(]],"tag":"NeutralGround"})";
    for (const Case& c : {Case{"50-degree slope", Level(slope, "", "[2, 3.2]"), true},
                          Case{"off a ledge", Level(Box(5, 5.25f, 10, 0.5f, "NeutralGround"), "", "[1, 6]"), false}}) {
        RigRun f(c.level);
        ASSERT_NE(f.run.player, nullptr) << c.name;
        if (c.grounded) {
            ASSERT_TRUE(f.Settle()) << c.name;
            // Confirms that the contact really is with the steep face, since on flatter ground the
            // mode checked below would mean something else.
            EXPECT_NEAR(EffectParticles::AngleFromUp(f.ground->GroundNormal()), 50.0f, 0.5f) << c.name;
        } else {
            ASSERT_TRUE(f.Settle()) << c.name;
            // The ledge is 10 wide around x = 5 and so ends at x = 10. The zorbin has to be past
            // that edge and out of contact before the counting begins.
            ASSERT_TRUE(f.run.RunUntil([&] { return f.run.Pos().x > 10.3f && !f.ground->IsGrounded(); }, 200))
                << c.name;
        }
        for (int i = 0; i < 10; ++i) {
            const StepCounts s = StepOnce(f);
            // Checked on every step, so the test stops if the zorbin lands or slips off and the
            // empty counts would no longer stand for the named case.
            ASSERT_EQ(f.ground->IsGrounded(), c.grounded) << c.name << " step " << i;
            EXPECT_FALSE(f.jump->IsJumping());
            EXPECT_EQ(f.Mode(), Type::None) << c.name;
            EXPECT_EQ(s.flying + s.ground + s.dust, 0) << c.name << " step " << i;
        }
    }
}

TEST(PlayerSkateEffect, HeldJumpStreamsTwoOrThreeAStepEvenlyAlongThePath) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    // A jump held into the landing first: the stream goes from the air straight to the ground,
    // and the next jump's stream must still start afresh.
    f.run.JumpDown(f.run.Frame());
    ASSERT_TRUE(f.run.RunUntil([&] { return f.Mode() == Type::Blue; }, 10));
    ASSERT_TRUE(f.run.RunUntil([&] { return f.Mode() == Type::BlueGround; }, 100));
    f.run.Run(10);
    f.run.JumpUp(f.run.Frame());
    f.run.Run(10);
    f.rig.flyingPS->Clear();
    f.run.JumpDown(f.run.Frame());  // held to the end of the test

    std::vector<glm::vec2> before;  // body position before each step: the stream's p
    std::vector<int> counts;
    std::vector<float> times;  // step index + place on that step's path, per particle
    const glm::vec3 offset = f.AnchorOffset();
    // Set by the first step in the Blue mode and never reset. Steps before it must emit nothing
    // and are left out of counts; from then on each step is recorded, even one that emits nothing.
    bool airborne = false;
    // Nine recorded steps are wanted: the empty first one and eight that emit. The limit of 40
    // keeps a jump that never starts from looping forever.
    for (int step = 0; step < 40 && counts.size() < 9; ++step) {
        before.push_back(f.run.Pos());
        const int first = f.rig.flyingPS->ParticleCount();
        StepOnce(f);
        const int n = f.rig.flyingPS->ParticleCount() - first;
        if (!airborne) {
            if (f.Mode() != Type::Blue) {
                EXPECT_EQ(n, 0);
                continue;
            }
            airborne = true;
        }
        ASSERT_TRUE(f.jump->IsJumping());
        ASSERT_FALSE(f.ground->IsGrounded());
        counts.push_back(n);
        // The stream runs one step behind. What this step emits lies on the stretch from the
        // position before the previous step to the position before this one.
        const glm::vec2 p = before.back(), prev = before[before.size() - 2];
        for (int i = first; i < first + n; ++i) {
            const ParticleSystem::Particle& q = f.rig.flyingPS->Particles()[static_cast<size_t>(i)];
            // Finds the place on the stretch from x alone, so that y can be checked independently
            // against the same t. With the offset taken off, a particle at 4.08 between 4.0 and
            // 4.2 has t = 0.4. The zorbin must be moving in x, or the divisor is zero.
            const float t = (q.position.x - offset.x - prev.x) / (p.x - prev.x);
            EXPECT_GE(t, -1e-4f);
            // Strictly below 1, because the end of this stretch is the start of the next and a
            // particle there belongs to the next step.
            EXPECT_LT(t, 1.0f);
            EXPECT_NEAR(q.position.y, prev.y + (p.y - prev.y) * t + offset.y, 1e-4f) << "on the path";
            EXPECT_FLOAT_EQ(q.position.z, offset.z);
            EXPECT_EQ(q.velocity, glm::vec3(0.0f));
            EXPECT_FLOAT_EQ(q.startLifetime, 0.6f);
            EXPECT_GE(q.startSize, 0.3f);
            EXPECT_LE(q.startSize, 0.4f);
            times.push_back(static_cast<float>(step) + t);
        }
    }
    ASSERT_EQ(counts.size(), 9u);
    EXPECT_EQ(counts[0], 0) << "the first step in the air emits nothing";
    int total = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        // A step of 0.02 s holds two and a half intervals of 0.008 s, and the remainder carries
        // over. Times 0, 0.008 and 0.016 fall in one step, 0.024 and 0.032 in the next, which
        // gives 3 and then 2.
        EXPECT_TRUE(counts[i] == 2 || counts[i] == 3) << "step " << i << ": " << counts[i];
        total += counts[i];
    }
    EXPECT_NEAR(total, 8 * 2.5, 1.0);  // 125 a second
    // One particle every 0.008 s: 0.4 of a 0.02 s step apart, across step boundaries too.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.4f, 2e-3f) << i;
}

TEST(PlayerSkateEffect, StreamColourBlendsTowardsTheHighlightWithSpeed) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("Skate");
    // Keeps the component asleep until both materials are in place.
    go.SetActive(false);
    auto& skate = go.AddComponent<PlayerSkateEffect>();
    skate._blueMaterial = ArtMaterials::Particles()->Clone();
    skate._blueMaterial->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
    skate._redMaterial = ArtMaterials::Particles()->Clone();
    skate._redMaterial->SetColor(Color(0.8f, 0.0f, 0.0f, 1.0f));
    go.SetActive(true);
    struct Case {
        Type type;
        float speed;
        Color color;
    };
    // Up to speed 1 the material's own colour is kept, from 2 on it is white, and in between it is
    // a straight blend. At 1.5 each channel goes halfway to 1: 0.2 becomes 0.6 and an alpha of 0.8
    // becomes 0.9.
    for (const Case& c : {Case{Type::Blue, 0.5f, Color(0.2f, 0.4f, 0.6f, 0.8f)},
                          Case{Type::Blue, 1.0f, Color(0.2f, 0.4f, 0.6f, 0.8f)},
                          Case{Type::BlueGround, 1.5f, Color(0.6f, 0.7f, 0.8f, 0.9f)},
                          Case{Type::Red, 1.5f, Color(0.9f, 0.5f, 0.5f, 1.0f)},
                          Case{Type::RedGround, 2.0f, Color::White()}, Case{Type::Blue, 7.0f, Color::White()}}) {
        const Color got = skate.StreamColor(c.type, c.speed);
        EXPECT_NEAR(got.r, c.color.r, 1e-6f) << c.speed;
        EXPECT_NEAR(got.g, c.color.g, 1e-6f) << c.speed;
        EXPECT_NEAR(got.b, c.color.b, 1e-6f) << c.speed;
        EXPECT_NEAR(got.a, c.color.a, 1e-6f) << c.speed;
    }
}

TEST(PlayerSkateEffect, TeleportDoesNotSpreadTheStreamAlongTheJump) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    f.run.JumpDown(f.run.Frame());
    ASSERT_TRUE(f.run.RunUntil([&] { return f.Mode() == Type::Blue; }, 20));
    // Gets past the first step in the air, which emits nothing, so the stream is flowing when the
    // teleport comes.
    f.run.Run(2);
    f.rig.flyingPS->Clear();
    const glm::vec3 target(30.0f, 4.0f, 0.0f);
    f.run.player->TeleportToPosition(target, std::nullopt);
    f.run.Run(1);
    ASSERT_EQ(f.Mode(), Type::Blue);
    // Without this the loop below could pass on an empty list.
    ASSERT_GE(f.rig.flyingPS->ParticleCount(), 2);
    const glm::vec3 offset = f.AnchorOffset();
    for (const ParticleSystem::Particle& q : f.rig.flyingPS->Particles()) {
        // A stream still measured from the old place would string its particles out towards x =
        // 30. All of them have to sit at the target.
        EXPECT_NEAR(q.position.x, target.x + offset.x, 1e-3f);
        EXPECT_NEAR(q.position.y, target.y + offset.y, 1e-3f);
    }
}

TEST(SkatingRunningSwitchEffect, OnePuffAtTheZorbinWhenSkatingEnds) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    // Raises the event by hand, so no skating is needed. No step follows, which means the puff has
    // to be emitted during the call itself.
    f.run.player->GetComponent<SpeedUpPickupPlayerBoost>()->SkatingDidFinishEvent.Invoke();
    ASSERT_EQ(f.rig.switchToRunningPS->ParticleCount(), 1);
    const ParticleSystem::Particle& p = f.rig.switchToRunningPS->Particles()[0];
    EXPECT_EQ(p.position, f.run.player->GetTransform().Position());
    EXPECT_EQ(p.velocity, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(p.startSize, 2.0f);
    EXPECT_FLOAT_EQ(p.startLifetime, 1.0f);
    EXPECT_EQ(p.startColor, Color32(255, 255, 255, 255));
}

TEST(PlayerColorSwitchEffect, SwitchWhileStandingLeavesOneStillPuffButTheSetColourNone) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    f.Stand();
    f.run.Run(3);

    // The colour a level start or a respawn sets.
    f.run.player->SwitchColorToColor(ZorbinColor::Red);
    ASSERT_EQ(f.run.color->CurrentColor(), ZorbinColor::Red);
    // One step is run before the count, so a puff that merely came late would be caught too.
    f.run.Run(1);
    EXPECT_EQ(f.rig.colorSwitchPS->ParticleCount(), 0);

    // The player's own switch.
    const glm::vec2 at = f.run.Pos();
    f.run.SwitchAt(f.run.Frame());
    f.run.Run(1);
    ASSERT_EQ(f.run.color->CurrentColor(), ZorbinColor::Blue);
    ASSERT_EQ(f.rig.colorSwitchPS->ParticleCount(), 1);
    const ParticleSystem::Particle& p = f.rig.colorSwitchPS->Particles()[0];
    EXPECT_NEAR(p.position.x, at.x, 1e-4f);
    EXPECT_NEAR(p.position.y, at.y, 1e-4f);
    EXPECT_EQ(p.position.z, 0.0f);
    EXPECT_LT(glm::length(p.velocity), 1e-3f);
    EXPECT_FLOAT_EQ(p.startSize, 3.0f);
    EXPECT_FLOAT_EQ(p.startLifetime, 0.5f);
    // An alpha of 153 is 0.6 of 255.
    EXPECT_EQ(p.startColor, Color32(255, 255, 255, 153));
}

TEST(PlayerColorSwitchEffect, PuffTravelsOnWithTheZorbinAndRoundsItsColourHalfToEven) {
    HeadlessBackend backend;
    GameObject& player = GameObject::Create("Player");
    auto& body = player.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& color = player.AddComponent<PlayerColor>();
    body.SetPosition({2.0f, 3.0f});
    body.SetVelocity({5.0f, -1.0f});
    auto& ps = GameObject::Create("SwitchPS").AddComponent<ParticleSystem>();
    ps.Settings().playOnAwake = false;
    ps.Settings().simulationSpace = ParticleSimulationSpace::World;
    GameObject& go = GameObject::Create("Effect");
    go.SetActive(false);
    auto& effect = go.AddComponent<PlayerColorSwitchEffect>();
    effect._playerColor = &color;
    effect._switchPS = &ps;
    effect._playerRigidbody2D = &body;
    // 2.5 and 3.5 of 255: ties go to the even neighbour.
    effect._color = Color(2.5f / 255.0f, 3.5f / 255.0f, 1.0f, 0.6f);
    go.SetActive(true);

    // Passing true switches without a puff; the plain call below must leave exactly one.
    color.SwitchColor(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
    color.SwitchColor();
    ASSERT_EQ(ps.ParticleCount(), 1);
    const ParticleSystem::Particle& p = ps.Particles()[0];
    EXPECT_EQ(p.position, glm::vec3(2.0f, 3.0f, 0.0f));
    // The puff takes nine tenths of the body's velocity: 5 becomes 4.5 and -1 becomes -0.9.
    EXPECT_NEAR(p.velocity.x, 4.5f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -0.9f, 1e-5f);
    EXPECT_EQ(p.velocity.z, 0.0f);
    // The red channel tells the rounding rules apart: 2.5 goes to 2 here, where rounding halves up
    // would give 3. Green ends at 4 under either rule.
    EXPECT_EQ(p.startColor, Color32(2, 4, 255, 153));
}

TEST(LateColorSwitchBoostEffect, FourParticlesOneEveryThirdStepAheadOfTheZorbin) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    f.Stand();
    f.run.Run(3);
    // Stand has switched the movement off, so nothing works against this speed and the lead
    // checked below stays predictable.
    f.run.body->SetVelocity({10.0f, 0.0f});
    const glm::vec2 p = f.run.Pos();

    f.run.player->GetComponent<LateColorSwitchBoost>()->LateColorSwitchBoostEvent.Invoke();
    std::vector<int> emittedAtStep;  // 1-based; the event's own step is 1
    int seen = 0;
    for (int step = 1; step <= 14; ++step) {
        // Step 1 runs nothing, because the first particle must already be there when the event
        // call returns.
        if (step > 1) f.run.Run(1);
        // Notes the step once for each new particle, so two in the same step would show up as a
        // repeated number.
        for (; seen < f.rig.boostPS->ParticleCount(); ++seen) emittedAtStep.push_back(step);
    }
    EXPECT_EQ(emittedAtStep, (std::vector<int>{1, 4, 7, 10}));
    ASSERT_EQ(f.rig.boostPS->ParticleCount(), 4);
    const ParticleSystem::Particle& first = f.rig.boostPS->Particles()[0];
    EXPECT_NEAR(first.position.x, p.x + 1.0f, 1e-4f) << "0.1 s of travel at 10 units/s ahead";
    EXPECT_NEAR(first.position.y, p.y, 1e-4f);
    EXPECT_EQ(first.position.z, 0.0f);
    for (const ParticleSystem::Particle& q : f.rig.boostPS->Particles()) {
        // Only the length of the velocity is checked, not its direction.
        EXPECT_NEAR(glm::length(q.velocity), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(q.startSize, 4.0f);
        EXPECT_FLOAT_EQ(q.startLifetime, 0.8f);
        EXPECT_EQ(q.startColor, Color32(255, 255, 255, 255));
    }
}

TEST(LateColorSwitchBoostEffect, BoostsInQuickSuccessionRunSideBySide) {
    RigRun f(Level(kFloor));
    ASSERT_NE(f.run.player, nullptr);
    ASSERT_TRUE(f.Settle());
    auto* boost = f.run.player->GetComponent<LateColorSwitchBoost>();
    boost->LateColorSwitchBoostEvent.Invoke();
    f.run.Run(1);
    boost->LateColorSwitchBoostEvent.Invoke();
    f.run.Run(12);
    // Two full series of four. Had the second event restarted the first series, the count would be
    // 5: the one particle already out and four new ones. Twelve steps are enough, as a series ends
    // nine steps after its event.
    EXPECT_EQ(f.rig.boostPS->ParticleCount(), 8);
}

}  // namespace
}  // namespace zorbin::test
