/*
 * Follows the store channel from the platform's message to the buttons a menu shows, and from a
 * tap to its effect. The message goes by name to the bridge object; a FunctionBtn row reads the
 * channel as it starts, so the message has to come before the row. With a current AndroidActivity
 * a tap becomes a call on it; without one the privacy button opens a PrivacyContorller screen. The
 * later tests examine that screen's layout, scrolling, keyboard use and text. The current
 * activity, screen size and preference store are global, so the helpers set them up afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/regional/AdManager.h"
#include "game/regional/AndroidActivity.h"
#include "game/regional/FunctionBtn.h"
#include "game/regional/PrivacyContorller.h"
#include "game/regional/PrivacyScreenBuilder.h"
#include "tests/game/flow/FlowFixture.h"

namespace zorbin::test {
namespace {

// The length of an ordinary frame in seconds; 0.2 s is ten frames.
constexpr float kDt = 0.02f;

// A menu canvas with an event system, on Android (the recording activity stands in for the
// platform side) or on the desktop.
class Menu {
public:
    // A null current activity is what makes the code under test behave as on the desktop. By
    // default the screen equals the canvas reference, so one canvas unit is one pixel.
    Menu(const std::string& tag, bool android, glm::ivec2 screen = {1280, 720}, glm::vec2 reference = {1280, 720}) {
        FreshStore("regional-" + tag);
        Screen::SetSize(screen.x, screen.y);
        AndroidActivity::SetCurrent(android ? &activity : nullptr);
        canvasObject = &GameObject::Create("Menu");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvas->SetReferenceResolution(reference);
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }
    ~Menu() {
        // The activity is a member and dies right after this body, so the global pointer to it has
        // to be cleared first. The screen size is restored for whichever test runs next.
        AndroidActivity::SetCurrent(nullptr);
        Screen::SetSize(1280, 720);
    }
    // The platform side's answer, sent by name to the bridge's object as it would be.
    void Channel(const std::string& id) {
        // Called for its effect, not its result: the bridge object has to exist before it can be
        // found by name.
        AdManager::instance();
        GameObject* bridge = GameObject::Find(AdManager::ADManager);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(bridge);
        bridge->SendMessage("GetNativePlatform", id);
    }
    FunctionBtn& Row() {
        FunctionBtn& row = FunctionBtn::Build(*canvasObject);
        // A frame of no length lets the row start, and so read the channel, without moving any
        // animation on.
        backend.Step(0.0f);
        return row;
    }
    void Tap(GameObject& target) {
        // The position is taken once, before the press, so both touches hit the same point even if
        // the target moves or vanishes in between.
        const glm::vec2 at = RectTransform::Of(target).ScreenRect().Center();
        InputFeed::TouchDown(1, at);
        backend.Step(kDt);
        InputFeed::TouchUp(1, at);
        backend.Step(kDt);
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when 1.3 / 0.02
    // comes out just under 65.
    void RunFor(float seconds) { backend.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // Declared before the backend and therefore destroyed after it.
    AndroidActivity activity;
    HeadlessBackend backend;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// An empty handle counts as not shown. The whole hierarchy is asked, so a button under an inactive
// parent is not shown either.
bool Shown(const Handle<Button>& b) { return b.Get() && b->GetGameObject().ActiveInHierarchy(); }

// Shown means visible, interactable and hit by touches; hidden the opposite.
void ExpectButtonShown(GameObject* button, bool shown, const char* what) {
    ASSERT_TRUE(button) << what;
    const CanvasGroup* g = button->GetComponent<CanvasGroup>();
    // A hidden button here is still an active object, so all three settings matter: alpha alone
    // would leave an invisible button that still takes touches.
    EXPECT_FLOAT_EQ(g->Alpha(), shown ? 1.0f : 0.0f) << what;
    EXPECT_EQ(g->Interactable(), shown) << what;
    EXPECT_EQ(g->BlocksRaycasts(), shown) << what;
}

TEST(FunctionBtnRow, ShowsTheButtonsOfTheStoreChannel) {
    struct Case {
        bool android;
        const char* channel;  // null: no answer from the platform side
        bool moreGames, accountCancellation;
    };
    // The privacy button is expected in every case. One channel adds the more-games button and
    // another the account-cancellation button; no channel adds both, so a row has one or two
    // buttons.
    const Case cases[] = {
        {false, nullptr, false, false}, {true, nullptr, false, false},  {true, "None", false, false},
        {true, "Vivo", false, false},   {true, "Oppo", true, false},    {true, "Honor", false, false},
        {true, "Xiaomi", false, false}, {true, "Huawei", false, true},  {true, "Nokia", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.android ? "Android " : "desktop ") + (c.channel ? c.channel : "(no channel)"));
        // Each case gets its own store, activity and backend, so no channel leaks into the next
        // one.
        Menu menu("table", c.android);
        if (c.channel) menu.Channel(c.channel);
        FunctionBtn& row = menu.Row();
        EXPECT_TRUE(Shown(row.privacyBtn));
        EXPECT_EQ(Shown(row.moreGameBtn), c.moreGames);
        EXPECT_EQ(Shown(row.zhuXiaoBtn), c.accountCancellation);
        // The shown buttons sit side by side and the row is as wide as they are.
        const int count = 1 + (c.moreGames ? 1 : 0) + (c.accountCancellation ? 1 : 0);
        // Spacing lies only between buttons: one button is just its own width, two are twice that
        // plus one gap.
        const float width = count * FunctionBtn::kButtonSize.x + (count - 1) * FunctionBtn::kSpacing;
        EXPECT_FLOAT_EQ(RectTransform::Of(row.GetGameObject()).GetRect().width, width);
        // For a single button this picks a hidden one or an empty handle, which is why it is used
        // only when the count is two.
        Handle<Button> second = c.moreGames ? row.moreGameBtn : row.zhuXiaoBtn;
        if (count == 2) {
            EXPECT_GE(RectTransform::Of(second->GetGameObject()).ScreenRect().x,
                      RectTransform::Of(row.privacyBtn->GetGameObject()).ScreenRect().Max().x);
        }
    }
}

TEST(FunctionBtnRow, ReadsTheChannelOnceWhenItStarts) {
    Menu menu("once", true);
    menu.Channel("Oppo");
    FunctionBtn* row = &menu.Row();
    // This message arrives after the row has started. The row keeps its buttons even ten frames
    // later, and only the row built further down shows the new channel.
    menu.Channel("Huawei");
    menu.RunFor(0.2f);
    EXPECT_TRUE(Shown(row->moreGameBtn));
    EXPECT_FALSE(Shown(row->zhuXiaoBtn));
    Destroy(&row->GetGameObject());
    // The old row gets a frame to go before the next one is built.
    menu.backend.Step(kDt);
    row = &menu.Row();
    EXPECT_FALSE(Shown(row->moreGameBtn));
    EXPECT_TRUE(Shown(row->zhuXiaoBtn));
}

// On Android the buttons ask the platform side by method name; no screen of ours opens.
TEST(FunctionBtnRow, AndroidButtonsCallTheActivityByName) {
    {
        // The braces end this menu before the second one is made, since each owns a backend and
        // sets the global activity.
        Menu menu("android-oppo", true);
        menu.Channel("Oppo");
        FunctionBtn& row = menu.Row();
        LogCapture log;
        menu.Tap(row.privacyBtn->GetGameObject());
        menu.Tap(row.moreGameBtn->GetGameObject());
        // CountOf is asked by method name, so one tap on each of two buttons must give one call
        // under each name.
        EXPECT_EQ(menu.activity.CountOf(AdManager::Privacy), 1);
        EXPECT_EQ(menu.activity.CountOf(AdManager::MoreGame), 1);
        // The two log texts read "privacy policy" and "contact customer service or more
        // highlights".
        EXPECT_TRUE(log.Contains(LogLevel::Info, "隐私政策"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "联系客服或者更多精彩"));
        EXPECT_FALSE(FindObjectOfType<PrivacyContorller>());
    }
    Menu menu("android-huawei", true);
    menu.Channel("Huawei");
    FunctionBtn& row = menu.Row();
    menu.Tap(row.zhuXiaoBtn->GetGameObject());
    EXPECT_EQ(menu.activity.CountOf(AdManager::ZhuXiao), 1);
    // The second menu has its own activity, so the privacy tap above is not in this count.
    EXPECT_EQ(menu.activity.CountOf(AdManager::Privacy), 0);
}

// The channel message arrives while the intro runs; the menu made afterwards shows the
// Huawei row.
TEST(FunctionBtnRow, HuaweiMessageThenAMenuShowsPrivacyAndAccountCancellationOnly) {
    FreshStore("regional-huawei-menu");
    AndroidActivity activity;
    AndroidActivity::SetCurrent(&activity);
    HeadlessBackend backend;
    RegisterGameScenes();
    // The scene builds its row when it is loaded, which here comes after the channel message.
    SceneRegistry::Register("RegionalTestMenu", [](Scene&) {
        GameObject& menu = GameObject::Create("Menu");
        menu.AddComponent<Canvas>().SetReferenceResolution({1280.0f, 720.0f});
        FunctionBtn::Build(menu);
    });
    SceneManager::LoadScene("Consent");
    backend.Step(0.0f);
    backend.Step(kDt);
    // The consent scene has moved on to the intro within two frames and without any tap.
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Intro");
    // Nothing in this test calls AdManager::instance(), so the bridge object must already exist by
    // the time the intro runs.
    GameObject::Find(AdManager::ADManager)->SendMessage("GetNativePlatform", "Huawei");
    // The channel has to outlive the scene in which it was received, because the row that reads it
    // belongs to the next one.
    SceneManager::LoadScene("RegionalTestMenu");
    backend.Step(kDt);
    FunctionBtn* row = FindObjectOfType<FunctionBtn>();
    ASSERT_TRUE(row);
    EXPECT_TRUE(Shown(row->privacyBtn));
    EXPECT_FALSE(Shown(row->moreGameBtn));
    EXPECT_TRUE(Shown(row->zhuXiaoBtn));
    // The activity is a local of this test, so the global pointer to it is cleared before it goes.
    AndroidActivity::SetCurrent(nullptr);
}

// Off Android the privacy button opens our policy inside the row, read-only, over the whole
// screen, even in a menu of another reference resolution; closing leaves the consent alone.
// A full-height button across the middle of `parent` (clear of the row at the lower left).
Subscription MiddleButton(GameObject& parent, const char* name, int& clicks) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform& rt = RectTransform::Of(go);
    // Both anchors sit at x 0.5, so the width is the size delta's 800 units. Vertically they span
    // the parent, so a delta of 0 means its full height.
    rt.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rt.SetSizeDelta({800.0f, 0.0f});
    go.AddComponent<Image>();
    // The listener holds the counter by reference, so the counter must outlive the button's
    // clicks. The caller keeps the returned subscription for as long as it wants clicks counted.
    return go.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
}

TEST(FunctionBtnRow, DesktopPrivacyOpensTheReadOnlyPolicyOverTheWholeScreen) {
    // The screen is wider than 16:9 and the menu's reference differs from the privacy screen's
    // 1280 x 720, so a scale inherited from the menu would show up in the sizes below.
    Menu menu("desktop-privacy", false, {2400, 1080}, {1920, 1080});
    FunctionBtn& row = menu.Row();
    // Built after the row: a menu element and a HUD-like canvas, both under the screen's order.
    int behind = 0;
    const Subscription menuButton = MiddleButton(*menu.canvasObject, "LaterMenuButton", behind);
    GameObject& hud = GameObject::Create("LaterCanvas");
    hud.AddComponent<Canvas>().SetSortingOrder(10);
    const Subscription canvasButton = MiddleButton(hud, "LaterCanvasButton", behind);
    menu.Tap(row.privacyBtn->GetGameObject());
    PrivacyContorller* screen = FindObjectOfType<PrivacyContorller>();
    ASSERT_TRUE(screen);
    // The screen is a child of the row, yet it must not take on the row's small area; the
    // rectangle below has to cover all 2400 x 1080 pixels.
    EXPECT_EQ(screen->GetTransform().Parent(), &row.GetTransform());
    ExpectButtonShown(screen->continueBtn, true, "close");
    ExpectButtonShown(screen->yesBtn, false, "accept");
    ExpectButtonShown(screen->noBtn, false, "refuse");
    const Rect area = RectTransform::Of(screen->GetGameObject()).ScreenRect();
    EXPECT_NEAR(area.x, 0.0f, 0.5f);
    EXPECT_NEAR(area.y, 0.0f, 0.5f);
    EXPECT_NEAR(area.width, 2400.0f, 0.5f);
    EXPECT_NEAR(area.height, 1080.0f, 0.5f);
    // Its own proportions: the card is 1180 of its 1280 x 720 reference units wide.
    const float scale = 1080.0f / 720.0f;
    GameObject* card = GameObject::Find("PrivacyCard");
    ASSERT_TRUE(card);
    // The height sets the scale: 1080 / 720 = 1.5, against 2400 / 1280 = 1.875 for the width. The
    // card is thus 1180 x 1.5 = 1770 pixels wide.
    EXPECT_NEAR(RectTransform::Of(*card).ScreenRect().width, 1180.0f * scale, 1.0f);

    // The screen takes the touches over the row: a second tap opens nothing more.
    menu.Tap(row.privacyBtn->GetGameObject());
    std::vector<PrivacyContorller*> screens;
    FindObjectsOfType(screens);
    // The screens are counted because finding a single one would not reveal a second on top of it.
    EXPECT_EQ(screens.size(), 1u);
    // 65 frames, enough for the text to have faded in completely.
    menu.RunFor(1.3f);
    EXPECT_FLOAT_EQ(screen->contengGroup->Alpha(), 1.0f);
    // This tap destroys the screen, so the pointer must not be used after it.
    menu.Tap(*screen->continueBtn);
    EXPECT_FALSE(FindObjectOfType<PrivacyContorller>());
    // Both middle buttons share this counter; zero means that neither the later menu element nor
    // the canvas of order 10 received a touch through the screen.
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(row.GetGameObject().ActiveInHierarchy());
    // Checks that the key is absent, not merely 0: reading the policy must store no answer at all.
    EXPECT_FALSE(PreferenceStore::Shared().HasKey(PrivacyContorller::kPrivacyKey));
}

// The consent screen on its own, as the first start shows it.
class ConsentLayout : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        FreshStore("regional-layout");
        Screen::SetSize(GetParam().x, GetParam().y);
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        // The prefab is instantiated by name, so it has to be registered first.
        PrivacyContorller::RegisterPrefab();
        GameObject* go = Instantiate(PrivacyContorller::kPrefabName);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // these pointers without checking them again.
        ASSERT_TRUE(go);
        screen = go->GetComponent<PrivacyContorller>();
        // Pixels per canvas unit: 1 on the 1280 x 720 screen and 1.5 on 2400 x 1080. The tests
        // divide by it to turn finger movement into canvas units.
        scale = go->GetComponent<Canvas>()->ScaleFactor();
        scroll = GameObject::Find("PrivacyScroll")->GetComponent<ScrollRect>();
        // Runs past the fade-in, so each test starts with the text shown and the keyboard focus
        // set.
        backend.RunFrames(static_cast<int>(1.3f / kDt), kDt);
    }
    void TearDown() override { Screen::SetSize(1280, 720); }
    std::vector<RectTransform*> Paragraphs() const {
        std::vector<RectTransform*> out;
        for (Transform* t : screen->content->GetTransform().Children())
            out.push_back(&RectTransform::Of(t->GetGameObject()));
        return out;
    }
    // Measured in canvas units, not pixels; it grows as the text moves up.
    float ContentY() const { return RectTransform::Of(*screen->content).AnchoredPosition().y; }

    HeadlessBackend backend;
    PrivacyContorller* screen = nullptr;
    ScrollRect* scroll = nullptr;
    float scale = 1.0f;
};

TEST_P(ConsentLayout, EveryParagraphIsAsTallAsItsTextAndTheColumnScrolls) {
    const auto paragraphs = Paragraphs();
    ASSERT_EQ(paragraphs.size(), 9u);
    // Infinity lets the first paragraph pass. Since y points up, Max().y is a paragraph's top and
    // y its bottom, and each top must not lie above the bottom of the one before.
    float previousBottom = INFINITY;
    for (RectTransform* p : paragraphs) {
        Text* t = p->GetGameObject().GetComponent<Text>();
        SCOPED_TRACE(p->GetGameObject().Name());
        // The text is measured at the canvas scale, but the result is in canvas units and so
        // compares directly with the rectangle's height.
        const float needed = t->PreferredHeight(scale);
        EXPECT_GT(needed, 2.0f * PrivacyScreenBuilder::kParagraphFontSize) << "several lines";
        EXPECT_LE(needed, p->GetRect().height + 0.5f) << "no line is cut off";
        const Rect r = p->ScreenRect();
        EXPECT_LE(r.Max().y, previousBottom + 0.5f) << "stacked without overlap";
        previousBottom = r.y;
    }
    const Rect view = scroll->ViewBounds();
    EXPECT_GT(scroll->ContentBounds().height, 5.0f * view.height);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f) << "starts at the top";

    // A finger drags the text up by 300 pixels.
    const glm::vec2 centre = RectTransform::Of(scroll->GetGameObject()).ScreenRect().Center();
    // With inertia the text would glide on after the release and the distance could not be checked
    // exactly.
    scroll->inertia = false;
    InputFeed::TouchDown(1, centre);
    backend.Step(kDt);
    // Six moves of 50 pixels, one per frame, so that it is handled as a drag and not as a single
    // jump.
    for (int i = 1; i <= 6; ++i) {
        InputFeed::TouchMove(1, centre + glm::vec2(0.0f, 50.0f * static_cast<float>(i)));
        backend.Step(kDt);
    }
    InputFeed::TouchUp(1, centre + glm::vec2(0.0f, 300.0f));
    backend.Step(kDt);
    // 300 pixels are 300 units at scale 1 and 200 units at scale 1.5.
    EXPECT_NEAR(ContentY(), 300.0f / scale, 1.0f);

    // Three wheel notches down move on by three steps.
    const float before = ContentY();
    // The pointer is put over the text first, as the wheel acts on what lies beneath it.
    InputFeed::MouseMove(centre);
    InputFeed::MouseScroll({0.0f, -3.0f});
    backend.Step(kDt);
    // Unlike the drag, a wheel step is in canvas units, so the scale plays no part.
    EXPECT_NEAR(ContentY(), before + 3.0f * PrivacyScreenBuilder::kWheelStep, 0.01f);

    // At the end the last paragraph stands whole in the view, and the bar's thumb at the bottom.
    scroll->SetVerticalNormalizedPosition(0.0f);
    backend.Step(kDt);
    const Rect viewOnScreen = RectTransform::Of(scroll->GetGameObject()).ScreenRect();
    const Rect last = paragraphs.back()->ScreenRect();
    EXPECT_GE(last.y, viewOnScreen.y - 0.5f);
    EXPECT_LE(last.Max().y, viewOnScreen.Max().y + 0.5f);
    EXPECT_NEAR(RectTransform::Of(*GameObject::Find("Thumb")).AnchorMin().y, 0.0f, 1e-3f);
}

TEST_P(ConsentLayout, FirstStartShowsAcceptAndRefuseAndReadOnlyOnlyClose) {
    ExpectButtonShown(screen->yesBtn, true, "accept");
    ExpectButtonShown(screen->noBtn, true, "refuse");
    ExpectButtonShown(screen->continueBtn, false, "close");
    // The same screen is switched to read-only in place, so the buttons must change over without
    // being built again.
    screen->ShowInit(true);
    backend.Step(kDt);
    ExpectButtonShown(screen->yesBtn, false, "accept");
    ExpectButtonShown(screen->noBtn, false, "refuse");
    ExpectButtonShown(screen->continueBtn, true, "close");
    // The buttons stay inside the screen, below the text.
    const Rect close = RectTransform::Of(*screen->continueBtn).ScreenRect();
    EXPECT_GE(close.y, 0.0f);
    // The close button's top edge may at most touch the lower edge of the text area.
    EXPECT_LE(close.Max().y, RectTransform::Of(scroll->GetGameObject()).ScreenRect().y);
}

// Keyboard: the accept button has the focus once the text shows, Tab walks the buttons in
// reading order, Enter presses the focused one.
TEST_P(ConsentLayout, KeyboardChoosesWithTabAndEnter) {
    EventSystem* events = EventSystem::Current();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->CurrentSelectedGameObject(), screen->yesBtn);
    // Shift goes down before the key and comes up after it, so it is held in the frame that
    // handles the key. Press and release get a frame each.
    auto press = [&](KeyCode key, bool shift = false) {
        if (shift) InputFeed::Key(KeyCode::LeftShift, true);
        InputFeed::Key(key, true);
        backend.Step(kDt);
        InputFeed::Key(key, false);
        if (shift) InputFeed::Key(KeyCode::LeftShift, false);
        backend.Step(kDt);
    };
    press(KeyCode::Tab);
    // Accept is the last button of the row, so one Tab wraps to refuse at its start, and Shift+Tab
    // from there wraps back.
    EXPECT_EQ(events->CurrentSelectedGameObject(), screen->noBtn) << "wraps round to the row's first";
    press(KeyCode::Tab, true);
    EXPECT_EQ(events->CurrentSelectedGameObject(), screen->yesBtn);
    // Moving the focus alone must not store an answer.
    EXPECT_FALSE(PreferenceStore::Shared().HasKey(PrivacyContorller::kPrivacyKey));
    press(KeyCode::Return);
    // The fallback is 0, so a missing key fails here just as a wrong value would.
    EXPECT_EQ(PreferenceStore::Shared().GetInt(PrivacyContorller::kPrivacyKey, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsentLayout, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so an x
                             // joins the two numbers, as in 1280x720.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The policy content: nine paragraphs of about 6,400 characters, from under 200 to about 1,000.
TEST(PrivacyPolicyText, NineParagraphsOfAboutSixThousandFourHundredCharacters) {
    FreshStore("regional-text");
    HeadlessBackend backend;
    PrivacyContorller::RegisterPrefab();
    GameObject* go = Instantiate(PrivacyContorller::kPrefabName);
    ASSERT_TRUE(go);
    auto* screen = go->GetComponent<PrivacyContorller>();
    const std::string* paragraphs[] = {&screen->str1, &screen->str2, &screen->str3, &screen->str4, &screen->str5,
                                       &screen->str6, &screen->str7, &screen->str8, &screen->str9};
    // The shortest starts at the largest possible value, so the first paragraph always replaces
    // it.
    size_t total = 0, shortest = SIZE_MAX, longest = 0;
    for (const std::string* p : paragraphs) {
        size_t n = 0;
        // Next moves i on by a whole character, so n counts characters and not bytes. 0xFFFD is
        // the replacement character, which would mean malformed UTF-8 in the text.
        for (size_t i = 0; i < p->size(); ++n) EXPECT_NE(Utf8::Next(*p, i), 0xFFFDu);
        total += n;
        shortest = std::min(shortest, n);
        longest = std::max(longest, n);
    }
    // The tolerances allow small edits of the policy: 6200 to 6600 characters in all, and 900 to
    // 1100 for the longest paragraph.
    EXPECT_NEAR(static_cast<double>(total), 6400.0, 200.0);
    EXPECT_LT(shortest, 200u);
    EXPECT_NEAR(static_cast<double>(longest), 1000.0, 100.0);
    // A frame of no length passes before the paragraph objects are read.
    backend.Step(0.0f);
    const auto& children = screen->content->GetTransform().Children();
    ASSERT_EQ(children.size(), 9u);
    // Index 8 is the ninth child, so the last string also has to stand last in the column.
    EXPECT_EQ(children[8]->GetGameObject().GetComponent<Text>()->GetText(), screen->str9);
}

}  // namespace
}  // namespace zorbin::test
