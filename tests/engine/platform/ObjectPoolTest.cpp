/*
 * Tests how ObjectPool hands out, takes back and counts instances of a prefab. Both prefabs build
 * an object with a Probe, whose counters show which life-cycle calls a spawn or a recycle caused
 * and where the object stood when it was enabled. The pools belong to the running backend, so each
 * test needs a live HeadlessBackend before it touches them. Destruction is finished by a backend
 * step, which is why some checks come after Step.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/ObjectPool.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Probe final : Component {
    int awakes = 0, enables = 0, disables = 0;
    // Starts at (-1, -1, -1), a place no test spawns at, so a missed OnEnable shows up.
    glm::vec3 positionAtEnable{-1.0f};
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // Records the position during the call; reading it after Spawn would not show whether the
        // object was placed before or after it was enabled.
        positionAtEnable = GetTransform().Position();
    }
    void OnDisable() override { ++disables; }
};

struct PoolFixture : ::testing::Test {
    HeadlessBackend backend;
    Prefab piece{"Piece", [](GameObject& go) { go.AddComponent<Probe>(); }};
    Prefab other{"Other", [](GameObject& go) { go.AddComponent<Probe>(); }};
};

TEST_F(PoolFixture, RecycledObjectIsReusedPlacedBeforeItWakes) {
    GameObject& parentGo = GameObject::Create("Parent");
    parentGo.GetTransform().SetPosition({10, 0, 0});
    GameObject* a = ObjectPool::Spawn(piece, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parentGo.GetTransform());
    ASSERT_NE(a, nullptr);
    auto* probe = a->GetComponent<Probe>();
    // The parent stands at (10, 0, 0), yet the position reads (1, 2, 3) and not (11, 2, 3): the
    // spawn position is not offset by the parent.
    EXPECT_EQ(probe->positionAtEnable, glm::vec3(1, 2, 3));
    EXPECT_EQ(a->GetTransform().Parent(), &parentGo.GetTransform());

    ObjectPool::Recycle(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(probe->disables, 1);
    EXPECT_EQ(ObjectPool::IdleCount(piece), 1);
    // Another template never hands out this instance.
    GameObject* b = ObjectPool::Spawn(other, {0, 0, 0});
    EXPECT_NE(b, a);

    GameObject* again = ObjectPool::Spawn(piece, {4, 5, 6});
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->ActiveSelf());
    // Awake runs once in the life of an instance, while OnEnable runs again on each reuse.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->positionAtEnable, glm::vec3(4, 5, 6));
    // This spawn named no parent, so the link from the first use must be gone.
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 1);
    EXPECT_EQ(ObjectPool::IdleCount(piece), 0);
}

TEST_F(PoolFixture, PreallocatedInstancesStayAsleepAndCoverSpawns) {
    ObjectPool::Preallocate(piece, 3);
    EXPECT_EQ(ObjectPool::IdleCount(piece), 3);
    // Runs a frame while the three instances are idle, so that a wake-up during the frame would
    // raise the counts checked below.
    backend.Step(kDt);

    GameObject* spawned[3];
    for (auto*& s : spawned) {
        s = ObjectPool::Spawn(piece, {0, 0, 0});
        EXPECT_EQ(s->GetComponent<Probe>()->awakes, 1);
    }
    EXPECT_NE(spawned[0], spawned[1]);
    EXPECT_NE(spawned[1], spawned[2]);
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 3);
    // Only a fourth concurrent piece needs a new instance.
    ObjectPool::Spawn(piece, {0, 0, 0});
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 4);
}

TEST_F(PoolFixture, DoubleRecycleDoesNotHandOutOneObjectTwice) {
    GameObject* a = ObjectPool::Spawn(piece, {0, 0, 0});
    ObjectPool::Recycle(*a);
    ObjectPool::Recycle(*a);
    // If the second call listed the object again, the count would be 2 and both spawns below would
    // return a.
    EXPECT_EQ(ObjectPool::IdleCount(piece), 1);
    GameObject* first = ObjectPool::Spawn(piece, {0, 0, 0});
    GameObject* second = ObjectPool::Spawn(piece, {0, 0, 0});
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(PoolFixture, ForeignObjectIsDestroyedAndDeadIdleOnesAreSkipped) {
    GameObject& foreign = GameObject::Create("Foreign");
    Handle<GameObject> foreignHandle(&foreign);
    // The object came from Create and not from Spawn, so there is no pool to return it to, and
    // Recycle destroys it.
    ObjectPool::Recycle(foreign);
    EXPECT_TRUE(foreign.IsDestroying());

    GameObject* a = ObjectPool::Spawn(piece, {0, 0, 0});
    Handle<GameObject> aHandle(a);
    ObjectPool::Recycle(*a);
    // Destroyed while idle in the pool, so the pool is left with an entry whose object is gone.
    Destroy(a);
    backend.Step(kDt);
    // After the step the objects are gone; from here on ask the handles, not foreign or a.
    EXPECT_FALSE(foreignHandle.IsAlive());
    EXPECT_FALSE(aHandle.IsAlive());
    EXPECT_EQ(ObjectPool::IdleCount(piece), 0);

    GameObject* fresh = ObjectPool::Spawn(piece, {0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    // The dead instance is not counted, so the fresh one makes 1.
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 1);
}

TEST(ObjectPool, NewRuntimeStartsWithEmptyPools) {
    // The prefab outlives both backends, so the same template is looked up in the second one and
    // must find nothing left from the first.
    Prefab piece{"Piece", [](GameObject& go) { go.AddComponent<Probe>(); }};
    {
        HeadlessBackend backend;
        ObjectPool::Preallocate(piece, 2);
        EXPECT_EQ(ObjectPool::IdleCount(piece), 2);
    }
    HeadlessBackend backend;
    EXPECT_EQ(ObjectPool::IdleCount(piece), 0);
    GameObject* go = ObjectPool::Spawn(piece, {0, 0, 0});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Probe>()->enables, 1);
}

TEST(ObjectPool, EmptyTemplateSpawnsNothing) {
    HeadlessBackend backend;
    EXPECT_EQ(ObjectPool::Spawn(Prefab{}, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace zorbin
