#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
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

}  // namespace
}  // namespace zorbin
