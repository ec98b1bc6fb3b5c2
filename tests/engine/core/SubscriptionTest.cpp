#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Event.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"

namespace zorbin {
namespace {

std::vector<std::string> gHeard;

// A manager of the persistent scene: it outlives every level.
class Ticker final : public Component {
public:
    void Update() override { TickEvent.Invoke("frame"); }
    Event<const char*> TickEvent;
};

// Subscribes on Awake; the member subscription ends with the component.
class Listener final : public Component {
public:
    void Awake() override {
        _tick = FindObjectOfType<Ticker>()->TickEvent.Add(*this, [this](const char* when) {
            gHeard.push_back(Name() + ":" + when);
        });
    }

private:
    Subscription _tick;
};

// Fires the persistent event while its level is being torn down.
class FiresOnDestroy final : public Component {
public:
    void OnDestroy() override { FindObjectOfType<Ticker>()->TickEvent.Invoke("unload"); }
};

TEST(SubscriptionScene, LevelSubscribersOfAPersistentPublisherEndWithTheirLevel) {
    HeadlessBackend backend;
    constexpr float kDt = 1.0f / 60.0f;
    // Roots are torn down last first: "L1" is freed before the firer's OnDestroy raises the event.
    SceneRegistry::Register("SubscriptionLevel1", [](Scene&) {
        GameObject::Create("Firer").AddComponent<FiresOnDestroy>();
        GameObject::Create("L1").AddComponent<Listener>();
    });
    SceneRegistry::Register("SubscriptionLevel2", [](Scene&) { GameObject::Create("L2").AddComponent<Listener>(); });
    gHeard.clear();
    GameObject& ticker = GameObject::Create("Ticker");
    ticker.AddComponent<Ticker>();
    DontDestroyOnLoad(ticker);
    SceneManager::LoadScene("SubscriptionLevel1");
    backend.Step(kDt);
    // Subscribed after the level's listener, so the dead callable comes first in the list.
    GameObject& persistent = GameObject::Create("P");
    DontDestroyOnLoad(persistent);
    persistent.AddComponent<Listener>();
    backend.Step(kDt);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"L1:frame", "L1:frame", "P:frame"}));

    gHeard.clear();
    SceneManager::LoadScene("SubscriptionLevel2");
    backend.Step(kDt);
    backend.Step(kDt);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"P:unload", "P:frame", "L2:frame", "P:frame", "L2:frame"}));
}

#ifndef NDEBUG
TEST(SubscriptionDeathTest, DebugBuildsReportACallableThatOutlivesItsOwner) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Log::SetPrintToStderr(true);  // the report is the text looked for
            HeadlessBackend backend;
            Event<> event;
            GameObject& go = GameObject::Create("Owner");
            Ticker& owner = go.AddComponent<Ticker>();
            // Kept outside its owner: nothing ends it when the owner is freed.
            const Subscription kept = event.Add(owner, [] {});
            Destroy(&go);
            backend.Step(1.0f / 60.0f);
            event.Invoke();
        },
        "outlived its owner component 'Owner'");
}
#endif

}  // namespace
}  // namespace zorbin
