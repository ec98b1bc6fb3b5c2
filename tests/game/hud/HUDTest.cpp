/*
 * Checks the in-game HUD at two levels. The top bar's label and the fading text line are tested on
 * objects wired by hand, while the HUDFlow tests run a whole level through HudRun and act on it
 * with scripted taps, pauses and frames. Those flow tests read results from the far end of the
 * chain: the game state, the animator, the canvas group's alpha or the log. Most timing is given
 * in seconds or frames of game running, so a change to a fade or countdown length can break the
 * waits here.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "../flow/FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/HUDFadeText.h"
#include "game/ui/hud/HUDTopBar.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;

// What the ad bridge logs for an interstitial request outside Android.
constexpr const char* kAdRequestLog = "当前平台为kestro编辑器，不展示广告----->>>";

struct LabelCase {
    float seconds;
    const char* text;
};

// Seconds and hundredths, no minutes; hundredths rounded half to even and never 100.
TEST(HUDTopBarLabel, FormatsSecondsAndHundredths) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("Bar");
    auto& text = GameObject::Create("Label").AddComponent<Text>();
    auto& bar = go.AddComponent<HUDTopBar>();
    bar._timeText = &text;
    // Values such as 0.125, 0.375 and 2.625 are exact in binary, so they are true halves: 12.5
    // goes to 12, 37.5 to 38 and 62.5 to 62. At 9.997 the hundredths would round to 100, so they
    // are held at 99 and the seconds stay 9; 59.999 likewise gives 59.99.
    const LabelCase cases[] = {
        {5.376f, "05.38"}, {0.0f, "00.00"},  {61.5f, "61.50"},   {123.25f, "123.25"}, {9.997f, "09.99"},
        {9.0f, "09.00"},   {10.0f, "10.00"}, {0.125f, "00.12"},  {0.375f, "00.38"},   {2.625f, "02.62"},
        {0.05f, "00.05"},  {59.999f, "59.99"}, {100.0f, "100.00"}, {1000.5f, "1000.50"},
    };
    for (const LabelCase& c : cases) {
        bar.SetElapsedTime(c.seconds);
        EXPECT_EQ(text.GetText(), c.text) << c.seconds;
    }
}

TEST(HUDTopBarLabel, HideDisablesLabelAndIcon) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("Bar");
    auto& text = GameObject::Create("Label").AddComponent<Text>();
    auto& icon = GameObject::Create("Icon").AddComponent<RawImage>();
    auto& bar = go.AddComponent<HUDTopBar>();
    bar._timeText = &text;
    bar._timeImage = &icon;
    bar.SetHide(true);
    EXPECT_FALSE(text.Enabled());
    EXPECT_FALSE(icon.Enabled());
    // Setting the field directly changes nothing on screen by itself, so this checks that
    // RefreshHiden applies the stored value to both parts.
    bar._hide = false;
    bar.RefreshHiden();
    EXPECT_TRUE(text.Enabled());
    EXPECT_TRUE(icon.Enabled());
}

// The HUD as the "Main" scene builds it, over a running level.
struct HudRun : FlowRun {
    using FlowRun::FlowRun;
    // These accessors dereference at once, so use them only while a level with a fully wired HUD
    // is loaded.
    HUDTopBar& Bar() const { return *Hud()->_topBar.Get(); }
    Text& Label() const { return *Bar()._timeText.Get(); }
    Image& ResumeImage() const { return *Hud()->_pauseResumeImage.Get(); }
    Animator& HudAnimator() const { return *Hud()->_animator.Get(); }
    float HudAlpha() const { return Hud()->GetGameObject().GetComponent<CanvasGroup>()->Alpha(); }
    // The pause button's centre on the 1280x720 screen (its canvas is authored at that size).
    static glm::vec2 PauseButtonPoint() { return {1280.0f - 16.0f - 48.0f, 720.0f - 16.0f - 48.0f}; }
    // The tap is scheduled for the coming frame, and three frames are run so that it has been
    // delivered and handled before the caller checks the outcome.
    void TapPauseButton() {
        script.Tap(script.Frame() + 1, PauseButtonPoint());
        Run(3);
    }
};

double LabelSeconds(const Text& t) { return std::stod(t.GetText()); }

TEST(HUDFlow, TimeLabelFollowsTheClockUntilStopped) {
    HudRun run;
    run.RunFor(1.0f);
    // The label shows hundredths, so rounding alone can put it 0.005 away from the clock; the rest
    // of the tolerance is slack.
    EXPECT_NEAR(LabelSeconds(run.Label()), run.Clock()->LevelElapsedTime(), 0.0051);
    EXPECT_GT(LabelSeconds(run.Label()), 0.5);

    // Only the label stops. The clock must gain about 0.5 s in the run below, and the check for
    // more than 0.4 s leaves room for rounding and frame steps.
    run.Hud()->StopUpdatingTimeLabel = true;
    const std::string frozen = run.Label().GetText();
    run.RunFor(0.5f);
    EXPECT_EQ(run.Label().GetText(), frozen);
    EXPECT_GT(run.Clock()->LevelElapsedTime(), LabelSeconds(run.Label()) + 0.4);
}

TEST(HUDFlow, HideAllFadesTheDisplayAndWritesOnlyChanges) {
    HudRun run;
    run.RunFor(0.3f);
    EXPECT_FALSE(run.Hud()->HideAll());
    EXPECT_FLOAT_EQ(run.HudAlpha(), 1.0f);

    run.Hud()->SetHideAll(true);
    EXPECT_TRUE(run.HudAnimator().GetBool(HUDManager::kHideAllParam));
    run.RunFor(0.5f);
    EXPECT_FLOAT_EQ(run.HudAlpha(), 0.0f);

    // Writing the current value again must not touch the animator.
    run.HudAnimator().SetBool(HUDManager::kHideAllParam, false);
    run.Hud()->SetHideAll(true);
    EXPECT_FALSE(run.HudAnimator().GetBool(HUDManager::kHideAllParam));

    run.Hud()->SetHideAll(false);
    // The same trick in the other direction: the parameter is flipped behind the HUD's back, and
    // it stays true only if the repeated SetHideAll(false) writes nothing.
    run.HudAnimator().SetBool(HUDManager::kHideAllParam, true);
    run.Hud()->SetHideAll(false);
    EXPECT_TRUE(run.HudAnimator().GetBool(HUDManager::kHideAllParam));
}

TEST(HUDFlow, HidesWhilePausedAndShowsAgainAfterTheCountdown) {
    HudRun run;
    run.RunFor(0.3f);
    run.PauseAndWait();
    EXPECT_TRUE(run.Hud()->HideAll());
    EXPECT_FLOAT_EQ(run.HudAlpha(), 0.0f);
    run.PressContinue();
    // The wait has to cover both the resume countdown and the fade back to full alpha.
    run.RunFor(1.6f);
    EXPECT_FALSE(run.Hud()->HideAll());
    EXPECT_FLOAT_EQ(run.HudAlpha(), 1.0f);
}

TEST(HUDFlow, ShowTopBarSwitchesLabelAndIcon) {
    HudRun run;
    RawImage& icon = *run.Bar()._timeImage.Get();
    run.Hud()->SetShowTopBar(false);
    EXPECT_FALSE(run.Label().Enabled());
    EXPECT_FALSE(icon.Enabled());
    run.Hud()->SetShowTopBar(true);
    EXPECT_TRUE(run.Label().Enabled());
    EXPECT_TRUE(icon.Enabled());
}

struct ResumeCase {
    float progress;
    bool enabled;
    float fill;
    float alpha;
};

TEST(HUDFlow, ResumeGraphicEmptiesAndFadesWithTheProgress) {
    HudRun run;
    // The fill is 1 - progress, so 0.25 leaves 0.75. The alpha is not linear: 0.25 gives 0.353553,
    // the square root of 0.125, while 0.5 gives 0.5. At 1.0 the graphic is switched off with fill
    // and alpha both at zero.
    const ResumeCase cases[] = {
        {0.0f, true, 1.0f, 0.0f}, {0.5f, true, 0.5f, 0.5f}, {0.25f, true, 0.75f, 0.353553f},
        {1.0f, false, 0.0f, 0.0f},
    };
    for (const ResumeCase& c : cases) {
        run.Hud()->SetPauseResumeInfo(c.progress);
        EXPECT_EQ(run.ResumeImage().Enabled(), c.enabled) << c.progress;
        EXPECT_NEAR(run.ResumeImage().FillAmount(), c.fill, 1e-5f) << c.progress;
        EXPECT_NEAR(run.ResumeImage().GetColor().a, c.alpha, 1e-5f) << c.progress;
    }
}

TEST(HUDFlow, ResumeGraphicFollowsTheRealCountdown) {
    HudRun run;
    EXPECT_FALSE(run.ResumeImage().Enabled());
    run.PauseAndWait();
    run.PressContinue();
    run.RunFor(0.6f);
    EXPECT_TRUE(run.ResumeImage().Enabled());
    // A fill of 0.5 means half the progress is done after 0.6 s, which puts the whole countdown
    // near 1.2 s. The later check at 1.4 s therefore falls after its end.
    EXPECT_NEAR(run.ResumeImage().FillAmount(), 0.5f, 0.03f);
    // Shown over the hidden display: the graphic ignores the display's fade.
    EXPECT_EQ(run.HudAlpha(), 0.0f);
    // HudAlpha() reads the display's own group, whereas EffectOn gives the alpha that reaches this
    // graphic.
    EXPECT_TRUE(CanvasGroup::EffectOn(run.ResumeImage().GetGameObject()).alpha > 0.99f);
    run.RunFor(0.8f);
    EXPECT_FALSE(run.ResumeImage().Enabled());
}

TEST(HUDFlow, PauseButtonTapPausesTheGameAndAsksForAnAd) {
    HudRun run;
    run.RunFor(0.3f);
    // The capture starts after the level is up and before the tap, so the request it finds belongs
    // to the tap.
    LogCapture log;
    run.TapPauseButton();
    EXPECT_EQ(run.Gm()->GameState(), State::Paused);
    EXPECT_TRUE(run.Pause()->Paused());
    EXPECT_TRUE(log.Contains(LogLevel::Info, kAdRequestLog));
}

TEST(HUDFlow, PausePressWhileHiddenRaisesNothing) {
    HudRun run;
    run.RunFor(0.3f);
    int raised = 0;
    const Subscription pauseButtonWasPressed = run.Hud()->PauseButtonWasPressedEvent.Add([&] { ++raised; });
    run.Hud()->SetHideAll(true);
    run.Run(2);
    LogCapture log;
    // The press is tried both ways, as a direct call and as a real tap. The direct call skips
    // input delivery, so the handler itself has to refuse while the HUD is hidden.
    run.Hud()->PauseButtonWasPressed();
    run.TapPauseButton();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    EXPECT_FALSE(log.Contains(LogLevel::Info, kAdRequestLog));
}

TEST(HUDFlow, DisableInteractionSwitchesInterfaceInputOff) {
    HudRun run;
    run.RunFor(0.3f);
    EventSystem& events = *run.Hud()->_eventSystem.Get();
    run.Hud()->SetDisableInteraction(true);
    EXPECT_FALSE(events.Enabled());
    run.TapPauseButton();
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    // The same tap at the same point works once input is back, which shows that the first one
    // failed because of the switch and not because it missed the button.
    run.Hud()->SetDisableInteraction(false);
    EXPECT_TRUE(events.Enabled());
    run.TapPauseButton();
    EXPECT_EQ(run.Gm()->GameState(), State::Paused);
}

// A fading line on its own, stepped by real frames.
struct FadeRig {
    FadeRig() {
        // Wired while inactive, as a template is, so its creation sees the references.
        GameObject& go = GameObject::Create("Fade");
        go.SetActive(false);
        group = &go.AddComponent<CanvasGroup>();
        text = &go.AddComponent<Text>();
        // A leftover text lets the first test see that activating the component clears the label.
        text->SetText("stale");
        fade = &go.AddComponent<HUDFadeText>();
        fade->_text = text;
        fade->_canvasGroup = group;
        go.SetActive(true);
    }
    // Frames last 0.02 s, so 40 of them are 0.8 s, enough for a new line to fade in fully.
    void Run(int frames) { backend.RunFrames(frames, 0.02f); }
    HeadlessBackend backend;
    CanvasGroup* group;
    Text* text;
    HUDFadeText* fade;
};

TEST(HUDFadeText, NewTextFadesTheOldOneOutBeforeFadingIn) {
    FadeRig rig;
    EXPECT_EQ(rig.text->GetText(), "");
    rig.fade->PresentText("first");
    rig.Run(40);
    EXPECT_EQ(rig.text->GetText(), "first");
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 1.0f);

    rig.fade->PresentText("second");
    float lowest = 1.0f;
    int frames = 0;
    // The alpha is sampled only while the old text is still showing, so lowest tells how far it
    // had faded at the swap. The frame limit ends the loop if the text never changes.
    while (rig.text->GetText() == "first" && frames < 40) {
        rig.Run(1);
        ++frames;
        if (rig.text->GetText() == "first") lowest = std::min(lowest, rig.group->Alpha());
    }
    EXPECT_EQ(rig.text->GetText(), "second");
    EXPECT_LT(lowest, 0.1f);  // the old line was gone before the new one came
    EXPECT_LE(frames, 18);    // about a third of a second
    rig.Run(20);
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 1.0f);
}

TEST(HUDFadeText, HideFadesOutAndDisablesAndIsANoOpWhenDisabled) {
    FadeRig rig;
    rig.fade->PresentText("line");
    rig.Run(40);
    rig.fade->HideText();
    rig.Run(20);
    EXPECT_FALSE(rig.text->Enabled());
    EXPECT_EQ(rig.text->GetText(), "");
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 0.0f);

    // Disabled: hiding again, or presenting nothing, starts no fade and stops a running one.
    rig.fade->HideText();
    rig.fade->PresentText("");
    rig.Run(25);
    EXPECT_FALSE(rig.text->Enabled());
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 0.0f);
}

TEST(HUDFadeText, RunsWhileTheGameIsFrozen) {
    FadeRig rig;
    // Scaled time stands still at 0, so a fade that used it would never move; the 40 frames still
    // pass as 0.8 s of real time.
    Time::SetTimeScale(0.0f);
    rig.fade->PresentText("paused");
    rig.Run(40);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(rig.text->GetText(), "paused");
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 1.0f);
}

}  // namespace
}  // namespace zorbin::test
