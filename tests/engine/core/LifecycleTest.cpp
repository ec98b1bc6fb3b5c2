#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zorbin {
namespace {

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
    EXPECT_EQ(calls, (std::vector<std::string>{"R.FixedUpdate@2", "R.Update@2", "R.LateUpdate@2", "R.OnDisable@2",
                                              "R.OnDestroy@2"}));
}

TEST_F(LifecycleTest, TemplateChildrenAreBuiltBeforeAnyAwake) {
    // A parent's Awake sees the child added after it in the same construction.
    struct Parent final : Component {
        void Awake() override { sawChild = GetTransform().ChildCount() == 1; }
        bool sawChild = false;
    };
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
