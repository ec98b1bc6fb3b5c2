/*
 * Drives the settings, credits, hint, rating and consent screens headlessly and checks what they
 * show, store and lead to. MenuRun registers the real scenes, opens one and offers key presses and
 * lookups by path, while tests also call a screen's controllers directly. Preferences live in a
 * shared store outside the runtime, so a test that prepares them does so before building its
 * MenuRun and passes fresh = false. Some screens also take static setup or callbacks, which have
 * to be in place before the scene opens and must not outlive the locals they capture.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "../flow/FlowFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/MainGameSceneLoader.h"
#include "game/data/GameServicesConfig.h"
#include "game/data/LocalSettings.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/regional/PrivacyContorller.h"
#include "game/services/GameCenterManager.h"
#include "game/ui/menus/BatterySaverToggleController.h"
#include "game/ui/menus/CreditsController.h"
#include "game/ui/menus/CreditsID.h"
#include "game/ui/menus/CreditsText.h"
#include "game/ui/menus/HintMenuSetup.h"
#include "game/ui/menus/RateOnTheAppStoreMenuManager.h"
#include "game/ui/menus/RateOnTheAppStoreMenuSetup.h"
#include "game/ui/menus/SettingsMenuManager.h"
#include "game/ui/menus/SoundVolumeSliderController.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 0.02f;
using GSM = GameScenesManager;

// The real scenes, one opened directly; a restart is a new runtime over the saved store.
class MenuRun {
public:
    // With fresh set, the store is emptied under a name made of the tag and the running test's
    // name, so tests and tagged cases do not share data. Without it the store is left as the
    // caller prepared it.
    explicit MenuRun(const std::string& scene, const std::string& tag = "", bool fresh = true) {
        const std::string name = tag + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (fresh) FreshStore("menus-" + name);
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        // The script is attached before the scene opens, so its frame count covers the first
        // frames as well.
        script.Attach(backend.GetRuntime());
        Open(scene);
    }
    // The destructor body runs before the members go, so the script lets go of a runtime that
    // still exists.
    ~MenuRun() { script.Detach(); }

    void Open(const std::string& scene) {
        SceneManager::LoadScene(scene);
        // A few frames let the scene load and its objects start before a test looks at them.
        backend.RunFrames(3, kDt);
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.5 s is 25 frames.
    void Run(float seconds) { backend.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    void Press(KeyCode key) {
        // The key is scheduled for the frame after the current one, and three frames are run so
        // that the press has been handled when this returns.
        script.KeyPress(script.Frame() + 1, key);
        backend.RunFrames(3, kDt);
    }
    template <typename T>
    T* Below(const char* path) {
        // The lookup relies on each screen's root object bearing the scene's name, and paths start
        // below it. A missing root, child or component gives null.
        GameObject* root = GameObject::Find(SceneManager::ActiveSceneName());
        Transform* t = root ? root->GetTransform().Find(path) : nullptr;
        return t ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
    std::string TextAt(const char* path) {
        auto* t = Below<Text>(path);
        // "(none)" keeps a missing text apart from an empty one, which matters where a test
        // expects "".
        return t ? t->GetText() : "(none)";
    }

    HeadlessBackend backend;
    InputScript script;
};

// Reads the current language's table, so expected texts follow the language in use when it is
// called.
const std::string& L(const char* key) { return LocalizationManager::LocalizedString(key); }

// The first run sits in its own scope so that its runtime is gone before the store is read again.
// Each setting is checked at once in LocalSettings, then once more through the controls of a
// second run.
TEST(SettingsMenu, EveryControlStoresItsSettingAndARestartReadsItBack) {
    {
        MenuRun run(GSM::kSettingsSceneName);
        run.Below<Toggle>("Body/Column/Music/Switch")->SetIsOn(false);
        run.Below<Slider>("Body/Column/Sound/Slider")->SetValue(0.5f);
        run.Below<Toggle>("Body/Column/BatterySaver/Switch")->SetIsOn(true);
        run.Below<Toggle>("Body/Column/FlipControls/Switch")->SetIsOn(true);
        run.Below<Slider>("Body/Column/Scope/Choice")->SetValue(1.0f);
        run.Below<Slider>("Body/Column/ColorPalette/Choice")->SetValue(2.0f);
        run.Below<Slider>("Body/Column/Language/Choice")->SetValue(1.0f);
        // Music has no separate on/off setting: switching it off is stored as volume 0.
        EXPECT_EQ(LocalSettings::MusicVolume(), 0.0f);
        EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.5f);
        EXPECT_EQ(LocalSettings::GraphicsQuality(), 1);
        EXPECT_TRUE(LocalSettings::FlipControls());
        EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
        EXPECT_EQ(LocalSettings::ColorPalette(), 2);
        EXPECT_EQ(LocalSettings::Language(), "EN");
        // The open screen keeps its language; the choice shows from the next screen on.
        EXPECT_EQ(run.TextAt("Title"), "设置");
        EXPECT_EQ(run.TextAt("Body/Column/BatterySaver/Label"), "省电模式 - 开");
        // Written out here because the second half reads the file, not this store's memory.
        ASSERT_TRUE(PreferenceStore::Shared().Save());
    }
    // Replaces the shared store with one over the same folder, so values that were only in memory
    // would be lost here.
    PreferenceStore::ResetShared(PreferenceStore::Shared().FilePath().parent_path());
    MenuRun run(GSM::kSettingsSceneName, "", false);
    EXPECT_FALSE(run.Below<Toggle>("Body/Column/Music/Switch")->IsOn());
    // The sound switch was not touched: it shows on because the stored volume of 0.5 is above
    // zero.
    EXPECT_TRUE(run.Below<Toggle>("Body/Column/Sound/Switch")->IsOn());
    EXPECT_FLOAT_EQ(run.Below<Slider>("Body/Column/Sound/Slider")->Value(), 0.5f);
    EXPECT_TRUE(run.Below<Toggle>("Body/Column/BatterySaver/Switch")->IsOn());
    EXPECT_TRUE(run.Below<Toggle>("Body/Column/FlipControls/Switch")->IsOn());
    EXPECT_EQ(run.Below<Slider>("Body/Column/Scope/Choice")->Value(), 1.0f);
    EXPECT_EQ(run.TextAt("Body/Column/Scope/Choice/Value"), "Everyone");
    EXPECT_EQ(run.Below<Slider>("Body/Column/ColorPalette/Choice")->Value(), 2.0f);
    EXPECT_EQ(run.Below<Slider>("Body/Column/Language/Choice")->Value(), 1.0f);
    // Choice 1 of the language slider was stored as "EN", and the title now comes from that table.
    EXPECT_EQ(run.TextAt("Title"), "SETTINGS");
    EXPECT_EQ(run.TextAt("Body/Column/BatterySaver/Label"), "Battery saver - On");
}

// Switching music or sound back on restores the default volume, not the slider's.
TEST(SettingsMenu, SwitchesFollowTheVolumeAndRestoreTheDefault) {
    FreshStore("menus-switches");
    // Both volumes are stored before the scene opens, because the switches take their first state
    // from them: 0.25 reads as on and 0 as off.
    LocalSettings::SetMusicVolume(0.25f);
    LocalSettings::SetSoundVolume(0.0f);
    MenuRun run(GSM::kSettingsSceneName, "", false);
    Toggle* music = run.Below<Toggle>("Body/Column/Music/Switch");
    Toggle* sound = run.Below<Toggle>("Body/Column/Sound/Switch");
    EXPECT_TRUE(music->IsOn());
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FLOAT_EQ(run.Below<Slider>("Body/Column/Music/Slider")->Value(), 0.25f);
    music->SetIsOn(false);
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.0f);
    music->SetIsOn(true);
    // The 0.25 from before is forgotten, as switching off overwrote it with 0.
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), LocalSettings::kDefaultMusicVolume);
    sound->SetIsOn(true);
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), LocalSettings::kDefaultSoundVolume);
}

// The keys: the music switch has the focus; Return flips it, Down and Right reach the sound
// slider, which Left lowers; Esc goes back to the main menu.
TEST(SettingsMenu, KeyboardTogglesMovesSlidersAndGoesBack) {
    MenuRun run(GSM::kSettingsSceneName);
    run.Press(KeyCode::Return);
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.0f);
    run.Press(KeyCode::Return);
    // Flipping the switch twice does not go through the old value: 0.4 is the default volume.
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.4f);
    run.Press(KeyCode::DownArrow);
    // Right moves the focus from the switch to the slider beside it. Left, pressed on the slider,
    // then changes its value instead of moving the focus back.
    run.Press(KeyCode::RightArrow);
    run.Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.9f);
    run.Press(KeyCode::Escape);
    // Leaving plays a transition, so the scene changes some frames after the key.
    run.Run(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kMainMenuSceneName);
}

TEST(SettingsMenu, DraggingTheSoundSliderClicksAtMostEveryThreeTenthsOfASecond) {
    MenuRun run(GSM::kSettingsSceneName);
    auto* slider = run.Below<SoundVolumeSliderController>("Body/Column/Sound");
    ASSERT_TRUE(slider);
    int clicks = 0;
    // A change of this time stands for a click, so the test needs no audio output.
    float last = slider->_lastSoundTime;
    for (int frame = 0; frame < 100; ++frame) {
        // The value differs in each of the first 60 frames, so without a limit there could be a
        // click per frame. The 40 quiet frames after them leave room for a last, delayed one.
        if (frame < 60) slider->SliderValueHasChanged(0.5f + 0.004f * frame);  // 1.2 s of dragging
        run.backend.Step(kDt);
        if (slider->_lastSoundTime != last) {
            // The first click has no earlier one to be measured against, only the field's starting
            // value.
            if (clicks > 0) {
                EXPECT_GT(slider->_lastSoundTime - last, 0.3f - 1e-4f);
            }
            ++clicks;
            last = slider->_lastSoundTime;
            EXPECT_LT(frame, 60 + 20) << "no click 0.4 s after the last change";
        }
    }
    // 1.6 s with clicks at least 0.3 s apart (frames of 0.02 s: 0.32 s).
    EXPECT_GE(clicks, 4);
    // Clicks 16 frames apart that end before frame 80 fit five times at most, for example at 0,
    // 16, 32, 48 and 64.
    EXPECT_LE(clicks, 5);
}

// No keeps everything; yes removes progress and achievements but keeps the device settings
// and the consent choice. The dialogue opens on its safe answer.
TEST(SettingsMenu, ResetDialogueAnswers) {
    FreshStore("menus-reset");
    PreferenceStore::Shared().SetInt(PrivacyContorller::kPrivacyKey, 1);
    LocalSettings::SetMusicVolume(0.3f);
    LocalSettings::SetLanguage("EN");
    MenuRun run(GSM::kSettingsSceneName, "", false);
    GameDataManager* data = GameDataManager::Instance();
    // A finished level is the marker for progress: each answer below is judged by whether it is
    // still finished.
    data->SetLevelDynamicDataForCurrentPlayer(0, 2, LevelDynamicData(true, 1.0f, true, true, false, 30.0f));
    auto* menu = FindObjectOfType<SettingsMenuManager>();
    ASSERT_TRUE(menu);

    menu->ResetProgressButtonPressed();
    // The dialogue needs frames to open and take the focus before a key can answer it.
    run.backend.RunFrames(2, kDt);
    EXPECT_TRUE(menu->ResetDialogueShown());
    run.Press(KeyCode::Return);  // "Cancel" has the focus
    EXPECT_FALSE(menu->ResetDialogueShown());
    EXPECT_TRUE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished());

    menu->ResetProgressButtonPressed();
    run.backend.RunFrames(2, kDt);
    run.Press(KeyCode::Escape);
    EXPECT_FALSE(menu->ResetDialogueShown()) << "Esc answers no";
    // The back key is used up by the dialogue and does not leave the settings as well.
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kSettingsSceneName);
    EXPECT_TRUE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished());

    menu->ResetProgressButtonPressed();
    run.backend.RunFrames(2, kDt);
    // Left moves from "Cancel" to the answer that confirms, so erasing takes a deliberate extra
    // step.
    run.Press(KeyCode::LeftArrow);
    run.Press(KeyCode::Return);
    EXPECT_FALSE(menu->ResetDialogueShown());
    EXPECT_FALSE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished());
    EXPECT_TRUE(GameCenterManager::Instance()->LastLoadedAchievements().empty());
    // Volume, language and consent share the store with the progress, so the reset has to remove
    // its own entries and not clear everything.
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.3f);
    EXPECT_EQ(LocalSettings::Language(), "EN");
    EXPECT_EQ(PreferenceStore::Shared().GetInt(PrivacyContorller::kPrivacyKey, 0), 1);
}

// Export, then import after the progress went: the record is back in memory too, so the next save
// keeps it. A damaged file changes nothing and says so.
TEST(SettingsMenu, ExportAndImportThroughTheDataFolder) {
    FreshStore("menus-transfer");
    PreferenceStore::Shared().SetInt(PrivacyContorller::kPrivacyKey, 1);
    MenuRun run(GSM::kSettingsSceneName, "", false);
    GameDataManager* data = GameDataManager::Instance();
    data->SetLevelDynamicDataForCurrentPlayer(0, 2, LevelDynamicData(true, 1.0f, true, true, false, 30.0f));
    auto* menu = FindObjectOfType<SettingsMenuManager>();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->_transferText.Get());
    const auto file = SettingsMenuManager::TransferFile();
    // The transfer file lies one folder below the one that holds the preferences.
    EXPECT_EQ(file.parent_path().parent_path(), PreferenceStore::Shared().FilePath().parent_path());

    menu->ExportButtonPressed();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(menu->_transferText->GetText(), L("SettingsExportDone"));

    // Clears the progress so that a finished level afterwards can only come from the file.
    SettingsMenuManager::ResetAllProgress();
    ASSERT_FALSE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished());
    menu->ImportButtonPressed();
    EXPECT_EQ(menu->_transferText->GetText(), L("SettingsImportDone"));
    EXPECT_TRUE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished());
    // Saving writes the progress held in memory and reloading reads it back. Had the import
    // changed the stored data alone, this save would overwrite it with the empty progress.
    data->Save();
    data->ReloadProgress();
    EXPECT_TRUE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished()) << "the next save kept the import";

    // An empty file, a well-formed one with a version the import refuses, and JSON that breaks
    // off.
    for (const char* junk : {"", "{\"format\":\"zorbin-progress\",\"version\":99}", "{\"format\":"}) {
        {
            // The inner scope closes the stream, so the bytes are on disk before the import reads
            // them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << junk;
        }
        // Starts from empty progress again, so a partly accepted file would show up as a finished
        // level.
        SettingsMenuManager::ResetAllProgress();
        menu->ImportButtonPressed();
        EXPECT_EQ(menu->_transferText->GetText(), L("SettingsImportFailed")) << junk;
        EXPECT_FALSE(data->LevelDynamicDataForCurrentPlayer(0, 2).IsFinished()) << junk;
    }
}

// Every screen of this set, built in either language, finds a text for each of its keys.
TEST(InfoScreens, EveryScreenFindsItsTextsInBothLanguages) {
    for (const char* language : {"ZH", "EN"}) {
        SCOPED_TRACE(language);
        FreshStore(std::string("menus-keys-") + language);
        // Set before the run because a screen keeps the language it was built with.
        LocalSettings::SetLanguage(language);
        // Capturing starts before the run, so warnings from opening the settings scene count too.
        LogCapture log;
        MenuRun run(GSM::kSettingsSceneName, "", false);
        for (const char* scene : {GSM::kCreditsSceneName, GSM::kHelpSceneName, GSM::kHintMenuSceneName,
                                  GSM::kRateOnTheAppStoreSceneName, GSM::kLevelSelectionSceneName, "Consent"})
            run.Open(scene);
        // Other warnings are let through: only a text key missing from the table fails here.
        for (const auto& w : log.Warnings()) EXPECT_EQ(w.find("unknown key"), std::string::npos) << w;
    }
}

TEST(InfoScreens, CreditsStartAtTheTopAndScrollTowardsTheEndAndBack) {
    MenuRun run(GSM::kCreditsSceneName);
    auto* credits = FindObjectOfType<CreditsController>();
    ASSERT_TRUE(credits);
    run.Run(0.1f);
    // Makes sure there is enough to scroll, as the checks below need distances of 20 units and
    // more.
    ASSERT_GT(credits->ScrollHeight(), 100.0f);
    // The position counts down: the full scroll height is the top of the credits and 0 their end,
    // so scrolling on means a negative velocity.
    EXPECT_NEAR(credits->Position(), credits->ScrollHeight(), 1.0f);
    run.Run(3.0f);
    const float after = credits->Position();
    EXPECT_LT(after, credits->ScrollHeight() - 20.0f);
    EXPECT_LE(credits->_velocity, 0.0f);
    EXPECT_GE(credits->_velocity, -credits->_maxVelocity);
    // A push back towards the start sends the automatic scroll there.
    PointerEventData touch;
    credits->OnPointerDown(touch);
    // The position was found at least 20 units below the top, so adding 10 is a real push back
    // that stays inside the range.
    FindObjectOfType<ScrollRect>()->SetNormalizedPosition({0.0f, (after + 10.0f) / credits->ScrollHeight()});
    credits->OnPointerUp(touch);
    EXPECT_EQ(credits->_targetYPos, credits->ScrollHeight());
    const float released = credits->_velocity;
    run.Run(1.0f);
    // The speed turns gradually: after the release it climbs from its old value towards the new
    // direction.
    EXPECT_GT(credits->_velocity, released);
    const std::string text = CreditsText::BuildCredits();
    // Searching backwards from index 0 can match only there, so this tests that the text begins
    // with the title.
    EXPECT_EQ(text.rfind(L("CreditsTitle") + "\n\n", 0), 0u);
    EXPECT_NE(text.find("<color=#000000><size=35>" + L("CreditsBetatesters") + "</size></color>\n"), std::string::npos);
    EXPECT_NE(text.find("Liu Fang\n...\n\n"), std::string::npos);
    run.Press(KeyCode::Escape);
    run.Run(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kSettingsSceneName);
}

TEST(InfoScreens, SupportIdentifierLineStaysEmptyUntilAnIdentifierIsKnownAndIsSetOnce) {
    int asked = 0;
    std::string answer;
    // The source is static and its lambda refers to this test's locals. It is installed before the
    // scene opens, so the first question already reaches it.
    CreditsID::SupportIdentifierSource() = [&] {
        ++asked;
        return answer;
    };
    MenuRun run(GSM::kCreditsSceneName);
    run.Run(0.2f);
    // An empty answer is not taken as final: the line asks again over the following frames.
    EXPECT_GT(asked, 3);
    EXPECT_EQ(run.TextAt("SupportID"), "");
    answer = "Z-1234";
    run.Run(0.1f);
    EXPECT_EQ(run.TextAt("SupportID"), L("CreditsSupportID") + "Z-1234");
    const int after = asked;
    answer = "other";
    run.Run(0.2f);
    // Once an identifier is shown the polling stops, so the changed answer is never fetched.
    EXPECT_EQ(asked, after);
    EXPECT_EQ(run.TextAt("SupportID"), L("CreditsSupportID") + "Z-1234");
    // Removed before asked and answer go out of scope, or a later credits screen would call into
    // dead variables.
    CreditsID::SupportIdentifierSource() = nullptr;
}

TEST(InfoScreens, CreditsShorterThanTheViewStayAtTheBottomEnd) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("View");
    go.AddComponent<Canvas>().SetReferenceResolution({720.0f, 720.0f});
    RectTransform::Of(go).SetSizeDelta({400.0f, 400.0f});
    auto& scroll = go.AddComponent<ScrollRect>();
    GameObject& content = GameObject::Create("Content");
    content.GetTransform().SetParent(&go.GetTransform(), false);
    // Content of 100 in a view of 400 would give a scroll height of -300; it is held at 0.
    RectTransform::Of(content).SetSizeDelta({400.0f, 100.0f});
    scroll.SetContent(&RectTransform::Of(content));
    auto& credits = go.AddComponent<CreditsController>();
    backend.RunFrames(30, kDt);
    EXPECT_EQ(credits.ScrollHeight(), 0.0f);
    // With a height of 0 the plain quotient would be 0 / 0, so the conversion has to answer 0
    // itself.
    EXPECT_EQ(credits.NormalizedYPosForPos(0.0f), 0.0f);
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
}

// A due hint shows once before the level, and its OK goes on to the level; the next start of
// the level goes straight in.
TEST(HintMenu, TheDueHintShowsOnceAndNeverAgain) {
    MenuRun run(GSM::kLevelSelectionSceneName);
    GameDataManager* data = GameDataManager::Instance();
    // An unfinished record for level 3 of world 0 is what makes the speed-up hint due.
    data->SetLevelDynamicDataForCurrentPlayer(0, 3, LevelDynamicData(false, 0.5f, true, false, false, 0.0f));
    const std::string level = data->LevelStaticData(0, 3).SceneName();
    MainGameSceneLoader::Instance()->LoadMainGameScene(0, 3, 0.1f);
    run.Run(0.5f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), GSM::kHintMenuSceneName);
    GameObject* speedUp = GameObject::Find("SpeedUpPickupsHint");
    ASSERT_TRUE(speedUp);
    EXPECT_TRUE(speedUp->ActiveSelf());
    // Just the due hint can be found; the other one is absent from the lookup.
    EXPECT_FALSE(GameObject::Find("LateColorSwitchHint"));
    run.Press(KeyCode::Return);
    run.Run(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), level);
    // The second start uses the same record, so the remembered showing is what makes the
    // difference.
    run.Open(GSM::kLevelSelectionSceneName);
    MainGameSceneLoader::Instance()->LoadMainGameScene(0, 3, 0.1f);
    run.Run(0.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), level);
}

TEST(HintMenu, NoHintShowsNeitherAndStillContinues) {
    // The setup is static and read by the scene, so it comes before the run; it names the hint and
    // the scene to go on to.
    HintMenuSetup::Setup(HintsManager::HintsEnum::None, GSM::kHelpSceneName);
    MenuRun run(GSM::kHintMenuSceneName);
    EXPECT_FALSE(GameObject::Find("SpeedUpPickupsHint"));
    EXPECT_FALSE(GameObject::Find("LateColorSwitchHint"));
    run.Press(KeyCode::Return);
    run.Run(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kHelpSceneName);
}

// Opening the request records it; rate and no thanks end the requests for good, ask later
// leaves them due again after a day.
TEST(RateOnTheAppStoreMenu, TheThreeAnswers) {
    struct Case {
        const char* name;
        // A pointer to the button's handler lets one loop body press a different button in each
        // case.
        void (RateOnTheAppStoreMenuManager::*answer)();
        bool neverAgain;
        bool opensStore;
    };
    const Case cases[] = {
        {"rate", &RateOnTheAppStoreMenuManager::RateButtonPressed, true, true},
        {"later", &RateOnTheAppStoreMenuManager::AskLaterButtonPressed, false, false},
        {"no thanks", &RateOnTheAppStoreMenuManager::NoThanksButtonPressed, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string opened;
        // Stands in for opening a browser and records the address. It refers to a local of this
        // round, so it is cleared at the end of the round.
        RateOnTheAppStoreMenuManager::UrlOpener() = [&opened](const std::string& url) { opened = url; };
        RateOnTheAppStoreMenuSetup::Setup(GSM::kHelpSceneName);
        // The case name is part of the store's name, so an answer that ends the requests cannot
        // affect the next case.
        MenuRun run(GSM::kRateOnTheAppStoreSceneName, c.name);
        // Not due, because opening the screen has just stored the time of this request.
        EXPECT_FALSE(RateOnTheAppStoreManager::ShouldShowRateRequest());
        EXPECT_GT(RateOnTheAppStoreManager::PreviousReviewRequestTimestamp(), 0.0f);
        (FindObjectOfType<RateOnTheAppStoreMenuManager>()->*c.answer)();
        run.Run(1.0f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kHelpSceneName);
        EXPECT_EQ(RateOnTheAppStoreManager::ShouldNotShowReviewRequestAnymore(), c.neverAgain);
        EXPECT_EQ(opened, c.opensStore ? GameServicesConfig::Shared().StoreReviewUrl() : std::string());
        // Moves the last request far into the past, so the waiting time no longer holds it back
        // and only a final answer can.
        RateOnTheAppStoreManager::SetPreviousReviewRequestTimestamp(1000.0f);
        EXPECT_EQ(RateOnTheAppStoreManager::ShouldShowRateRequest(), !c.neverAgain);
        RateOnTheAppStoreMenuManager::UrlOpener() = nullptr;
    }
}

// With the English table the consent screen's own texts and the policy are the English ones.
TEST(ConsentScreen, ShowsTheEnglishPolicyWithTheEnglishTable) {
    FreshStore("menus-consent-en");
    // Both the language and the store are prepared first, as the consent screen builds its texts
    // when it opens.
    LocalSettings::SetLanguage("EN");
    MenuRun run("Consent", "", false);
    run.Run(3.0f);
    GameObject* title = GameObject::Find("PrivacyTitle");
    GameObject* first = GameObject::Find("Paragraph1");
    ASSERT_TRUE(title && first);
    EXPECT_EQ(title->GetComponent<Text>()->GetText(), "Privacy Policy");
    // Only the beginning is compared, so the rest of the paragraph can be reworded without
    // touching this test.
    EXPECT_EQ(first->GetComponent<Text>()->GetText().rfind("Welcome to Zorbin", 0), 0u);
}

}  // namespace
}  // namespace zorbin::test
