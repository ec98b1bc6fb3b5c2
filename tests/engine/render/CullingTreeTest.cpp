/*
 * Tests the bounds tree that finds visible renderers, both through whole frames and on its own.
 * The large test changes a crowded scene at random, steps a frame and compares each renderer's
 * visibility with a plain check against every camera. The other two cover what that comparison
 * does not: the order in which seen renderers are called back, and the height of the tree under
 * sorted input and removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/render/BoundsTree.h"
#include "engine/render/Frustum.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {
namespace {

using namespace test;

// What culling every renderer against every camera finds: the answer the tree must give.
bool SeenByBruteForce(Renderer& r, const std::vector<Camera*>& cameras) {
    for (Camera* c : cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        // The camera's mask has one bit per layer; & 31 keeps the shift within the 32 bits.
        if (!(c->CullingMask() & (1u << (r.GetGameObject().Layer() & 31)))) continue;
        const Frustum f = Frustum::FromMatrix(c->ProjectionMatrix() * c->WorldToCameraMatrix());
        // One camera that sees the box is enough, and a box touching the frustum counts even if
        // the mesh inside it does not show.
        if (f.Intersects(r.WorldBounds())) return true;
    }
    return false;
}

std::shared_ptr<Mesh> WideMesh(float width) {
    // Starts from a quad to reuse its triangles and replaces only the corners. The bounds must
    // then be recomputed by hand, since writing vertices leaves them alone. A width of 40 gives x
    // from -20 to 20.
    auto m = QuadMesh();
    const float h = width * 0.5f;
    const glm::vec3 v[] = {{-h, -0.5f, 0}, {-h, 0.5f, 0}, {h, 0.5f, 0}, {h, -0.5f, 0}};
    m->SetVertices(v);
    m->RecalculateBounds();
    return m;
}

// A long strip of quads and groups under moving parents, changed every frame in every way
// that moves a renderer's bounds: own and parent moves, a new mesh, an edited shared mesh, a
// mesh turned dynamic, switching off and on, layers, destruction and new renderers, a
// particle system, and cameras that move. Each frame, what is visible must be what testing
// every renderer finds.
TEST(CullingTree, FindsWhatTestingEveryRendererFinds) {
    HeadlessBackend backend;
    // A fixed seed repeats the same sequence of changes on each run, so a failure at some frame
    // can be reproduced.
    Random rnd(7);
    auto small = QuadMesh(), edited = QuadMesh(), turning = QuadMesh(), wide = WideMesh(40.0f);
    auto mat = UnlitMaterial();
    std::vector<MeshRenderer*> quads;
    std::vector<GameObject*> groups;
    for (int i = 0; i < 600; ++i) {
        // The test for 7 comes first, so i = 77 gets the edited mesh, not the turning one. Many
        // quads share each of these meshes, so one edit changes many bounds at once.
        const auto mesh = i % 7 == 0 ? edited : i % 11 == 0 ? turning : small;
        quads.push_back(&AddQuad("q", {static_cast<float>(i) * 1.7f, rnd.Range(-6.0f, 6.0f), rnd.Range(0.0f, 5.0f)},
                                 mesh, mat));
    }
    for (int g = 0; g < 8; ++g) {
        GameObject& group = GameObject::Create("group");
        group.GetTransform().SetPosition({static_cast<float>(g) * 120.0f, 0, 0});
        for (int k = 0; k < 10; ++k) {
            MeshRenderer& q = AddQuad("child", {static_cast<float>(g) * 120.0f + static_cast<float>(k), 2, 0}, small, mat);
            q.GetTransform().SetParent(&group.GetTransform());
            quads.push_back(&q);
        }
        groups.push_back(&group);
    }
    GameObject& sparks = GameObject::Create("sparks");
    auto& particles = sparks.AddComponent<ParticleSystem>();
    particles.SetSharedMaterial(mat);
    Camera& main = AddCamera({0, 0, -10});
    Camera& side = AddCamera({300, 0, -10}, "Untagged");
    // The second camera skips layer 5, so a quad moved to that layer can be seen by the main
    // camera only.
    side.SetCullingMask(~(1u << 5));
    std::vector<Camera*> cameras{&main, &side};

    for (int frame = 0; frame < 240; ++frame) {
        main.GetTransform().SetPosition({static_cast<float>(frame) * 3.0f, 0, -10});
        sparks.GetTransform().SetPosition({static_cast<float>(frame) * 3.0f + rnd.Range(-30.0f, 30.0f), 0, 0});
        for (int k = 0; k < 12; ++k) {
            // The upper end of an integer Range is excluded, so the index stays inside the list.
            // The slot may be null if its quad was destroyed earlier.
            MeshRenderer* q = quads[static_cast<size_t>(rnd.Range(0, static_cast<int>(quads.size())))];
            if (!q) continue;
            switch (rnd.Range(0, 7)) {
                case 0: q->GetTransform().SetPosition({rnd.Range(0.0f, 900.0f), rnd.Range(-8.0f, 8.0f), 0}); break;
                case 1: q->GetGameObject().GetComponent<MeshFilter>()->SetSharedMesh(rnd.Range(0, 2) ? wide : small); break;
                case 2: q->SetEnabled(!q->Enabled()); break;
                case 3: q->GetGameObject().SetLayer(rnd.Range(0, 2) ? 5 : 0); break;
                case 4: q->GetTransform().SetLocalScale(glm::vec3(rnd.Range(0.5f, 30.0f))); break;
                case 5: q->GetGameObject().SetActive(!q->GetGameObject().ActiveSelf()); break;
                default: q->GetTransform().Rotate({0, 0, rnd.Range(0.0f, 90.0f)}); break;
            }
        }
        // Takes the 8 groups in turn. Moving a parent changes the world bounds of its 10 children
        // without touching their own transforms.
        GameObject& group = *groups[static_cast<size_t>(frame) % groups.size()];
        group.GetTransform().Translate({rnd.Range(-40.0f, 40.0f), 0, 0});
        if (frame % 20 == 5) {
            const float h = rnd.Range(0.5f, 50.0f);
            const glm::vec3 v[] = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
            edited->SetVertices(v);
            edited->RecalculateBounds();
        }
        // From the next frame on this mesh is rewritten every frame, so its users have to follow
        // bounds that keep changing.
        if (frame == 60) turning->MarkDynamic();
        if (frame > 60) {
            const float h = rnd.Range(0.5f, 60.0f);
            const glm::vec3 v[] = {{-h, -1, 0}, {-h, 1, 0}, {h, 1, 0}, {h, -1, 0}};
            turning->SetVertices(v);
            turning->RecalculateBounds();
        }
        if (frame % 30 == 10) {
            const size_t i = static_cast<size_t>(rnd.Range(0, static_cast<int>(quads.size())));
            // The slot is cleared right after Destroy, because the pointer must not be used again.
            // The replacement goes to the end of the list, 5 units beside the main camera.
            if (quads[i]) Destroy(&quads[i]->GetGameObject());
            quads[i] = nullptr;
            quads.push_back(&AddQuad("late", {static_cast<float>(frame) * 3.0f + 5.0f, 0, 0}, small, mat));
        }
        // From here on, quads that only this camera saw must count as hidden; the plain check
        // skips disabled cameras too.
        if (frame == 120) side.SetEnabled(false);
        if (frame == 180) particles.Emit(20);
        backend.Step(1 / 60.f);
        // Nothing moves between the step and this loop, so both answers are based on the same
        // positions. Destroyed and switched-off quads are left out.
        for (MeshRenderer* q : quads) {
            if (!q || !q->IsActiveAndEnabled()) continue;
            ASSERT_EQ(q->IsVisible(), SeenByBruteForce(*q, cameras)) << "frame " << frame;
        }
        ASSERT_EQ(particles.IsVisible(), SeenByBruteForce(particles, cameras)) << "frame " << frame;
    }
    // Makes sure the tree really held a large share of the renderers; without that, the
    // comparisons above could pass without testing it.
    EXPECT_GT(RenderSystem::Get().TreeRendererCount(), 200);
}

// The order of the renderers seen decides the order of draws and callbacks: it stays the
// order of the renderer list, wherever the tree keeps them.
TEST(CullingTree, CallbacksComeInTheOrderOfTheRendererList) {
    HeadlessBackend backend;
    auto mesh = QuadMesh();
    auto mat = UnlitMaterial();
    std::vector<int> order;
    std::vector<Subscription> subscriptions;
    // Deliberately out of order in space: sorted by x, the callbacks would come as 3, 1, 2, 4, 0.
    const float xs[] = {3.0f, -2.0f, 0.5f, -3.5f, 1.5f};
    for (int i = 0; i < 5; ++i) {
        MeshRenderer& q = AddQuad("q", {xs[i], 0, 0}, mesh, mat);
        subscriptions.push_back(q.WillRenderObjectEvent.Add([&order, i](Camera&) { order.push_back(i); }));
    }
    AddCamera();
    backend.Step(1 / 60.f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Boxes inserted from left to right would turn a tree without balancing into a chain thousands of
// levels deep. The bound is twice the whole part of log2: 2 * 13 = 26 for 10000 leaves, and 2 * 12
// + 2 = 26 once half of them are gone.
TEST(CullingTree, StaysShallowForALongRowOfBoxes) {
    BoundsTree tree;
    std::vector<int> leaves;
    for (int i = 0; i < 10000; ++i)
        leaves.push_back(tree.Insert({static_cast<float>(i), 0, 0}, {static_cast<float>(i) + 1.0f, 1, 0}, nullptr));
    EXPECT_LE(tree.Height(), 2 * static_cast<int>(std::log2(10000.0)));
    // Removes the boxes with even numbers and keeps 1, 3, 5 and so on.
    for (size_t i = 0; i < leaves.size(); i += 2) tree.Remove(leaves[i]);
    EXPECT_EQ(tree.LeafCount(), 5000);
    EXPECT_LE(tree.Height(), 2 * static_cast<int>(std::log2(5000.0)) + 2);
    int visited = 0;
    // Boxes 99, 100 and 101 touch the range from 100 to 101. Box 100 has been removed, so two
    // remain; the check accepts one to three.
    tree.Query([](const glm::vec3& mn, const glm::vec3& mx) { return mn.x <= 101.0f && mx.x >= 100.0f; },
               [&visited](void*) { ++visited; });
    EXPECT_LE(visited, 3);
    EXPECT_GE(visited, 1);
}

}  // namespace
}  // namespace zorbin
