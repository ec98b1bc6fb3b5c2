#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/core/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "game/data/ContentRoot.h"
#include "game/ui/menus/LevelPanelPrefabs.h"
#include "game/ui/menus/LevelSelectionPrefabs.h"
#include "game/ui/menus/MenuWidgets.h"

namespace zorbin {
namespace {

// Clips name their states' clips and their properties by text: a typo shows up here rather
// than as an element that silently never moves.
TEST(AnimationContentTest, EveryStateOfEveryControllerHasAClip) {
    const auto root = Resources::Root().empty() ? std::filesystem::path("content") : Resources::Root();
    for (const auto& entry : std::filesystem::directory_iterator(root / "animations")) {
        if (entry.path().extension() != ".json") continue;
        auto c = AnimatorController::Load(entry.path().stem().string());
        ASSERT_TRUE(c) << entry.path();
        for (const auto& layer : c->layers)
            for (const auto& state : layer.states)
                EXPECT_TRUE(state.clipName.empty() || state.clip || AnimationClip::FindProcedural(state.clipName))
                    << entry.path().filename() << ": state '" << state.name << "' plays unknown clip '"
                    << state.clipName << "'";
    }
}

// Each widget built as the screens build it binds every channel of its controller.
TEST(AnimationContentTest, WidgetHierarchiesMatchTheirControllers) {
    HeadlessBackend backend;
    struct Widget {
        const char* name;
        void (*build)(GameObject&);
    };
    const Widget widgets[] = {
        {"SimpleAlert", [](GameObject& go) { MenuWidgets::BuildSimpleAlert(go, "text"); }},
        {"ShowHide", [](GameObject& go) { MenuWidgets::BuildShowHide(go, false); }},
    };
    for (const Widget& w : widgets) {
        GameObject& go = GameObject::Create(w.name);
        w.build(go);
        Animator* animator = go.GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->Controller()) << w.name;
        std::vector<std::string> unbound;
        animator->CollectUnboundChannels(unbound);
        EXPECT_TRUE(unbound.empty()) << w.name << ": " << unbound.front();
    }
}


// The level selection's controllers against the hierarchies its builders make; the panel's
// state animations address parts that exist only once a transition has added them, so the
// panel is checked with every part in place.
TEST(AnimationContentTest, LevelSelectionHierarchiesMatchTheirControllers) {
    HeadlessBackend backend;
    ContentRoot::EnsureDefault();
    LevelPanelPrefabs::Register();
    GameObject& eventSystem = GameObject::Create("EventSystem");
    eventSystem.AddComponent<EventSystem>();
    GameObject& screen = GameObject::Create("LevelSelection");
    LevelSelectionPrefabs::BuildScreen(screen, eventSystem);
    GameObject* panel = Instantiate(LevelPanelPrefabs::kLevelPanel, nullptr);
    ASSERT_TRUE(panel);
    for (const char* part : {LevelPanelPrefabs::kLocked, LevelPanelPrefabs::kUnfinished, LevelPanelPrefabs::kFinishedLevel,
                             LevelPanelPrefabs::kFinishedTutorial})
        Instantiate(part, &panel->GetTransform())->SetName(part);
    GameObject* finished = GameObject::Find(LevelPanelPrefabs::kFinishedLevel);
    GameObject* leaderboard = Instantiate(LevelPanelPrefabs::kLeaderboard, nullptr);
    ASSERT_TRUE(finished && leaderboard);
    for (GameObject* go : {&screen, panel, finished, leaderboard}) {
        Animator* animator = go->GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->Controller()) << go->Name();
        animator->Rebind();
        std::vector<std::string> unbound;
        animator->CollectUnboundChannels(unbound);
        EXPECT_TRUE(unbound.empty()) << go->Name() << ": " << unbound.front();
    }
}

}  // namespace
}  // namespace zorbin
