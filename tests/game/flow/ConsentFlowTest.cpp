/*
 * Drives the consent screen and the ad bridge on a headless backend, frame by frame, and checks
 * what the player would see and what reaches the Android activity. Presses go through the buttons'
 * own components, and results are read back from the active scene, the preference store and the
 * activity's recorded calls. The store and the current activity are process-wide, so the consent
 * tests start from a fresh store, and a test that sets an activity clears it before that object
 * dies.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/regional/AdManager.h"
#include "game/regional/AndroidActivity.h"
#include "game/regional/InitContorller.h"
#include "game/regional/PrivacyContorller.h"

namespace zorbin::test {
namespace {

// Frame length in seconds. Waits are turned into frame counts with it: 2.9 s gives 145 frames and
// a further 0.2 s gives 10, which brackets the three-second mark between 2.9 s and 3.1 s.
constexpr float kDt = 0.02f;

// Starts the game at its first scene, on Android (with our stand-in activity) or not.
struct Launch {
    // The order matters: FreshStore wipes the preferences, so consent is written after it, and
    // both consent and activity must be in place before the scene starts. The zero-length step
    // lets the scene load without using up any of its waiting time.
    explicit Launch(const std::string& tag, bool android = false, bool consented = false) {
        FreshStore(tag);
        if (consented) PreferenceStore::Shared().SetInt(PrivacyContorller::kPrivacyKey, 1);
        AndroidActivity::SetCurrent(android ? &activity : nullptr);
        RegisterGameScenes();
        SceneManager::LoadScene("Consent");
        backend.Step(0.0f);
    }
    // Runs before the members are destroyed, so the static pointer never outlives the activity it
    // points to.
    ~Launch() { AndroidActivity::SetCurrent(nullptr); }
    PrivacyContorller* Screen() const { return FindObjectOfType<PrivacyContorller>(); }
    // Declared before the backend and therefore destroyed after it.
    AndroidActivity activity;
    HeadlessBackend backend;
};

TEST(ConsentFlow, FreshDesktopInstallAsksAfterThreeSecondsThenAcceptingOpensTheIntro) {
    Launch run("consent-fresh");
    run.backend.RunFrames(static_cast<int>(2.9f / kDt), kDt);
    EXPECT_FALSE(run.Screen());
    run.backend.RunFrames(static_cast<int>(0.2f / kDt), kDt);
    PrivacyContorller* screen = run.Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Consent");
    // The nine paragraphs, from content, in child order.
    const auto& paragraphs = screen->content->GetTransform().Children();
    ASSERT_EQ(paragraphs.size(), 9u);
    for (Transform* p : paragraphs) EXPECT_GT(p->GetGameObject().GetComponent<Text>()->GetText().size(), 100u);
    // The first start asks: accept and refuse, no close button.
    auto group = [](GameObject* b) { return b->GetComponent<CanvasGroup>(); };
    EXPECT_FLOAT_EQ(group(screen->yesBtn)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(group(screen->noBtn)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(group(screen->continueBtn)->Alpha(), 0.0f);
    EXPECT_FALSE(group(screen->continueBtn)->BlocksRaycasts());
    // Hidden while laid out; visible 1.25 s after the screen appeared.
    EXPECT_FLOAT_EQ(screen->contengGroup->Alpha(), 0.0f);
    EXPECT_TRUE(screen->loadTips->ActiveSelf());
    // Counted from launch, this check falls at 4.3 s (145 + 10 + 60 frames) and the next at 4.4 s,
    // so the reveal must happen within those five frames.
    run.backend.RunFrames(static_cast<int>(1.2f / kDt), kDt);
    EXPECT_FLOAT_EQ(screen->contengGroup->Alpha(), 0.0f);
    run.backend.RunFrames(static_cast<int>(0.1f / kDt), kDt);
    EXPECT_FLOAT_EQ(screen->contengGroup->Alpha(), 1.0f);
    EXPECT_FALSE(screen->loadTips->ActiveSelf());

    screen->yesBtn->GetComponent<Button>()->Press();
    run.backend.Step(kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Intro");
    EXPECT_EQ(PreferenceStore::Shared().GetInt(PrivacyContorller::kPrivacyKey, 0), 1);
}

TEST(ConsentFlow, GivenConsentGoesOnAfterThreeSecondsWithoutTheScreen) {
    Launch run("consent-given", false, true);
    run.backend.RunFrames(static_cast<int>(2.9f / kDt), kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Consent");
    run.backend.RunFrames(static_cast<int>(0.2f / kDt), kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Intro");
    EXPECT_FALSE(run.Screen());
}

TEST(ConsentFlow, AndroidGoesStraightOnAndAsksForTheChannel) {
    Launch run("consent-android", true);
    run.backend.Step(kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Intro");
    ASSERT_EQ(run.activity.CountOf(AdManager::SetNativePlatform), 1);
    // Index 0 is the first call of any kind; the ASSERT above guarantees that it exists. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(run.activity.Calls()[0].args, (std::vector<std::string>{"ADManager", "GetNativePlatform", "null"}));
}

TEST(ConsentFlow, RefusingQuitsOnDesktopAndCallsExitGameOnAndroid) {
    {
        // The inner scope destroys this launch and its backend before the Android half builds its
        // own.
        Launch run("consent-refuse");
        run.backend.RunFrames(static_cast<int>(3.1f / kDt), kDt);
        ASSERT_TRUE(run.Screen());
        run.Screen()->noBtn->GetComponent<Button>()->Press();
        EXPECT_TRUE(run.backend.GetRuntime().QuitRequested());
        // The default of 0 means this holds whether the key is absent or stored as 0.
        EXPECT_EQ(PreferenceStore::Shared().GetInt(PrivacyContorller::kPrivacyKey, 0), 0);
    }
    AndroidActivity activity;
    AndroidActivity::SetCurrent(&activity);
    HeadlessBackend backend;
    AdManager::instance()->QuitGame();
    EXPECT_EQ(activity.CountOf(AdManager::ExitGame), 1);
    EXPECT_FALSE(backend.GetRuntime().QuitRequested());
    // Only EXPECT checks stand between setting and clearing the activity, so a failed check still
    // reaches this line. An ASSERT would return early and leave the pointer on a dead local.
    AndroidActivity::SetCurrent(nullptr);
}

TEST(ConsentFlow, ReadOnlyModeShowsOnlyContinueWhichClosesWithoutConsent) {
    FreshStore("consent-readonly");
    HeadlessBackend backend;
    // The prefab is registered by hand because this test loads no scene and instantiates the
    // screen by name.
    PrivacyContorller::RegisterPrefab();
    GameObject* go = Instantiate(PrivacyContorller::kPrefabName);
    ASSERT_TRUE(go);
    auto* screen = go->GetComponent<PrivacyContorller>();
    screen->ShowInit(true);
    backend.Step(kDt);
    auto group = [](GameObject* b) { return b->GetComponent<CanvasGroup>(); };
    EXPECT_FLOAT_EQ(group(screen->yesBtn)->Alpha(), 0.0f);
    EXPECT_FALSE(group(screen->noBtn)->Interactable());
    EXPECT_FALSE(group(screen->noBtn)->BlocksRaycasts());
    EXPECT_TRUE(group(screen->continueBtn)->Interactable());
    screen->continueBtn->GetComponent<Button>()->Press();
    backend.Step(kDt);
    EXPECT_FALSE(FindObjectOfType<PrivacyContorller>());
    // HasKey is stricter than reading with a default: even a stored 0 would fail here.
    EXPECT_FALSE(PreferenceStore::Shared().HasKey(PrivacyContorller::kPrivacyKey));
}

// The bridge on Android: channel messages, interstitials every 30 s of game time, rewards once.
TEST(AdBridge, AndroidPathRecordsCallsByName) {
    AndroidActivity activity;
    AndroidActivity::SetCurrent(&activity);
    HeadlessBackend backend;
    AdManager* ad = AdManager::instance();
    // A zero-length frame adds no game time, so the 61 s below are still counted from zero.
    backend.Step(0.0f);
    EXPECT_EQ(ad->platform, AdManager::Platform::Android);
    ad->GetNativePlatform("Huawei");
    EXPECT_EQ(ad->platformName, AdManager::PlatformName::HuaweiNative);
    // An unmatched name resets the value to NoneNative instead of keeping the earlier match.
    ad->GetNativePlatform("Nokia");
    EXPECT_EQ(ad->platformName, AdManager::PlatformName::NoneNative);
    // 610 frames of 0.1 s make 61 s, past the marks at 30 s and 60 s but short of 90 s, hence two
    // interstitials. The spare second absorbs rounding in the summed frame times.
    backend.RunFrames(static_cast<int>(61.0f / 0.1f), 0.1f);
    EXPECT_EQ(activity.CountOf(AdManager::ChaPing), 2);
    int rewards = 0;
    ad->ShowVideo([&] { ++rewards; }, nullptr);
    EXPECT_EQ(activity.CountOf(AdManager::GameVideo), 1);
    EXPECT_EQ(rewards, 0);
    // The test plays the activity's part here. The first callback pays the pending reward and the
    // second finds none left, so the count stays at 1.
    ad->VideoCallBack();
    ad->VideoCallBack();
    EXPECT_EQ(rewards, 1);
    ad->ShowPrivacy();
    ad->ShowMoreGame();
    ad->ShowZhuXiao();
    EXPECT_EQ(activity.CountOf(AdManager::Privacy) + activity.CountOf(AdManager::MoreGame) +
                  activity.CountOf(AdManager::ZhuXiao),
              3);
    AndroidActivity::SetCurrent(nullptr);
}

TEST(AdBridge, DesktopGrantsRewardsAtOnceAndCallsNothing) {
    AndroidActivity::SetCurrent(nullptr);
    HeadlessBackend backend;
    AdManager* ad = AdManager::instance();
    EXPECT_EQ(ad->platform, AdManager::Platform::Kestro);
    EXPECT_FALSE(ad->isADShow);
    int rewards = 0;
    ad->ShowVideo([&] { ++rewards; }, nullptr);
    // The reward arrives inside ShowVideo itself: no frame is run and no VideoCallBack is sent.
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace zorbin::test
