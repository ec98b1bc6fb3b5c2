/*
 * Checks scene loading, object lookup, prefabs, messages and transforms against a headless
 * backend. The fixture registers two small scenes, each creating one object with a Marker, which
 * counts its Awake calls and reports its destruction through a pointer. A load is requested first
 * and takes effect in a later Step, so the tests look at the state on both sides of that Step. The
 * lookup test compares the engine's answers with WalkFor, a plain walk over the activated scenes.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

namespace zorbin {
namespace {

class Marker final : public Component {
public:
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++(*destroyed); }
    int awakes = 0;
    // Where OnDestroy counts. It starts at the shared static sink so the pointer is never null by
    // default; a test that cares redirects it to its own variable, which must outlive the marker.
    int* destroyed = nullptr;
    static inline int sink = 0;
    Marker() : destroyed(&sink) {}
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRegistry::Register("TestA", [](Scene&) { GameObject::Create("a").AddComponent<Marker>(); });
        SceneRegistry::Register("TestB", [](Scene&) { GameObject::Create("b").AddComponent<Marker>(); });
    }
    HeadlessBackend backend;
    static constexpr float kDt = 1.0f / 60.0f;
};

TEST_F(SceneTest, SingleLoadReplacesAllButPersistentOnNextFrame) {
    GameObject& keep = GameObject::Create("keep");
    // Only this separates keep from old: both were created before the load, and both would
    // otherwise be removed by it.
    DontDestroyOnLoad(keep);
    GameObject::Create("old");
    SceneManager::LoadScene("TestA");
    EXPECT_NE(GameObject::Find("old"), nullptr);  // not before the next frame
    backend.Step(kDt);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    ASSERT_NE(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Marker>()->awakes, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, AdditiveKeepsActiveSceneAndBothObjects) {
    SceneManager::LoadScene("TestA");
    backend.Step(kDt);
    SceneManager::LoadScene("TestB", LoadSceneMode::Additive);
    backend.Step(kDt);
    EXPECT_NE(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    // The additive load adds a second scene but leaves the first one active, so the active name
    // stays "TestA".
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}

TEST_F(SceneTest, HeldLoadIsBuiltButNotActivatedUntilReleased) {
    SceneManager::LoadScene("TestA");
    backend.Step(kDt);
    auto op = SceneManager::LoadSceneAsync("TestB");
    // Has to be set before the first Step, which would otherwise complete the load.
    op->SetAllowSceneActivation(false);
    backend.RunFrames(5, kDt);
    EXPECT_FALSE(op->IsDone());
    // Progress stops at 0.9 while activation is held back, and the five frames show that it does
    // not creep on. Neither lookup by name nor by class may reveal the waiting scene's objects.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), GameObject::Find("a")->GetComponent<Marker>());
    op->SetAllowSceneActivation(true);
    backend.Step(kDt);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
}

TEST_F(SceneTest, SingleLoadRestartsTimeSinceLevelLoadAndDestroysOldObjects) {
    int destroyed = 0;
    SceneManager::LoadScene("TestA");
    backend.Step(kDt);
    // Set on this one marker only. The marker made by the reload points at sink again, so the
    // count of 1 is the old object's destruction.
    GameObject::Find("a")->GetComponent<Marker>()->destroyed = &destroyed;
    backend.RunFrames(30, kDt);
    // Thirty frames at 1/60 make about 0.5 seconds, so the later zero is a real restart and not a
    // clock that never moved.
    EXPECT_GT(Time::TimeSinceLevelLoad(), 0.4f);
    SceneManager::LoadScene(SceneRegistry::BuildIndexOf("TestA"));
    backend.Step(kDt);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
}

// Leaf classes are found through the runtime's lists by class: the answers must be the walk's,
// in its order, whatever the objects' scenes, places, activity and states.
std::vector<Marker*> WalkFor(bool includeInactive) {
    std::vector<Marker*> found;
    for (auto& s : Runtime::Current().Scenes()) {
        if (!s->IsActivated()) continue;
        for (GameObject* root : s->RootObjects())
            detail::VisitTree<Marker>(*root, includeInactive, [&](Marker& m) {
                found.push_back(&m);
                // Returning false lets the walk go on to the next marker, so the full list is
                // collected.
                return false;
            });
    }
    return found;
}

TEST_F(SceneTest, LookupsByClassAnswerAsTheWalkDoes) {
    SceneManager::LoadScene("TestA");
    backend.Step(kDt);
    SceneManager::LoadScene("TestB", LoadSceneMode::Additive);
    backend.Step(kDt);
    std::vector<GameObject*> objects{GameObject::Find("a"), GameObject::Find("b")};
    for (int i = 0; i < 12; ++i) {
        GameObject& go = GameObject::Create("m" + std::to_string(i));
        // Every third object stays a root; the others hang under an earlier one. For i = 2 the
        // index is 14 % 4 = 2, which is m0, so chains several levels deep arise across both
        // scenes.
        if (i % 3 != 0) go.GetTransform().SetParent(&objects[static_cast<size_t>(i * 7) % objects.size()]->GetTransform());
        // Objects m1, m5 and m9 get two markers, so the order of components on one object is
        // compared as well.
        if (i % 4 == 1) go.AddComponent<Marker>();
        go.AddComponent<Marker>();
        objects.push_back(&go);
    }
    for (int round = 0; round < 6; ++round) {
        // Picks a different object in rounds 0 to 4: m0, m5, m10, m1 and m6. Round 0 thus switches
        // off a whole chain, and round 1 disables just one of m5's two markers.
        GameObject& go = *objects[static_cast<size_t>(round * 5 + 2) % objects.size()];
        switch (round) {
            case 0: go.SetActive(false); break;
            case 1: go.GetComponent<Marker>()->SetEnabled(false); break;
            case 2: go.GetTransform().SetSiblingIndex(0); break;
            case 3: go.GetTransform().SetParent(nullptr); break;
            case 4: Destroy(&go); break;
            default: objects[0]->SetActive(false); break;
        }
        // Compared before the Step, so in round 4 the destroyed object is still pending and both
        // ways of searching must treat it alike. The vector comparison checks order too, not just
        // membership.
        for (bool inactive : {false, true}) {
            const std::vector<Marker*> walk = WalkFor(inactive);
            std::vector<Marker*> listed;
            FindObjectsOfType<Marker>(listed, inactive);
            EXPECT_EQ(listed, walk) << "round " << round;
            EXPECT_EQ(FindObjectOfType<Marker>(inactive), walk.empty() ? nullptr : walk.front()) << "round " << round;
        }
        backend.Step(kDt);
    }
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
    LogCapture log;
    SceneManager::LoadScene("NoSuchScene");
    backend.Step(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Scene 'NoSuchScene' couldn't be loaded because it has not been added to the build settings"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(SceneTest, InstantiateBuildsAFreshHierarchyEachTime) {
    Prefab::Register("Pair", [](GameObject& root) {
        root.AddComponent<Marker>();
        GameObject& child = GameObject::Create("child");
        child.GetTransform().SetParent(&root.GetTransform());
        child.AddComponent<Marker>();
    });
    GameObject* a = Instantiate("Pair");
    GameObject* b = Instantiate("Pair");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform().ChildCount(), 1);
    std::vector<Marker*> markers;
    FindObjectsOfType<Marker>(markers);
    // Two instances with a marker on the root and one on the child make four. A hierarchy shared
    // between the calls would give fewer, or an Awake count other than 1.
    EXPECT_EQ(markers.size(), 4u);
    for (Marker* m : markers) EXPECT_EQ(m->awakes, 1);
    LogCapture log;
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SceneTest, BroadcastReachesActiveDescendantsOnly) {
    struct Receiver final : Component {
        int got = 0;
        // The handler exists only once Awake has run. All three receivers awake while active, so
        // c2's zero comes from being inactive at the broadcast and not from a missing handler.
        void Awake() override { RegisterMessage("Ping", [this](const std::string&) { ++got; }); }
    };
    GameObject& root = GameObject::Create("MainMenu");
    auto& r0 = root.AddComponent<Receiver>();
    GameObject& c1 = GameObject::Create("c1");
    c1.GetTransform().SetParent(&root.GetTransform());
    auto& r1 = c1.AddComponent<Receiver>();
    GameObject& c2 = GameObject::Create("c2");
    c2.GetTransform().SetParent(&root.GetTransform());
    auto& r2 = c2.AddComponent<Receiver>();
    c2.SetActive(false);
    GameObject::Find("MainMenu")->BroadcastMessage("Ping");
    EXPECT_EQ(r0.got + r1.got + r2.got, 2);
    EXPECT_EQ(r2.got, 0);
}

TEST_F(SceneTest, TransformWorldMatricesFollowParents) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetPosition({10, 5, 0});
    parent.GetTransform().SetEulerAngles({0, 0, 90});
    // The parent's turn of 90 degrees about z takes the local offset (1, 0, 0) to (0, 1, 0). Added
    // to (10, 5, 0), this gives (10, 6, 0).
    const glm::vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 6.0f, 1e-5f);
    // Read before the parent moves. The child itself is not touched, so a changed version shows
    // that a parent's move reaches its descendants.
    const uint32_t v = child.GetTransform().ChangeVersion();
    parent.GetTransform().Translate({1, 0, 0});
    EXPECT_NE(child.GetTransform().ChangeVersion(), v);
    EXPECT_NEAR(child.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    child.GetTransform().SetParent(nullptr);  // keeps the world pose
    // Translate moved the parent along the world x axis despite its rotation, so x went from 10 to
    // 11. Had detaching kept the local position instead, x would be 1.
    EXPECT_NEAR(child.GetTransform().Position().x, 11.0f, 1e-5f);
}

}  // namespace
}  // namespace zorbin
