/*
 * Tests two HUD widgets built from HUDPrefabs: the pooled bonus indicators and the count button.
 * Each test makes its own headless backend and canvas, then steps frames of 0.02 s, so waits can
 * be read as frames times 0.02. The indicator tests look at the tilt, parent and pool state of
 * what ShowBonus returns, and the count test follows the label, the animator's states and a
 * scripted tap.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/BonusIndicatorManager.h"
#include "game/ui/hud/HUDPrefabs.h"
#include "game/ui/hud/ZorbinCountController.h"

namespace zorbin::test {
namespace {

// Signed tilt about the view axis, in degrees.
float Tilt(const GameObject& go) {
    // The angle is read as 0 to 360, so a tilt to the negative side comes out large: 357 becomes
    // -3.
    float z = go.GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

struct BonusRig {
    BonusRig() {
        // Registration has to come before Find, which looks the prefab up by name.
        HUDPrefabs::Register();
        prefab = Prefab::Find(HUDPrefabs::kBonusIndicator);
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& go = GameObject::Create("Bonuses");
        go.GetTransform().SetParent(&canvas.GetTransform(), false);
        manager = &HUDPrefabs::BuildBonusIndicatorManager(go);
        backend.Step(0.02f);
    }
    HeadlessBackend backend;
    const Prefab* prefab = nullptr;
    BonusIndicatorManager* manager = nullptr;
};

TEST(BonusIndicator, ConsecutiveIndicatorsTiltToAlternatingSidesWithinFourDegrees) {
    BonusRig rig;
    ASSERT_NE(rig.prefab, nullptr);
    bool sawBelow2 = false, sawAbove2 = false;
    // No frame runs inside this loop, so no indicator's lifetime passes and the sides alternate
    // purely by call order: even calls tilt 0 to 4 degrees, odd calls 0 to -4.
    for (int i = 0; i < 40; ++i) {
        GameObject* go = rig.manager->ShowBonus("+1", Color::White());
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetTransform().Parent(), &rig.manager->GetTransform());
        const float r = Tilt(*go);
        if (i % 2 == 0) {
            EXPECT_GE(r, 0.0f) << i;
            EXPECT_LE(r, 4.0f + 1e-4f) << i;
        } else {
            EXPECT_LE(r, 0.0f) << i;
            EXPECT_GE(r, -4.0f - 1e-4f) << i;
        }
        sawBelow2 |= std::fabs(r) < 2.0f;
        sawAbove2 |= std::fabs(r) > 2.0f;
    }
    EXPECT_TRUE(sawBelow2 && sawAbove2);  // drawn over the range, not pinned to an end
}

TEST(BonusIndicator, ReturnsToThePoolAfterThreeSecondsOfGameTime) {
    BonusRig rig;
    GameObject* go = rig.manager->ShowBonus("+1", Color::White());
    ASSERT_NE(go, nullptr);
    // Counted while the indicator is out, so its return must raise the number by exactly one.
    const int idle = ObjectPool::IdleCount(*rig.prefab);
    // Half-speed game time: three real seconds are only 1.5 s of its life.
    Time::SetTimeScale(0.5f);
    rig.backend.RunFrames(150, 0.02f);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(ObjectPool::IdleCount(*rig.prefab), idle);
    // 160 more frames are 3.2 s real and 1.6 s of game time. With the 1.5 s before, that makes 3.1
    // s, just past the three-second life.
    rig.backend.RunFrames(160, 0.02f);
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(ObjectPool::IdleCount(*rig.prefab), idle + 1);
    // The next one reuses it.
    EXPECT_EQ(rig.manager->ShowBonus("+1", Color::White()), go);
    EXPECT_TRUE(go->ActiveSelf());
}

TEST(ZorbinCountController, CountSetsTheLabelAndTheChangeAnimationAndThePressRaisesItsEvent) {
    HeadlessBackend backend;
    Screen::SetSize(1280, 720);
    // The tap at the end needs an event system and a canvas to reach the button.
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = GameObject::Create("ZorbinCount");
    go.GetTransform().SetParent(&canvas.GetTransform(), false);
    ZorbinCountController& count = HUDPrefabs::BuildZorbinCount(go);
    backend.Step(0.02f);

    count.SetCount(27);
    EXPECT_EQ(count.Count(), 27);
    EXPECT_EQ(count._countText->GetText(), "27");
    Animator& animator = *count._animator.Get();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    count.ShowCountChange();
    // The state is read only after a step, which gives the animator a frame to take the
    // transition.
    backend.Step(0.02f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("CountChange"));
    backend.RunFrames(8, 0.02f);
    EXPECT_GT(count._countText->GetTransform().LocalScale().x, 1.1f);  // the number pops
    // By now 39 frames, or 0.78 s, have passed since the change was shown, and the animation must
    // have returned to Idle with the scale back at exactly 1.
    backend.RunFrames(30, 0.02f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(count._countText->GetTransform().LocalScale().x, 1.0f);

    int pressed = 0;
    const Subscription buttonPressed = count.ButtonPressedEvent.Add([&] { ++pressed; });
    // Brings the layout up to date first, since the corners read next decide where the tap lands.
    Canvas::ForceUpdateCanvases();
    const auto corners = RectTransform::Of(go).WorldCorners();
    InputScript script;
    script.Attach(backend.GetRuntime());
    // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre: x of 100
    // and 200 gives 150.
    script.Tap(1, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    backend.RunFrames(4, 0.02f);
    // The script is declared after the backend and so is destroyed before it; detaching ends the
    // link while both still exist.
    script.Detach();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace zorbin::test
