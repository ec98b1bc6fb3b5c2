#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/effects/PlayerTrail.h"
#include "game/effects/VexaTrail.h"
#include "game/gameplay/PlayerController.h"

namespace zorbin {
namespace {

constexpr float kStep = 0.02f;

// A trail following a point that the test moves by hand; geometry steps and drawing are
// driven directly so every step is known.
struct TrailFixture {
    HeadlessBackend backend;
    GameObject* point = nullptr;
    VexaTrail* trail = nullptr;

    explicit TrailFixture(int maxSegments = 30) {
        point = &GameObject::Create("Point");
        GameObject& go = GameObject::Create("Trail");
        go.SetActive(false);
        go.SetLayer(7);
        trail = &go.AddComponent<VexaTrail>();
        trail->_maxSegments = maxSegments;
        trail->_followTransform = &point->GetTransform();
        // Colour tells the age apart: red is young, blue is old; alpha is the intensity alone.
        trail->_gradient = Gradient({{Color(1, 0, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 1.0f}}, {{1.0f, 0.0f}});
        trail->_material = ArtMaterials::Glass();
        go.SetActive(true);
        trail->Start();
    }

    void MoveTo(float x, float y) { point->GetTransform().SetPosition({x, y, 0}); }
    void Frame(float dt = kStep) {
        trail->UpdateGeometry(dt);
        trail->LateUpdate();
    }
    // The frames after a reset that neither grow nor draw.
    void Settle() {
        for (int i = 0; i < 3; ++i) trail->LateUpdate();
    }
    // Moves along +x at `speed` for `steps` physics steps, one drawn frame each.
    void Run(float speed, int steps) {
        for (int i = 0; i < steps; ++i) {
            const glm::vec3 p = point->GetTransform().Position();
            MoveTo(p.x + speed * kStep, p.y);
            Frame();
        }
    }
    int ActiveCount() const {
        return static_cast<int>(std::count_if(trail->_segments.begin(), trail->_segments.end(),
                                              [](const VexaTrail::Segment& s) { return s.Active; }));
    }
    bool QuadCleared(int i) const {
        return std::all_of(trail->_triangles.begin() + 6 * i, trail->_triangles.begin() + 6 * i + 6,
                           [](int v) { return v == 0; });
    }
};

TEST(VexaTrail, CreationBuildsTheHolderAndFixedArrays) {
    TrailFixture f(12);
    VexaTrail& t = *f.trail;
    GameObject* holder = t.TrailGameObject();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "VexaTrailMeshRenderer");
    EXPECT_EQ(holder->Layer(), 7);
    EXPECT_EQ(holder->GetTransform().Position(), glm::vec3(0.0f));
    auto* renderer = holder->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), ArtMaterials::Glass());
    EXPECT_FALSE(renderer->CastShadows());
    EXPECT_FALSE(renderer->ReceiveShadows());

    ASSERT_EQ(t._segments.size(), 12u);
    ASSERT_EQ(t._vertices.size(), 24u);
    ASSERT_EQ(t._colors.size(), 24u);
    ASSERT_EQ(t._triangles.size(), 72u);
    for (int i = 0; i < 12; ++i) {
        // Untextured glass vertices, so the ribbon batches with the particles.
        EXPECT_EQ(t._uv[2 * i], glm::vec2(ArtMaterials::kGlassU, 0));
        EXPECT_EQ(t._uv[2 * i + 1], glm::vec2(ArtMaterials::kGlassU + 1, 1));
    }
    EXPECT_EQ(t.GetMesh()->VertexCount(), 24);
    EXPECT_EQ(t.GetMesh()->IndexCount(), 72);
    EXPECT_TRUE(t.GetMesh()->IsValid());
    EXPECT_FLOAT_EQ(t._addNewSegmentTimer, 0.05f);
    // The reset on enabling opened slot 0 as the head.
    EXPECT_TRUE(t._segments[0].Active);
    EXPECT_FLOAT_EQ(t._segments[0].LifeTime, 0.7f);
    EXPECT_EQ(f.ActiveCount(), 1);
}

TEST(VexaTrail, QuadIndicesAndTheRingWrap) {
    TrailFixture f;
    VexaTrail& t = *f.trail;
    for (int k = 1; k <= 30; ++k) t.AddNewSegment({static_cast<float>(k), 0, 0}, {0, -1, 0});
    // The 31st segment (counting the one the reset opened) reuses slot 0.
    EXPECT_EQ(t._lastSegmentNum, 0);
    const std::vector<int> first(t._triangles.begin(), t._triangles.begin() + 6);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 3, 0, 3, 2}));
    const std::vector<int> mid(t._triangles.begin() + 6 * 7, t._triangles.begin() + 6 * 8);
    EXPECT_EQ(mid, (std::vector<int>{14, 15, 17, 14, 17, 16}));
    const std::vector<int> last(t._triangles.begin() + 6 * 29, t._triangles.end());
    EXPECT_EQ(last, (std::vector<int>{58, 59, 1, 58, 1, 0}));
    // Slot 29 is frozen where it was when the wrap happened.
    EXPECT_EQ(t._segments[29].Pos, glm::vec3(30, 0, 0));
}

TEST(VexaTrail, MovingPointGrowsTheRibbonInPhysicsSteps) {
    TrailFixture f;
    VexaTrail& t = *f.trail;
    f.Settle();
    // 5 units/s: 0.1 per step; the timer (0.05) runs out on every third moving step.
    f.Run(5.0f, 2);
    EXPECT_EQ(t._lastSegmentNum, 0);
    f.Run(5.0f, 1);
    EXPECT_EQ(t._lastSegmentNum, 1);
    EXPECT_FALSE(t._trianglesChanged);  // sent with that frame's drawing
    EXPECT_NEAR(t._segments[0].Pos.x, 0.3f, 1e-5f);
    EXPECT_NEAR(t._segments[0].Normal.y, -1.0f, 1e-6f);  // +x turned a quarter clockwise
    EXPECT_EQ(t.GetMesh()->Triangles()[2], 3u);
    f.Run(5.0f, 6);
    EXPECT_EQ(t._lastSegmentNum, 3);

    // Head: on the point, start width, the gradient's end colour.
    const int h = t._lastSegmentNum;
    const glm::vec3 p = f.point->GetTransform().Position();
    EXPECT_EQ(t._segments[h].Pos, p);
    EXPECT_NEAR(t._vertices[2 * h].y, -0.05f, 1e-6f);
    EXPECT_NEAR(t._vertices[2 * h + 1].y, 0.05f, 1e-6f);
    EXPECT_EQ(t._colors[2 * h].b, 255);
    EXPECT_EQ(t._colors[2 * h].r, 0);

    // Slot 0 opened at the reset and aged 9 steps: 0.18 s of its 0.7 s gone (no clock: the last
    // step is drawn).
    const float a = 0.18f / 0.7f;
    const float w = (0.1f + a * 0.4f) * 0.5f;
    EXPECT_NEAR(t._vertices[0].y, -w, 1e-5f);
    EXPECT_NEAR(t._vertices[1].y, w, 1e-5f);
    EXPECT_NEAR(t._vertices[0].x, 0.3f, 1e-5f);
    EXPECT_EQ(t._colors[0].r, static_cast<int>(std::nearbyint((1.0f - a) * 255.0f)));
    EXPECT_EQ(t._colors[0].b, static_cast<int>(std::nearbyint(a * 255.0f)));
    // The mesh has the drawn arrays.
    EXPECT_EQ(t.GetMesh()->Vertices()[0], t._vertices[0]);
    EXPECT_EQ(t.GetMesh()->Colors()[2 * h], t._colors[2 * h]);
}

TEST(VexaTrail, IntensityFollowsTheSmoothedSpeed) {
    struct Case {
        float speed;
        float intensity;
    };
    for (const Case c : {Case{0.05f, 0.0f}, Case{0.1f, 0.0f}, Case{5.1f, 0.5f}, Case{10.1f, 1.0f}, Case{30.0f, 1.0f}}) {
        TrailFixture f;
        VexaTrail& t = *f.trail;
        t._speedSmooth = 10.0f;  // with 0.1 s steps the filter takes the new speed at once
        f.Settle();
        f.MoveTo(c.speed * 0.1f, 0);
        f.Frame(0.1f);
        EXPECT_NEAR(t._filteredSpeed, c.speed, 1e-4f) << c.speed;
        EXPECT_NEAR(t._segments[t._lastSegmentNum].Intensity, c.intensity, 1e-5f) << c.speed;
        const float drawn = t._segments[t._lastSegmentNum].Intensity;
        EXPECT_EQ(t._colors[2 * t._lastSegmentNum].a, static_cast<int>(std::nearbyint(drawn * 255.0f))) << c.speed;
    }
}

TEST(VexaTrail, TinyStepsCountAsStandingStill) {
    TrailFixture f;
    VexaTrail& t = *f.trail;
    f.Settle();
    f.Run(5.0f, 2);
    const float speed = t._filteredSpeed;
    const float timer = t._addNewSegmentTimer;
    const glm::vec3 head = t._segments[0].Normal;
    f.MoveTo(f.point->GetTransform().Position().x, 0.0009f);
    f.Frame();
    EXPECT_EQ(t._filteredSpeed, speed);
    EXPECT_EQ(t._addNewSegmentTimer, timer);
    EXPECT_EQ(t._segments[0].Normal, head);
    EXPECT_EQ(t._lastSegmentNum, 0);
}

TEST(VexaTrail, StandingStillAgesTheRibbonOutQuadByQuad) {
    TrailFixture f;
    VexaTrail& t = *f.trail;
    f.Settle();
    f.Run(5.0f, 30);  // ten segments
    const int head = t._lastSegmentNum;
    ASSERT_EQ(head, 10);
    std::vector<int> expiredAt(30, -1), clearedAt(30, -1);
    for (int step = 0; step < 60; ++step) {
        f.Frame();
        EXPECT_EQ(t._lastSegmentNum, head);
        for (int i = 0; i <= head; ++i) {
            if (expiredAt[i] < 0 && t._segments[i].LifeTime == 0.0f) expiredAt[i] = step;
            if (clearedAt[i] < 0 && !t._segments[i].Active) clearedAt[i] = step;
            if (!t._segments[i].Active) {
                EXPECT_TRUE(f.QuadCleared(i)) << i;
            }
        }
    }
    for (int i = 0; i < head; ++i) {
        ASSERT_GE(expiredAt[i + 1], 0);
        // A quad leaves only once both its ends have expired.
        EXPECT_EQ(clearedAt[i], std::max(expiredAt[i], expiredAt[i + 1])) << i;
        EXPECT_GT(expiredAt[i + 1], expiredAt[i]) << i;
    }
    EXPECT_EQ(f.ActiveCount(), 0);
    EXPECT_TRUE(std::all_of(t._triangles.begin(), t._triangles.end(), [](int v) { return v == 0; }));
}

TEST(VexaTrail, ResetKeepsTheMeshForThreeFramesThenRestartsAtThePoint) {
    TrailFixture f;
    VexaTrail& t = *f.trail;
    f.Settle();
    f.Run(5.0f, 12);  // four segments
    const std::vector<glm::vec3> shownVertices = t.GetMesh()->Vertices();
    const std::vector<uint32_t> shownTriangles = t.GetMesh()->Triangles();

    f.MoveTo(50, 10);
    t.ResetTrail();
    EXPECT_EQ(t._lastSegmentNum, 0);
    EXPECT_EQ(t._prevPos, glm::vec3(50, 10, 0));
    EXPECT_TRUE(std::all_of(t._triangles.begin(), t._triangles.end(), [](int v) { return v == 0; }));
    EXPECT_TRUE(t._segments[3].Active);  // flags are left; the slots simply stop ageing
    EXPECT_EQ(t._segments[3].LifeTime, 0.0f);

    for (int frame = 0; frame < 3; ++frame) {
        f.MoveTo(50.0f + 0.1f * static_cast<float>(frame + 1), 10);
        f.Frame();
        EXPECT_EQ(t._prevPos, f.point->GetTransform().Position()) << frame;
        EXPECT_EQ(t.GetMesh()->Vertices(), shownVertices) << frame;
        EXPECT_EQ(t.GetMesh()->Triangles(), shownTriangles) << frame;
    }
    EXPECT_EQ(t._numberOfFramesSinceReset, 3);

    // Drawing resumes; the old slots are drawn at the end of their age until the first new
    // segment sends the cleared indices.
    f.Run(5.0f, 1);
    EXPECT_EQ(t._numberOfFramesSinceReset, 4);
    EXPECT_EQ(t.GetMesh()->Triangles(), shownTriangles);
    EXPECT_NEAR(t._vertices[2 * 2 + 1].y - t._vertices[2 * 2].y, 0.5f, 1e-5f);
    f.Run(5.0f, 2);
    ASSERT_EQ(t._lastSegmentNum, 1);
    const auto& tris = t.GetMesh()->Triangles();
    EXPECT_EQ(std::vector<uint32_t>(tris.begin(), tris.begin() + 6), (std::vector<uint32_t>{0, 1, 3, 0, 3, 2}));
    EXPECT_TRUE(std::all_of(tris.begin() + 6, tris.end(), [](uint32_t v) { return v == 0; }));
    // No quad reaches back to the old ribbon.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(t._vertices[v].y, 10.0f, 0.3f) << v;
}

TEST(VexaTrail, PerFrameModeWritesAgedSlotsDuringTheStep) {
    TrailFixture f;
    VexaTrail& t = *f.trail;
    t._useFixedUpdate = false;
    f.Settle();
    f.Run(5.0f, 6);
    ASSERT_EQ(t._lastSegmentNum, 2);
    // Slot 0: aged 6 steps since the reset opened it.
    const float a = 0.12f / 0.7f;
    EXPECT_NEAR(t._vertices[1].y - t._vertices[0].y, 0.1f + a * 0.4f, 1e-5f);
    EXPECT_EQ(t._colors[0].b, static_cast<int>(std::nearbyint(a * 255.0f)));
}

TEST(VexaTrail, HolderFollowsTheComponentsLife) {
    TrailFixture f;
    Handle<GameObject> holder(f.trail->TrailGameObject());
    f.trail->SetEnabled(false);
    EXPECT_FALSE(holder->ActiveSelf());
    f.trail->SetEnabled(true);
    EXPECT_TRUE(holder->ActiveSelf());
    Destroy(&f.trail->GetGameObject());
    f.backend.Step(kStep);
    f.backend.Step(kStep);
    EXPECT_FALSE(holder.IsAlive());
}

// The real frame loop: the ribbon follows a player body and restarts at the end of the
// frame in which the player was teleported.
TEST(PlayerTrail, TeleportRestartsTheRibbonAtTheEndOfThatFrame) {
    HeadlessBackend backend;
    GameObject& player = GameObject::Create("Player");
    auto& controller = player.AddComponent<PlayerController>();
    GameObject& go = GameObject::Create("Trail");
    go.GetTransform().SetParent(&player.GetTransform(), false);
    auto& trail = go.AddComponent<VexaTrail>();
    auto& reset = go.AddComponent<PlayerTrail>();
    reset._trail = &trail;
    reset._playerController = &controller;

    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            player.GetTransform().Translate({0.1f, 0, 0});
            backend.Step(kStep);
        }
    };
    run(30);
    ASSERT_GT(trail._lastSegmentNum, 3);
    ASSERT_GE(trail._numberOfFramesSinceReset, 4);

    player.GetTransform().SetPosition({-20, 5, 0});
    controller.TeleportToPosition({-20, 5, 0}, std::nullopt);
    EXPECT_GE(trail._numberOfFramesSinceReset, 4);  // not yet: the routine waits for the frame's end
    backend.Step(kStep);
    EXPECT_EQ(trail._numberOfFramesSinceReset, 0);
    EXPECT_EQ(trail._lastSegmentNum, 0);
    EXPECT_EQ(trail._prevPos, glm::vec3(-20, 5, 0));

    run(40);
    // Every quad now drawn lies on the new side of the jump.
    const auto& mesh = *trail.GetMesh();
    const auto& tris = mesh.Triangles();
    for (size_t q = 0; q < tris.size(); q += 6) {
        if (std::all_of(tris.begin() + q, tris.begin() + q + 6, [](uint32_t v) { return v == 0; })) continue;
        for (size_t k = q; k < q + 6; ++k) EXPECT_NEAR(mesh.Vertices()[tris[k]].y, 5.0f, 0.3f) << q / 6;
    }
    EXPECT_GT(trail._lastSegmentNum, 0);
}

}  // namespace
}  // namespace zorbin
