/*
 * Loads the menu scenes and the pause panel at several screen sizes and checks that what is drawn
 * stays on the screen. Each round builds its own HeadlessBackend, sets the screen size, registers
 * scenes or prefabs and runs frames before ExpectNothingCutOff inspects the live objects. The
 * screen size is shared state that outlives a test, so both tests put 1280x720 back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../flow/FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IntroController.h"
#include "game/regional/PrivacyContorller.h"
#include "game/ui/hud/HUDPrefabs.h"
#include "game/ui/menus/AchievementsList.h"
#include "game/ui/menus/MainMenuManager.h"

namespace zorbin::test {
namespace {

struct ScreenSize {
    int width, height;
};
// Landscape 16:9, 4:3 and 21:9, and a portrait phone.
constexpr ScreenSize kScreens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}};

std::string PathOf(const GameObject& go) {
    std::string path = go.Name();
    // Parents are put in front while walking up, so a Button under Panel under Canvas reads
    // "Canvas/Panel/Button" in a failure message.
    for (const Transform* t = go.GetTransform().Parent(); t; t = t->Parent()) path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// Every drawn element of the loaded screens lies on the screen, and every animator of the
// screens finds all it animates.
void ExpectNothingCutOff(const std::string& what, const ScreenSize& s) {
    // Brings the layout up to date first, since the rectangles below are read from it.
    Canvas::ForceUpdateCanvases();
    std::vector<Graphic*> graphics;
    FindObjectsOfType(graphics);
    int seen = 0;
    for (Graphic* g : graphics) {
        const Rect r = RectTransform::Of(g->GetGameObject()).ScreenRect();
        ++seen;
        // One unit of slack per side absorbs rounding: at 720 wide, a right edge of 721 passes and
        // 721.5 fails.
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= s.width + 1 && r.y + r.height <= s.height + 1)
            << what << " at " << s.width << "x" << s.height << ": " << PathOf(g->GetGameObject()) << " spans (" << r.x
            << ", " << r.y << ") to (" << r.x + r.width << ", " << r.y + r.height << ")";
    }
    // Without a minimum count the loop above would also pass on a screen that drew nothing.
    EXPECT_GT(seen, 3) << what;
    std::vector<Animator*> animators;
    FindObjectsOfType(animators, true);
    for (Animator* a : animators) {
        std::vector<std::string> unbound;
        a->CollectUnboundChannels(unbound);
        // The message is built on failure alone, so front() is not reached with an empty list.
        EXPECT_TRUE(unbound.empty()) << what << ": " << PathOf(a->GetGameObject()) << ": " << unbound.front();
    }
}

TEST(MenuLayout, MenusHoldOnLandscapeAndPortraitScreens) {
    for (const ScreenSize& s : kScreens) {
        for (const char* scene : {"Intro", GameScenesManager::kMainMenuSceneName, GameScenesManager::kWorldSelectionSceneName}) {
            FreshStore(std::string("layout-") + scene);
            PreferenceStore::Shared().SetInt(IntroController::kFirstStartKey, 1);
            HeadlessBackend backend;
            Screen::SetSize(s.width, s.height);
            RegisterGameScenes();
            SceneManager::LoadScene(scene);
            backend.RunFrames(50, 0.02f);  // entered, the unlock shown; the intro still on
            ExpectNothingCutOff(scene, s);
            // Where a MainMenuManager exists, its achievements view is opened over the menu and
            // measured too.
            if (auto* menu = FindObjectOfType<MainMenuManager>()) {
                menu->GameCenterButtonPressed();
                backend.Step(0.02f);
                ExpectNothingCutOff("the achievements view", s);
            }
        }
    }
    Screen::SetSize(1280, 720);
}

TEST(MenuLayout, PausePanelFitsEveryScreen) {
    for (const ScreenSize& s : kScreens) {
        HeadlessBackend backend;
        Screen::SetSize(s.width, s.height);
        HUDPrefabs::Register();
        Instantiate(HUDPrefabs::kPauseMenu);
        backend.Step(0.02f);
        ExpectNothingCutOff("the pause menu", s);
    }
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace zorbin::test
