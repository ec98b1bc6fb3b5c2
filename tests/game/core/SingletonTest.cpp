/*
 * Checks the life cycle of the two singleton bases through one small class derived from each.
 * PersistentSingleton creates its object on demand, or adopts one placed in a scene, and keeps it
 * across scene loads; once destroyed it is not made again. Singleton only finds what a scene
 * contains. Each test opens with its own HeadlessBackend and relies on starting with no instance
 * and no mark of a destroyed one. Scene loads and destruction are followed by a step before their
 * result is checked.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/Singleton.h"

namespace zorbin {

class TestPersistentManager final : public PersistentSingleton<TestPersistentManager> {
public:
    void Awake() override { setUp = true; }
    // Shows from outside that Awake has run.
    bool setUp = false;
};

class TestSceneManager final : public Singleton<TestSceneManager> {};

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Compared with the log character by character, class name included.
const char* kQuitWarning =
    "[Singleton] Instance 'TestPersistentManager' already destroyed on application quit. Won't create again - "
    "returning null.";

TEST(PersistentSingletonTest, CreatesExactlyOneNamedObjectSetUpBeforeReturning) {
    HeadlessBackend backend;
    TestPersistentManager* a = TestPersistentManager::Instance();
    ASSERT_NE(a, nullptr);
    // No frame has been stepped since Instance(), so Awake must have run inside that call.
    EXPECT_TRUE(a->setUp);
    EXPECT_EQ(a->GetGameObject().Name(), "TestPersistentManager");
    EXPECT_EQ(TestPersistentManager::Instance(), a);
    EXPECT_TRUE(a->GetGameObject().GetScene()->IsPersistent());
    EXPECT_TRUE(TestPersistentManager::IsSingletonAvailable());
}

TEST(PersistentSingletonTest, AfterDestructionReturnsNothingAndWarnsEachTime) {
    HeadlessBackend backend;
    TestPersistentManager* a = TestPersistentManager::Instance();
    Destroy(&a->GetGameObject());
    // The step carries out the destruction; the capture starts after it, so it holds only what the
    // two Instance() calls log.
    backend.Step(kDt);
    LogCapture log;
    EXPECT_EQ(TestPersistentManager::Instance(), nullptr);
    EXPECT_EQ(TestPersistentManager::Instance(), nullptr);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{kQuitWarning, kQuitWarning}));
    EXPECT_FALSE(TestPersistentManager::IsSingletonAvailable());
}

TEST(PersistentSingletonTest, SceneCopyIsAdoptedAndSurvivesTheNextLoad) {
    HeadlessBackend backend;
    // The object's name is the evidence: "placed" means that the scene's copy was adopted, whereas
    // one created on demand would be called "TestPersistentManager".
    SceneRegistry::Register("WithManager", [](Scene&) { GameObject::Create("placed").AddComponent<TestPersistentManager>(); });
    SceneRegistry::Register("Empty", [](Scene&) {});
    SceneManager::LoadScene("WithManager");
    backend.Step(kDt);
    TestPersistentManager* m = TestPersistentManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject().Name(), "placed");
    SceneManager::LoadScene("Empty");
    backend.Step(kDt);
    // The same pointer after loading an empty scene shows that the object was carried over and not
    // replaced by a new one.
    EXPECT_EQ(TestPersistentManager::Instance(), m);
}

TEST(PersistentSingletonTest, TwoCopiesLogTheErrorAndKeepTheFirst) {
    HeadlessBackend backend;
    auto& first = GameObject::Create("one").AddComponent<TestPersistentManager>();
    GameObject::Create("two").AddComponent<TestPersistentManager>();
    LogCapture log;
    // Two copies are an error in the scene but not fatal: the caller still gets a usable instance,
    // the one created first.
    EXPECT_EQ(TestPersistentManager::Instance(), &first);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be "
                                                      "more than 1 singleton! Reopenning the scene might fix it."}));
}

TEST(SingletonTest, FindsTheSceneManagerAndForgetsItWithItsScene) {
    HeadlessBackend backend;
    SceneRegistry::Register("WithSceneManager",
                            [](Scene&) { GameObject::Create("m").AddComponent<TestSceneManager>(); });
    SceneRegistry::Register("Empty", [](Scene&) {});
    // Asking before a scene provides the manager gives null and creates nothing, unlike the
    // persistent kind.
    EXPECT_EQ(TestSceneManager::Instance(), nullptr);  // never created
    SceneManager::LoadScene("WithSceneManager");
    backend.Step(kDt);
    EXPECT_NE(TestSceneManager::Instance(), nullptr);
    SceneManager::LoadScene("Empty");
    backend.Step(kDt);
    // The object went away with its scene, so a remembered pointer would dangle here; null shows
    // that it was dropped.
    EXPECT_EQ(TestSceneManager::Instance(), nullptr);
}

}  // namespace
}  // namespace zorbin
