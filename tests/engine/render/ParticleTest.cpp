/*
 * Drives particle emitters with known settings and checks the live particles, the bounds and the
 * draw calls that result. Tests that need a scene create a headless backend first and then build
 * an emitter in it. Several switch the automatic emission off, so that the particles come from
 * Emit alone and can be counted. Time moves either through Simulate on one emitter or through
 * whole backend frames, which also run the rendering.
 */
#include <gtest/gtest.h>

#include "RecordingDevice.h"
#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin {
namespace {

using namespace test;

// Gives each emitter a material object of its own, so two emitters share one only when a test sets
// it on both afterwards.
ParticleSystem& MakeEmitter(const glm::vec3& pos = {0, 0, 0}) {
    GameObject& go = GameObject::Create("ps");
    go.GetTransform().SetPosition(pos);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Zorbin/ParticlesAlpha")));
    return ps;
}

TEST(Particles, EmitParamsSetEachStartValue) {
    HeadlessBackend backend;
    ParticleSystem& ps = MakeEmitter({5, 0, 0});
    ps.Settings().emissionEnabled = false;
    ParticleSystem::EmitParams p;
    p.SetPosition({1, 2, 3});
    p.SetVelocity({0, 1, 0});
    p.SetStartSize(0.5f);
    p.SetStartLifetime(2.0f);
    p.SetStartColor(Color32{10, 20, 30, 40});
    p.SetRotation(45.0f);
    // One set of parameters serves all three particles. The emitter stands at x = 5, yet the
    // position is expected back as (1, 2, 3): an explicit position is stored as given, without the
    // emitter's offset.
    ps.Emit(p, 3);
    ASSERT_EQ(ps.ParticleCount(), 3);
    const auto& q = ps.Particles()[0];
    EXPECT_EQ(q.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(q.velocity, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(q.startSize, 0.5f);
    EXPECT_FLOAT_EQ(q.startLifetime, 2.0f);
    EXPECT_EQ(q.startColor, (Color32{10, 20, 30, 40}));
    EXPECT_FLOAT_EQ(q.rotation, 45.0f);
}

TEST(Particles, LifetimeGravityAndDrag) {
    HeadlessBackend backend;
    ParticleSystem& ps = MakeEmitter();
    ps.Settings().emissionEnabled = false;
    ps.Settings().gravityModifier = 2.0f;
    ps.Settings().simulationSpace = ParticleSimulationSpace::World;
    ParticleSystem::EmitParams p;
    p.SetPosition({0, 0, 0});
    p.SetVelocity({1, 0, 0});
    p.SetStartLifetime(0.5f);
    ps.Emit(p, 1);
    ps.Simulate(0.1f);
    ASSERT_EQ(ps.ParticleCount(), 1);
    // Gravity of 9.81 times the modifier 2 over 0.1 s gives a vertical velocity of -1.962, while x
    // moves 1 * 0.1 = 0.1.
    EXPECT_NEAR(ps.Particles()[0].velocity.y, -9.81f * 2.0f * 0.1f, 1e-4f);
    EXPECT_NEAR(ps.Particles()[0].position.x, 0.1f, 1e-5f);
    // The age becomes 0.1 + 0.41 = 0.51 s, just past the lifetime of 0.5 s, so the particle is
    // removed.
    ps.Simulate(0.41f);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(Particles, RateOverTimeAndTheMaximum) {
    HeadlessBackend backend;
    ParticleSystem& ps = MakeEmitter();
    ps.Settings().rateOverTime = 10.0f;
    // Far longer than the simulated second, so no particle dies and the count equals the births.
    ps.Settings().startLifetime = 100.0f;
    ps.Settings().maxParticles = 25;
    for (int i = 0; i < 50; ++i) ps.Simulate(0.02f);  // 1 s
    EXPECT_EQ(ps.ParticleCount(), 10);
    // Ten are alive already, so only 15 of the 100 requested fit under the maximum of 25.
    ps.Emit(100);
    EXPECT_EQ(ps.ParticleCount(), 25);
}

TEST(Particles, LocalSpaceParticlesMoveWithTheEmitterWorldSpaceOnesStay) {
    HeadlessBackend backend;
    ParticleSystem& local = MakeEmitter();
    ParticleSystem& world = MakeEmitter();
    world.Settings().simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {&local, &world}) {
        ps->Settings().emissionEnabled = false;
        // Zero speed and a point shape keep the particle exactly at its birth place, so only the
        // move of the emitter can make a difference.
        ps->Settings().startSpeed = 0.0f;
        ps->Settings().shape = ParticleShapeType::Point;
        ps->Emit(1);
        ps->GetTransform().SetPosition({10, 0, 0});
    }
    EXPECT_EQ(local.Particles()[0].position, glm::vec3(0));  // emitter-relative
    EXPECT_EQ(world.Particles()[0].position, glm::vec3(0));  // where it was born
    // The local one is drawn at the emitter's new place, so its bounds moved along.
    local.Simulate(0.01f);
    world.Simulate(0.01f);
    EXPECT_TRUE(local.WorldBounds().Contains({10, 0, 0}));
    EXPECT_TRUE(world.WorldBounds().Contains({0, 0, 0}));
}

TEST(Particles, EmittersSharingAMaterialDrawTogetherAsCameraFacingQuads) {
    // Declared before the backend, so the recorder is installed when the frame is drawn and is
    // removed only after the backend is gone.
    RecordingScope rec;
    HeadlessBackend backend;
    auto mat = std::make_shared<Material>(Shader::Find("Zorbin/ParticlesAlpha"));
    ParticleSystem& a = MakeEmitter({-1, 0, 0});
    ParticleSystem& b = MakeEmitter({1, 0, 0});
    for (ParticleSystem* ps : {&a, &b}) {
        // Replaces the separate materials from MakeEmitter; the single draw expected below depends
        // on both emitters holding the same object.
        ps->SetSharedMaterial(mat);
        ps->Settings().emissionEnabled = false;
        ps->Settings().startSpeed = 0.0f;
        ps->Emit(4);
    }
    AddCamera();
    backend.Step(1 / 60.f);
    const auto draws = rec.device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    // Two emitters with 4 particles each make 8 quads of 6 indices, 48 in one draw.
    EXPECT_EQ(draws[0].draw.indexCount, 8u * 6u);
}

TEST(Particles, SizeAndColourOverLifetime) {
    ParticleCurve grow = ParticleCurve::Linear(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(grow.Evaluate(0.25f), 0.5f);
    // An input past the end of the curve holds the last value: 2.0 rather than the 4.0 that the
    // slope would give.
    EXPECT_FLOAT_EQ(grow.Evaluate(2.0f), 2.0f);
    ParticleGradient fade{{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    EXPECT_EQ(fade.Evaluate(0.5f), Color(1, 0.5f, 0.5f, 0.5f));
    // A gradient without keys evaluates to white.
    EXPECT_EQ(ParticleGradient{}.Evaluate(0.3f), Color::White());
}

TEST(Particles, SameSceneSameParticles) {
    std::vector<glm::vec3> first;
    // The first run stores the positions and the second must match them exactly, without a
    // tolerance. Each run has a fresh backend, so anything random in the emission has to start the
    // same way every time.
    for (int run = 0; run < 2; ++run) {
        HeadlessBackend backend;
        ParticleSystem& ps = MakeEmitter();
        ps.Settings().shape = ParticleShapeType::Sphere;
        backend.RunFrames(30, 1 / 60.f);
        // Without this check, two runs that emit nothing would compare as equal.
        ASSERT_GT(ps.ParticleCount(), 0);
        if (run == 0) {
            for (const auto& q : ps.Particles()) first.push_back(q.position);
        } else {
            ASSERT_EQ(static_cast<size_t>(ps.ParticleCount()), first.size());
            for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps.Particles()[i].position, first[i]);
        }
    }
}

}  // namespace
}  // namespace zorbin
