#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/ControlBindings.h"
#include "game/tutorial/IntroTutorial.h"
#include "game/tutorial/RangeRegionManager.h"
#include "game/tutorial/TextTutorialRegion.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialTexts.h"
#include "game/ui/hud/HUDFadeText.h"
#include "game/ui/hud/HUDTopBar.h"
#include "tests/game/flow/FlowFixture.h"

namespace zorbin::test {
namespace {

// Two adjacent slow regions with hints, a gap, a plain region that only slows, then a region
// with a hand but no text.
const char* kRegions =
    R"(,"tutorial":"IntroTutorial","tutorialRegions":[)"
    R"({"id":"TapToJump","x":6,"width":12,"timeScale":0.3,"key":"TutorialTapToJump"},)"
    R"({"id":"TapToSwitch","x":18,"width":12,"timeScale":0.2,"key":"TutorialTapToSwitch"},)"
    R"({"id":"Slow","x":45,"width":8,"timeScale":0.5},)"
    R"({"id":"JumpAndSwitch","x":60,"width":8,"timeScale":0.5}])";

class TutorialRun : public FlowRun {
public:
    TutorialRun() : FlowRun({.groundEnd = 100.0f, .extra = kRegions}) {}

    IntroTutorial* Tutor() const { return FindObjectOfType<IntroTutorial>(); }
    TutorialHUDManager* TutorialHud() const { return TutorialHUDManager::Instance(); }
    std::string Hint() const { return TutorialHud()->_tutorialFadeText->_text->GetText(); }
    float Scale() const { return Clock()->GameTimeScale(); }
    std::string RegionId() const {
        const TutorialRegion* r = Tutor()->LastRegion();
        return r ? r->_ID : "";
    }
    bool RunToRegion(const std::string& id) {
        return RunUntil([&] { return RegionId() == id; }, 2000);
    }
};

TEST(TutorialRegions, EdgesAreOutsideAndTheFirstRegionWins) {
    HeadlessBackend backend;
    GameObject& root = GameObject::Create("Regions");
    auto add = [&](const char* id, float x, float width) {
        GameObject& go = GameObject::Create(id);
        go.GetTransform().SetParent(&root.GetTransform(), false);
        go.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        auto& r = go.AddComponent<TutorialRegion>();
        r._ID = id;
        r._width = width;
    };
    add("A", 10.0f, 4.0f);
    add("B", 14.0f, 4.0f);
    add("Inner", 11.0f, 1.0f);  // inside A, later in child order
    GameObject::Create("NoRegion").GetTransform().SetParent(&root.GetTransform(), false);
    auto& manager = root.AddComponent<RangeRegionManager>();
    ASSERT_EQ(manager.Regions().size(), 3u);
    const struct {
        float x;
        const char* id;
    } cases[] = {{9.9f, ""}, {10.0f, ""}, {10.01f, "A"}, {11.5f, "A"}, {14.0f, ""}, {14.01f, "B"}, {18.0f, ""}};
    for (const auto& c : cases) {
        const TutorialRegion* r = manager.RangeRegionForPosition({c.x, 0.0f, 0.0f});
        EXPECT_EQ(r ? r->_ID : std::string(), c.id) << "x = " << c.x;
    }
}

TEST(TutorialRegions, HintColourPlaceholdersBecomeColourCodes) {
    HeadlessBackend backend;
    auto& region = GameObject::Create("R").AddComponent<TextTutorialRegion>();
    EXPECT_EQ(region.LocalizedText(), "");
    region._key = TutorialTexts::kJumpAndSwitch;
    const std::string text = region.LocalizedText();
    EXPECT_NE(text.find("#D49911"), std::string::npos) << text;
    EXPECT_NE(text.find("#FF3390"), std::string::npos) << text;
    EXPECT_EQ(text.find("#COLOR"), std::string::npos) << text;
}

// Entering a region eases into its time scale at the clock's rate, on real time, and shows its
// hint; the next region takes over with one change; leaving restores speed and clears the text.
TEST(TutorialFlow, RegionsEaseTheTimeScaleAndShowTheirHints) {
    TutorialRun run;
    ASSERT_TRUE(run.Tutor());
    EXPECT_TRUE(run.Hud()->_topBar->_hide) << "the intro tutorial hides the level timer";
    ASSERT_TRUE(run.RunToRegion("TapToJump"));
    EXPECT_EQ(run.TutorialHud()->LastControlsHint(), TutorialHUDManager::kRightTapTrigger);
    run.RunFor(0.2f);
    EXPECT_NEAR(run.Scale(), 1.0f - TimeManager::kTweenRate * 0.2f, 0.05f) << "eases, no jump";
    run.RunFor(0.4f);
    EXPECT_FLOAT_EQ(run.Scale(), 0.3f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    run.RunFor(1.0f);  // the old line fades out, the new one in
    auto& probe = GameObject::Create("Probe").AddComponent<TextTutorialRegion>();
    probe._key = TutorialTexts::kTapToJump;
    EXPECT_EQ(run.Hint(), probe.LocalizedText());
    ASSERT_TRUE(run.RunToRegion("TapToSwitch"));
    run.RunFor(1.5f);
    EXPECT_FLOAT_EQ(run.Scale(), 0.2f);
    EXPECT_TRUE(run.Tutor()->InsideTapToSwitchRegion());
    ASSERT_TRUE(run.RunUntil([&] { return run.Tutor()->LastRegion() == nullptr; }, 4000));
    run.RunFor(1.5f);
    EXPECT_FLOAT_EQ(run.Scale(), 1.0f);
    EXPECT_EQ(run.Hint(), "");
    EXPECT_EQ(run.TutorialHud()->LastControlsHint(), TutorialHUDManager::kIdleTrigger);
    // A plain region slows without a hint.
    ASSERT_TRUE(run.RunToRegion("Slow"));
    run.RunFor(0.6f);
    EXPECT_FLOAT_EQ(run.Scale(), 0.5f);
    EXPECT_EQ(run.Hint(), "");
}

// In "TapToSwitch" the switch ends the slow motion and the hint while the zorbin is still inside.
TEST(TutorialFlow, SwitchingInTheSwitchRegionRestoresSpeed) {
    TutorialRun run;
    ASSERT_TRUE(run.RunToRegion("TapToSwitch"));
    run.RunFor(1.5f);
    ASSERT_FLOAT_EQ(run.Scale(), 0.2f);
    run.script.Tap(run.script.Frame() + 1, {200.0f, 200.0f}, 7);
    run.RunFor(0.8f);
    EXPECT_EQ(run.RegionId(), "TapToSwitch") << "still inside";
    EXPECT_FLOAT_EQ(run.Scale(), 1.0f);
    EXPECT_EQ(run.TutorialHud()->LastControlsHint(), TutorialHUDManager::kIdleTrigger);
    run.RunFor(0.8f);
    EXPECT_EQ(run.Hint(), "");
    // The idle hand was asked for twice since (the switch, then leaving); the next hint still holds.
    ASSERT_TRUE(run.RunToRegion("JumpAndSwitch"));
    run.RunFor(1.0f);
    const Animator* hand = run.TutorialHud()->_touchControlsAnimator.Get();
    EXPECT_TRUE(hand->GetCurrentAnimatorStateInfo(0).IsName(TutorialHUDManager::kJumpAndSwitchTrigger));
}

// Pausing inside a region and resuming gives back the region's time scale, not 1 and not 0; the
// tutorial layer hides while the menu shows.
TEST(TutorialFlow, PauseAndResumeInsideARegionKeepItsTimeScale) {
    TutorialRun run;
    ASSERT_TRUE(run.RunToRegion("TapToJump"));
    run.RunFor(0.8f);
    ASSERT_FLOAT_EQ(run.Scale(), 0.3f);
    run.PauseAndWait();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(run.TutorialHud()->Shown());
    run.PressContinue();
    run.RunFor(1.5f);
    EXPECT_TRUE(run.TutorialHud()->Shown());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    EXPECT_EQ(run.RegionId(), "TapToJump");
}

// Away from a phone the hand names the keys and pad buttons: the translated defaults, or the
// player's own choice once the controls screen changed them.
TEST(TutorialFlow, TheHandNamesThePlayersKeys) {
    using A = ControlBindings::ActionEnum;
    TutorialRun run;
    ASSERT_TRUE(run.RunToRegion("TapToJump"));
    const Text* keys = run.TutorialHud()->_keysText.Get();
    ASSERT_TRUE(keys);
    EXPECT_TRUE(keys->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(keys->GetText(), TutorialTexts::Localized(TutorialTexts::kJumpKeys));
    ControlBindings::SetKey(A::Jump, KeyCode::W);
    ControlBindings::SetPadButton(A::Switch, GamepadButton::Y);
    run.TutorialHud()->ShowRightHoldTutorialControls();
    EXPECT_EQ(keys->GetText(), "W / A");
    run.TutorialHud()->ShowJumpAndSwitchTutorialControls();
    EXPECT_EQ(keys->GetText(), "W / A  ·  Left Shift / Right Shift / X / Y");
    ControlBindings::RestoreDefaults();
    run.TutorialHud()->ShowLeftTapTutorialControls();
    EXPECT_EQ(keys->GetText(), TutorialTexts::Localized(TutorialTexts::kSwitchKeys));
}

}  // namespace
}  // namespace zorbin::test
