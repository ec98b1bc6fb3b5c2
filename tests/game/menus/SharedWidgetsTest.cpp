/*
 * Drives small menu widgets on a headless backend: objects are built in code, frames of a fixed
 * length are stepped, and the resulting state is read back. Time passes just through Step and
 * RunFrames, so every delay and easing below is a matter of counting frames. The later tests share
 * a fixture with a canvas, an event system and a log capture, because their widgets run real
 * animator controllers and one of them is tapped through the input feed. There, a command sets an
 * animator parameter, and the object's active flag follows later.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/menus/DisableImageOnZeroAlpha.h"
#include "game/ui/menus/DoubleColorText.h"
#include "game/ui/menus/FaceCamButtonController.h"
#include "game/ui/menus/FadingCanvasGroup.h"
#include "game/ui/menus/IntToRoman.h"
#include "game/ui/menus/MenuWidgets.h"
#include "game/ui/menus/PulsingSelectableHighlight.h"
#include "game/ui/menus/ShowHideAnimationController.h"
#include "game/ui/menus/SimpleAlertController.h"

namespace zorbin {
namespace {

TEST(IntToRomanTest, Numerals) {
    // Zero gives an empty string instead of throwing, although the message checked below names 1
    // as the lowest number. 1994 covers several subtractive pairs at once: M, CM, XC, IV.
    const std::pair<int, const char*> cases[] = {{1, "I"},     {4, "IV"},       {9, "IX"},     {14, "XIV"},
                                                 {40, "XL"},   {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {0, ""}};
    for (const auto& [n, roman] : cases) EXPECT_EQ(IntToRoman::Roman(n), roman) << n;
    for (int bad : {4000, -1}) {
        try {
            IntToRoman::Roman(bad);
            // Reached when no exception was thrown. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << bad << " converted";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Number cannot be converted to Roman representation. Use number between 1 and 3999.");
        }
    }
}

TEST(DoubleColorTextTest, TwoAndThreeWordsAlternateColoursOthersStay) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("title");
    go.AddComponent<Text>();
    DoubleColorText& dct = go.AddComponent<DoubleColorText>();
    // The text is split at single spaces. Two or three parts take alternating colours, while one
    // part or four leave the text as it was. "A  B" holds two spaces and so has three parts: the
    // empty middle one takes the second colour and B gets the first again.
    const std::pair<const char*, const char*> cases[] = {
        {"LEVEL ONE", "<color=#FF0000>LEVEL</color> <color=#000000>ONE</color>"},
        {"A B C", "<color=#FF0000>A</color> <color=#000000>B</color> <color=#FF0000>C</color>"},
        {"A  B", "<color=#FF0000>A</color> <color=#000000></color> <color=#FF0000>B</color>"},  // empty part kept
        {"WORLD", "WORLD"},
        {"ONE TWO THREE FOUR", "ONE TWO THREE FOUR"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        // One component serves all the cases, so each call must fully replace the markup left by
        // the case before.
        dct.SetText(in);
        EXPECT_EQ(dct.GetText(), out) << in;
    }
    GameObject& other = GameObject::Create("other");
    other.AddComponent<Text>();
    // Channels are rounded, not cut off: 0.2 x 255 = 51 is 33, and 0.5 x 255 = 127.5 becomes 128,
    // which is 80 and not 7F.
    DoubleColorText& custom = other.AddComponent<DoubleColorText>(Color(0.2f, 0.5f, 1.0f), Color(1, 1, 1));
    custom.SetText("X Y");
    EXPECT_EQ(custom.GetText(), "<color=#3380FF>X</color> <color=#FFFFFF>Y</color>");
}

TEST(FadingCanvasGroupTest, EasesToTheTargetAndSettlesAtExactlyZero) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("g");
    CanvasGroup& group = go.AddComponent<CanvasGroup>();
    FadingCanvasGroup& fade = go.AddComponent<FadingCanvasGroup>();
    group.SetAlpha(0.0f);
    // This sets the target; the group's own alpha moves towards it frame by frame.
    fade.SetAlpha(1.0f);
    backend.Step(0.05f);
    EXPECT_NEAR(group.Alpha(), 0.2f, 1e-5f) << "a + (1 - a) x 0.05 x 4";
    backend.Step(0.05f);
    // The second step covers a fifth of what is left: 0.2 + 0.8 x 0.2 = 0.36.
    EXPECT_NEAR(group.Alpha(), 0.36f, 1e-5f);
    backend.RunFrames(200, 0.05f);
    EXPECT_NEAR(group.Alpha(), 1.0f, 1e-4f);
    fade.SetAlpha(0.0f);
    int frames = 0;
    // Easing alone leaves 0.8 of the alpha after each frame, about 2.5e-10 after 99 frames, so
    // reaching exactly zero in under 100 needs a final snap. The limit of 500 keeps a fade that
    // never settles from hanging the test.
    while (group.Alpha() != 0.0f && frames < 500) {
        backend.Step(0.05f);
        ++frames;
    }
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_LT(frames, 100);
}

TEST(DisableImageOnZeroAlphaTest, ChecksOncePerSecond) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("img");
    Image& image = go.AddComponent<Image>();
    go.AddComponent<DisableImageOnZeroAlpha>();
    // An alpha of 0.0005 already counts as zero.
    image.SetColor(Color(1, 1, 1, 0.0005f));
    backend.Step(0.1f);  // first frame: checked at once
    EXPECT_FALSE(image.Enabled());
    image.SetColor(Color(1, 1, 1, 0.5f));
    // Eight frames make 0.8 s since the first check and the three below bring it to 1.1 s, so the
    // next check falls between them with room for rounding.
    backend.RunFrames(8, 0.1f);
    EXPECT_FALSE(image.Enabled()) << "not before a second has passed";
    backend.RunFrames(3, 0.1f);
    EXPECT_TRUE(image.Enabled());
}

TEST(PulsingSelectableHighlightTest, SelectionEnlargesTheObject) {
    HeadlessBackend backend;
    GameObject& es = GameObject::Create("es");
    EventSystem& events = es.AddComponent<EventSystem>();
    GameObject& a = GameObject::Create("a");
    a.AddComponent<PulsingSelectableHighlight>();
    GameObject& b = GameObject::Create("b");
    // No frame is stepped in this test, so the scale has to change within the selection call
    // itself.
    events.SetSelectedGameObject(&a);
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(1.5f, 1.5f, 1.0f));
    // Object b has no highlight of its own; a shrinks back because it lost the selection.
    events.SetSelectedGameObject(&b);
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
}

TEST(FaceCamButtonControllerTest, SessionHandlersShowTheCheckmark) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("facecam");
    Image& mark = go.AddComponent<Image>();
    // The second argument is null, so the calls made here must work without it.
    FaceCamButtonController& c = go.AddComponent<FaceCamButtonController>(&mark, nullptr);
    c.HandleFaceCamSessionStopped();
    EXPECT_FALSE(mark.Enabled());
    c.HandleFaceCamSessionStarted();
    EXPECT_TRUE(mark.Enabled());
    c.HandleFaceCamRecordingPermission(false);
    // Neither the refused permission nor the press changes the mark, which stays as the session
    // handler left it.
    c.FaceCamButtonPressed();
    EXPECT_TRUE(mark.Enabled());
}

// The widgets on the real controllers from content/animations.
class AnimatedWidgetsTest : public ::testing::Test {
protected:
    AnimatedWidgetsTest() {
        Screen::SetSize(1280, 720);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>().SetReferenceResolution({1920, 1080});
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }
    GameObject& Under(const std::string& name) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetParent(&canvas->GetTransform(), false);
        return go;
    }
    // Members are constructed before the constructor's body runs, so the backend is there when the
    // body creates its objects.
    HeadlessBackend backend;
    GameObject* canvas;
    LogCapture log;
};

TEST_F(AnimatedWidgetsTest, ShowHideDeactivatesAfterTheDelayUnlessShownAgain) {
    GameObject& go = Under("hint");
    ShowHideAnimationController& sh = MenuWidgets::BuildShowHide(go, true, 1.0f);
    CanvasGroup& group = *go.GetComponent<CanvasGroup>();
    EXPECT_FALSE(sh.Show());
    sh.SetShow(true);
    backend.RunFrames(30, 1.0f / 60);
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // The one-second delay starts here and outlasts the hide animation, so for a while the object
    // is transparent but still active.
    sh.SetShow(false);
    backend.RunFrames(30, 1.0f / 60);  // half a second
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "the hide animation is over";
    sh.SetShow(true);  // within the second: the deactivation is cancelled
    // 90 frames are 1.5 s, well past the moment when the cancelled deactivation would have come.
    backend.RunFrames(90, 1.0f / 60);
    EXPECT_TRUE(go.ActiveSelf());
    sh.SetShow(false);
    // 59 frames are 0.983 s and 62 are 1.033 s, which brackets the delay with a little slack for
    // rounding.
    backend.RunFrames(59, 1.0f / 60);
    EXPECT_TRUE(go.ActiveSelf());
    backend.RunFrames(3, 1.0f / 60);
    EXPECT_FALSE(go.ActiveSelf());
    sh.SetShow(true);
    // No frame runs after SetShow, so the active flag and the animator parameter must both be set
    // when it returns.
    EXPECT_TRUE(go.ActiveSelf()) << "showing activates the object again";
    EXPECT_TRUE(go.GetComponent<Animator>()->GetBool("Show"));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(AnimatedWidgetsTest, AlertTakesOneCommandAtATimeAndItsButtonDismissesIt) {
    GameObject& go = Under("alert");
    SimpleAlertController& alert = MenuWidgets::BuildSimpleAlert(go, "Hello");
    backend.Step(1.0f / 60);
    EXPECT_FALSE(go.ActiveSelf());
    alert.ShowAlert();
    alert.ShowAlert();  // ignored: already showing
    EXPECT_TRUE(go.ActiveSelf());
    backend.RunFrames(3, 1.0f / 60);
    alert.HideAlert();  // during the show animation: lost
    EXPECT_TRUE(go.GetComponent<Animator>()->GetBool("Show"));
    // Half a second is enough for the show animation to end, and that end clears the transition
    // and lets the next command through.
    backend.RunFrames(30, 1.0f / 60);
    EXPECT_FALSE(alert.InTransition()) << "the show animation reported its end";
    EXPECT_TRUE(go.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Shown"));

    // A tap on the OK button hides the alert; the hide animation's end deactivates it.
    Canvas::ForceUpdateCanvases();
    // The touch needs the button's place in screen pixels, so the layout is brought up to date
    // just before it is read.
    const Rect ok = go.GetTransform().Find("Panel/OkButton")->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    InputFeed::TouchDown(1, ok.Center());
    // Press and release fall in separate frames so that the event system sees both.
    backend.Step(1.0f / 60);
    InputFeed::TouchUp(1, ok.Center());
    backend.Step(1.0f / 60);
    EXPECT_TRUE(alert.InTransition());
    EXPECT_TRUE(go.ActiveSelf());
    backend.RunFrames(30, 1.0f / 60);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_FALSE(alert.InTransition());
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

}  // namespace
}  // namespace zorbin
