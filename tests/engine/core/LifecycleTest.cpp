/*
 * Steps a headless backend frame by frame and checks which component callbacks run, in what order
 * and on which frame. Recorder turns a callback into a string and appends it, through the global
 * gCalls, to the fixture's calls vector; the tests then compare that vector with an exact list.
 * The frame number advances with Step, so work done before the first Step is stamped 0. Because
 * the comparisons cover the whole vector, calls is cleared between phases of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace zorbin {
namespace {

// Points at the running test's calls vector, and is null outside SetUp and TearDown. Log checks it
// because components still alive when the fixture's backend is destroyed, after TearDown, may get
// callbacks then.
std::vector<std::string>* gCalls = nullptr;

class Recorder final : public Component {
public:
    explicit Recorder(std::string tag = "R") : _tag(std::move(tag)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    // Builds tag, callback and frame into one entry: tag "R" with Start in frame 1 gives
    // "R.Start@1". The large tree test cuts the tag off at the first dot, so tags must not contain
    // one.
    void Log(const char* what) {
        if (gCalls) gCalls->push_back(_tag + "." + what + "@" + std::to_string(Time::FrameCount()));
    }
    std::string _tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    HeadlessBackend backend;
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartNextFrameBeforeUpdate) {
    GameObject::Create("a").AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake@0", "R.OnEnable@0"}));
    calls.clear();
    backend.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Start@1", "R.FixedUpdate@1", "R.Update@1", "R.LateUpdate@1"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    backend.Step(0.01f);
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    // Activation runs Awake and OnEnable inside SetActive itself, without waiting for a Step,
    // hence the stamp 1 of the frame already finished. The second activation below must not repeat
    // Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake@1", "R.OnEnable@1"}));
    calls.clear();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.OnDisable@1", "R.OnEnable@1"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrUpdates) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    // Must come before SetActive(true): the component has to be disabled already when its delayed
    // Awake runs, otherwise OnEnable would be logged too.
    r.SetEnabled(false);
    go.SetActive(true);
    backend.RunFrames(2, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake@0"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesDie) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>();
    backend.Step(0.01f);
    Handle<GameObject> h(&go);
    calls.clear();
    Destroy(&go);
    EXPECT_TRUE(h.IsAlive());
    EXPECT_TRUE(calls.empty());
    backend.Step(0.01f);
    EXPECT_FALSE(h.IsAlive());
    // The object still gets its whole round of updates in the frame after Destroy; OnDisable and
    // OnDestroy follow LateUpdate, and only then does the handle go dead.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.FixedUpdate@2", "R.Update@2", "R.LateUpdate@2", "R.OnDisable@2",
                                              "R.OnDestroy@2"}));
}

// Switches another object off from its own OnDisable: a tree walk nested inside a tree walk.
class DeactivateOnDisable final : public Component {
public:
    void OnDisable() override {
        if (GameObject* go = target.Get()) go->SetActive(false);
    }
    Handle<GameObject> target;
};

// A tree larger than a pickup's (a level's scenery under one root) is destroyed while another
// root survives; one child's OnDisable deactivates the survivor mid-walk.
TEST_F(LifecycleTest, LargeTreeDestroyedAroundANestedDeactivation) {
    GameObject& keep = GameObject::Create("keep");
    std::vector<Handle<GameObject>> kept;
    for (int i = 0; i < 3; ++i) {
        GameObject& child = GameObject::Create("k");
        child.AddComponent<Recorder>("K" + std::to_string(i));
        child.GetTransform().SetParent(&keep.GetTransform());
        kept.emplace_back(&child);
    }
    GameObject& big = GameObject::Create("big");
    big.AddComponent<Recorder>("root");
    std::vector<Handle<GameObject>> doomed{Handle<GameObject>(&big)};
    for (int i = 0; i < 40; ++i) {
        GameObject& child = GameObject::Create("b");
        child.AddComponent<Recorder>("B" + std::to_string(i));
        // Added after the Recorder on the same object, so B9's own OnDisable is logged before this
        // one switches keep off.
        if (i == 9) child.AddComponent<DeactivateOnDisable>().target = Handle<GameObject>(&keep);
        child.GetTransform().SetParent(&big.GetTransform());
        doomed.emplace_back(&child);
    }
    backend.Step(0.01f);
    // Taken after the tree is complete and before Destroy, so the later difference is exactly the
    // 41 doomed objects: big and its 40 children.
    const size_t before = SceneManager::GetActiveScene()->ObjectCount();
    calls.clear();
    Destroy(&big);
    backend.Step(0.01f);

    std::vector<std::string> disabled, destroyed;
    for (const std::string& c : calls) {
        if (c.find(".OnDisable@") != std::string::npos) disabled.push_back(c.substr(0, c.find('.')));
        if (c.find(".OnDestroy@") != std::string::npos) destroyed.push_back(c.substr(0, c.find('.')));
    }
    std::vector<std::string> expectDisabled{"root"}, expectDestroyed{"root"};
    for (int i = 0; i < 40; ++i) {
        expectDisabled.push_back("B" + std::to_string(i));
        expectDestroyed.push_back("B" + std::to_string(i));
        // The nested walk finishes before the outer one goes on, giving root, B0 to B9, K0, K1,
        // K2, then B10 to B39. The K entries are missing from expectDestroyed because those
        // objects are only deactivated.
        if (i == 9)
            for (int k = 0; k < 3; ++k) expectDisabled.push_back("K" + std::to_string(k));
    }
    EXPECT_EQ(disabled, expectDisabled);
    EXPECT_EQ(destroyed, expectDestroyed);
    for (const auto& h : doomed) EXPECT_FALSE(h.IsAlive());
    for (const auto& h : kept) ASSERT_TRUE(h.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), before - doomed.size());
    EXPECT_EQ(keep.GetTransform().ChildCount(), 3);

    calls.clear();
    keep.SetActive(true);
    // Reactivation gives one OnEnable per kept child, in sibling order and with no second Awake,
    // which shows that the nested walk left their state consistent.
    EXPECT_EQ(calls, (std::vector<std::string>{"K0.OnEnable@2", "K1.OnEnable@2", "K2.OnEnable@2"}));
}

TEST_F(LifecycleTest, TemplateChildrenAreBuiltBeforeAnyAwake) {
    // A parent's Awake sees the child added after it in the same construction.
    struct Parent final : Component {
        void Awake() override { sawChild = GetTransform().ChildCount() == 1; }
        bool sawChild = false;
    };
    // Holds back Awake until EndConstruction. Without this bracket Awake would run inside
    // AddComponent, when root has no child yet, and sawChild would stay false.
    Runtime::Current().BeginConstruction();
    GameObject& root = GameObject::Create("root");
    auto& p = root.AddComponent<Parent>();
    GameObject::Create("child").GetTransform().SetParent(&root.GetTransform());
    EXPECT_FALSE(p.sawChild);
    Runtime::Current().EndConstruction();
    EXPECT_TRUE(p.sawChild);
}

}  // namespace
}  // namespace zorbin
