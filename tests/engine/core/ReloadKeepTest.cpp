/*
 * Checks which objects a reload of the same scene takes over from the old one and which it builds
 * anew. The fixture registers a "Level" builder that forwards to its Build member, so a test can
 * change the key, freshness or restore flag between loads and the next load sees it. Build asks
 * the runtime for a kept piece first and creates one, marked for keeping, when it gets null.
 * Results are read from the reuse counter, from the Awake, Start and OnDestroy counts that the
 * pieces share, and from a text layout of the active scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"

namespace zorbin {
namespace {

struct Counts {
    int awakes = 0, starts = 0, destroys = 0;
};

class Piece final : public Component {
public:
    void Awake() override { ++counts->awakes; }
    void Start() override { ++counts->starts; }
    void OnDestroy() override { ++counts->destroys; }
    // Null until the builder assigns it right after AddComponent. Awake dereferences it, so Piece
    // works only where Awake is held back until the builder has finished with it, as during a
    // scene load.
    Counts* counts = nullptr;
};

class Extra final : public Component {};

// Switches itself off when it wakes, as a component that waits to be seen does.
class SelfOff final : public Component {
public:
    void Awake() override { SetEnabled(false); }
};

// A level of three pieces under one root, each kept for reloads; what the build reused is counted.
struct Build {
    // Passed to both ReuseKept and KeepOnReload. A piece kept under 7 is not handed out to a build
    // asking with 8.
    uint64_t key = 7;
    bool fresh = true;
    bool restore = false;
    int reused = 0;
    Counts counts;
    std::vector<Handle<GameObject>> pieces;

    void operator()(Scene&) {
        Runtime& rt = Runtime::Current();
        GameObject::Create("Before");
        GameObject& root = GameObject::Create("Ground");
        pieces.clear();
        for (int i = 0; i < 3; ++i) {
            // Returns null when no kept piece fits, and the lambda lets the builder refuse a
            // candidate by answering false. The root is new in this load, so a piece taken over
            // has to move under it.
            GameObject* go = rt.ReuseKept(key, &root, [this](const GameObject&) { return fresh; });
            if (go) {
                ++reused;
            } else {
                go = &GameObject::Create("piece" + std::to_string(i));
                go->GetTransform().SetParent(&root.GetTransform(), false);
                go->GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
                go->AddComponent<Piece>().counts = &counts;
                go->AddComponent<SelfOff>();
                // Called once the piece has its parent, position and components, as later changes
                // are what rule out reuse or get undone. A reused piece skips this call and is
                // still kept for the following reload.
                rt.KeepOnReload(*go, key, restore);
            }
            pieces.emplace_back(go);
        }
        // With "Before", this frames the root that holds the pieces, so Layout would show a reused
        // object that disturbed the order. The scene has six objects: these two, Ground and three
        // pieces.
        GameObject::Create("After");
    }
};

class ReloadKeepTest : public ::testing::Test {
public:
    void SetUp() override {
        SceneRegistry::Register("Level", [this](Scene& s) { build(s); });
        SceneRegistry::Register("Other", [](Scene&) { GameObject::Create("other"); });
        Load("Level");
    }
    // LoadScene only requests the load; the Step carries it out. Both are needed before the new
    // scene can be examined.
    void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        backend.Step(kDt);
    }
    // The active scene as names, roots and children in order, with each object's scene.
    static std::string Layout() {
        std::string out;
        std::function<void(const GameObject&, int)> walk = [&](const GameObject& go, int depth) {
            // Depth becomes leading spaces, so a piece under Ground reads " piece0". The suffix
            // exposes an object that hangs in the active tree while still belonging to another
            // scene.
            out += std::string(static_cast<size_t>(depth), ' ') + go.Name() +
                   (go.GetScene() == SceneManager::GetActiveScene() ? "" : " (elsewhere)") + "\n";
            for (const Transform* c : go.GetTransform().Children()) walk(c->GetGameObject(), depth + 1);
        };
        for (const GameObject* root : SceneManager::GetActiveScene()->RootObjects()) walk(*root, 0);
        return out;
    }
    // Declared before backend so that it is destroyed after it: pieces dying with the backend
    // still write to build.counts in OnDestroy. Assigning Build{} keeps the address, so the
    // registered lambda and those pointers stay valid.
    Build build;
    HeadlessBackend backend;
    static constexpr float kDt = 1.0f / 60.0f;
};

TEST_F(ReloadKeepTest, AReloadOfTheSameSceneTakesOverWhatItKept) {
    const std::string fresh = Layout();
    const std::vector<Handle<GameObject>> before = build.pieces;
    Load("Level");
    EXPECT_EQ(build.reused, 3);
    // Handle equality compares with the list from the first load, so an equal count of newly made
    // pieces would not pass.
    EXPECT_EQ(build.pieces, before);  // the same objects, never destroyed
    EXPECT_EQ(build.counts.awakes, 3);
    EXPECT_EQ(build.counts.starts, 3);
    EXPECT_EQ(build.counts.destroys, 0);
    EXPECT_EQ(Layout(), fresh);
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), 6u);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    // And again: what was taken over is kept for the next reload.
    Load("Level");
    EXPECT_EQ(build.reused, 6);
    EXPECT_EQ(Layout(), fresh);
}

TEST_F(ReloadKeepTest, WhatPlayChangedOrAnotherBuildIsBuiltAgain) {
    struct Case {
        const char* what;
        std::function<void(ReloadKeepTest&)> change;
        // How many of the three pieces the reload should take over. A change to one piece costs
        // only that one, giving 2; a change to the shared parent, the key or the freshness answer,
        // or a load of another scene, costs all three.
        int reused;
    };
    const Case cases[] = {
        {"moved", [](ReloadKeepTest& t) { t.build.pieces[1]->GetTransform().SetLocalPosition({5, 0, 0}); }, 2},
        {"retagged", [](ReloadKeepTest& t) { t.build.pieces[0]->SetTag("Other"); }, 2},
        {"switched off", [](ReloadKeepTest& t) { t.build.pieces[2]->SetActive(false); }, 2},
        {"given a component", [](ReloadKeepTest& t) { t.build.pieces[2]->AddComponent<Extra>(); }, 2},
        {"given a child", [](ReloadKeepTest& t) {
             GameObject::Create("c").GetTransform().SetParent(&t.build.pieces[0]->GetTransform(), false);
         }, 2},
        {"its parent moved", [](ReloadKeepTest& t) { t.build.pieces[0]->GetTransform().Parent()->SetLocalPosition({0, 1, 0}); }, 0},
        {"not fresh to the builder", [](ReloadKeepTest& t) { t.build.fresh = false; }, 0},
        {"built from other data", [](ReloadKeepTest& t) { t.build.key = 8; }, 0},
        {"another scene in between", [](ReloadKeepTest& t) { t.Load("Other"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaving the level first drops what the previous case kept. It must precede the reset of
        // build, so those pieces' OnDestroy calls are counted before the counters return to zero.
        Load("Other");
        build = Build{};
        Load("Level");
        const std::string fresh = Layout();
        build.reused = 0;
        const Counts was = build.counts;
        c.change(*this);
        Load("Level");
        // For "moved", two pieces are reused, so one is destroyed and one awakes. For "another
        // scene in between", none is reused, so both differences are 3.
        EXPECT_EQ(build.reused, c.reused);
        // What was not taken went with the old scene, once; the new build awoke its own.
        EXPECT_EQ(build.counts.destroys - was.destroys, 3 - c.reused);
        EXPECT_EQ(build.counts.awakes - was.awakes, 3 - c.reused);
        EXPECT_EQ(Layout(), fresh);
        EXPECT_EQ(SceneManager::SceneCount(), 1);
    }
}

TEST_F(ReloadKeepTest, ARestoredOneComesBackAsItWasOnceAwake) {
    Load("Other");
    build = Build{};
    // Set before the load because the builder hands the flag to KeepOnReload while creating the
    // pieces.
    build.restore = true;
    Load("Level");
    const std::vector<Handle<GameObject>> before = build.pieces;
    const std::string fresh = Layout();
    build.pieces[0]->GetTransform().SetLocalPosition({9, 9, 9});
    build.pieces[0]->GetTransform().SetLocalScale({2, 2, 2});
    build.pieces[1]->SetActive(false);
    // The opposite of what SelfOff did in its Awake. Since Awake does not run again on a kept
    // piece, only a restore can switch the component off once more.
    build.pieces[2]->GetComponent<SelfOff>()->SetEnabled(true);
    build.pieces[2]->GetComponent<Piece>()->SetEnabled(false);
    Load("Level");
    EXPECT_EQ(build.reused, 3);
    EXPECT_EQ(build.pieces, before);
    EXPECT_EQ(build.counts.awakes, 3);
    EXPECT_EQ(build.counts.destroys, 0);
    EXPECT_EQ(Layout(), fresh);
    for (int i = 0; i < 3; ++i) {
        const GameObject& go = *build.pieces[static_cast<size_t>(i)];
        EXPECT_EQ(go.GetTransform().LocalPosition(), glm::vec3(static_cast<float>(i), 0.0f, 0.0f)) << i;
        EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(1.0f)) << i;
        EXPECT_TRUE(go.ActiveSelf()) << i;
        EXPECT_TRUE(go.GetComponent<Piece>()->Enabled()) << i;
        EXPECT_FALSE(go.GetComponent<SelfOff>()->Enabled()) << i;  // as after its Awake, which does not run again
    }
    // A change of make-up is not put back: that one is built again.
    build.pieces[1]->AddComponent<Extra>();
    // The destroy count needs no reset: it was checked to be 0 above, so 1 afterwards can only be
    // the piece that gained a component.
    build.reused = 0;
    Load("Level");
    EXPECT_EQ(build.reused, 2);
    EXPECT_EQ(build.counts.destroys, 1);
    EXPECT_EQ(Layout(), fresh);
}

TEST_F(ReloadKeepTest, AHeldLoadBuildsEverything) {
    auto op = SceneManager::LoadSceneAsync("Level");
    // Must be set before the Step, or the load would activate in it. While held, the old level
    // stays active and its pieces are still in use, so the new build makes its own: awakes rise
    // from 3 to 6.
    op->SetAllowSceneActivation(false);
    backend.Step(kDt);
    op->SetAllowSceneActivation(true);
    backend.Step(kDt);
    EXPECT_EQ(build.reused, 0);
    EXPECT_EQ(build.counts.destroys, 3);
    EXPECT_EQ(build.counts.awakes, 6);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->ObjectCount(), 6u);
}

}  // namespace
}  // namespace zorbin
