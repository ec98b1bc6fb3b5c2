#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../flow/FlowFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/IntroController.h"
#include "game/data/AchievementsManager.h"
#include "game/regional/PrivacyContorller.h"
#include "game/services/GameCenterManager.h"
#include "game/services/TarloNewsClient.h"
#include "game/ui/menus/AchievementsList.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/MainMenuManager.h"
#include "game/ui/menus/SimpleAlertController.h"
#include "game/ui/menus/WorldLock.h"
#include "game/ui/menus/WorldPanel.h"
#include "game/ui/menus/WorldSelectionManager.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A player who has accepted the consent and started the game before, with the real scenes;
// every scene load is recorded by name.
struct MenuRun {
    explicit MenuRun(const std::string& tag) {
        FreshStore("menu-" + tag);
        PreferenceStore::Shared().SetInt(PrivacyContorller::kPrivacyKey, 1);
        PreferenceStore::Shared().SetInt(IntroController::kFirstStartKey, 1);
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        loaded = backend.GetRuntime().SceneLoadedEvent.Add(
            [this](Scene& scene, LoadSceneMode) { loads.push_back(scene.Name()); });
        script.Attach(backend.GetRuntime());
    }
    ~MenuRun() { script.Detach(); }

    GameDataManager& Data() { return *GameDataManager::Instance(); }
    void Finish(int world, int level) {
        Data().SetLevelDynamicDataForCurrentPlayer(world, level, LevelDynamicData(true, 1, false, false, false, 30));
    }
    void Open(const std::string& scene) {
        SceneManager::LoadScene(scene);
        backend.Step(0.0f);
    }
    void RunFor(float seconds) { backend.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    // Presses Return in the next frame.
    void Enter() {
        script.KeyPress(script.Frame(), KeyCode::Return);
        backend.Step(kDt);
    }
    std::string Active() const { return SceneManager::ActiveSceneName(); }
    WorldSelectionManager* Worlds() const { return FindObjectOfType<WorldSelectionManager>(); }
    WorldPanel* Panel(int w) const { return Worlds()->_worldPanels[static_cast<size_t>(w)].Get(); }
    // The scene's own event system, enabled or not.
    EventSystem* Events() const {
        if (WorldSelectionManager* worlds = Worlds()) return worlds->_eventSystem.Get();
        return EventSystem::Current();
    }
    GameObject* Focus() const {
        EventSystem* events = Events();
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }
    std::string FocusName() const { return Focus() ? Focus()->Name() : std::string("(nothing)"); }

    HeadlessBackend backend;
    InputScript script;
    std::vector<std::string> loads;
    Subscription loaded;
};

// From launch to the level selection with nothing but Enter, a press every half second.
TEST(MenuFlow, EnterAloneWalksFromLaunchToTheLevelSelection) {
    MenuRun run("enter");
    for (int i = 0; i < 40; ++i) run.script.KeyPress(i * 30, KeyCode::Return);
    SceneManager::LoadScene(0);
    run.backend.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 1200, kDt);
    const std::vector<std::string> path = {"Consent", "Intro", "MainMenu", "WorldSelection", "LevelSelection"};
    EXPECT_EQ(run.loads, path);
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 0);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 0);
    EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::MoveUp);
}

// A level left from its pause menu leaves the game's time frozen; the menus run on real time.
TEST(MenuFlow, MenusWorkWhileTheGameTimeIsFrozen) {
    MenuRun run("frozen");
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 12; ++i) run.script.KeyPress(30 + i * 30, KeyCode::Return);
    run.Open(GameScenesManager::kMainMenuSceneName);
    run.backend.RunUntil([&] { return run.Active() == GameScenesManager::kLevelSelectionSceneName; }, 600, kDt);
    Time::SetTimeScale(1.0f);
    const std::vector<std::string> path = {"MainMenu", "WorldSelection", "LevelSelection"};
    EXPECT_EQ(run.loads, path);
}

// Touches (the desktop mouse is one) on a portrait phone: start, a locked world (nothing), the
// first world.
TEST(MenuFlow, TapsWalkTheMenusOnAPortraitScreen) {
    MenuRun run("taps");
    Screen::SetSize(720, 1280);
    const auto tap = [&](const GameObject& target) {
        Canvas::ForceUpdateCanvases();
        const Rect r = RectTransform::Of(const_cast<GameObject&>(target)).ScreenRect();
        run.script.Tap(run.script.Frame(), {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        run.RunFor(0.6f);
    };
    run.Open(GameScenesManager::kMainMenuSceneName);
    run.RunFor(0.6f);
    tap(*run.Focus());
    ASSERT_EQ(run.Active(), GameScenesManager::kWorldSelectionSceneName);
    run.RunFor(0.4f);
    tap(run.Panel(1)->GetGameObject());
    EXPECT_EQ(run.Active(), GameScenesManager::kWorldSelectionSceneName);
    tap(run.Panel(0)->GetGameObject());
    EXPECT_EQ(run.Active(), GameScenesManager::kLevelSelectionSceneName);
    Screen::SetSize(1280, 720);
}

TEST(MenuFlow, MainMenuFocusesStartAsksForNewsOnceAndQuitsOnBack) {
    MenuRun run("main");
    run.Open(GameScenesManager::kMainMenuSceneName);
    run.backend.Step(kDt);
    ASSERT_TRUE(run.Focus());
    EXPECT_EQ(run.FocusName(), "StartButton");
    EXPECT_EQ(TarloNewsClient::PushCampaignRequests(), 0);
    run.RunFor(1.1f);
    EXPECT_EQ(TarloNewsClient::PushCampaignRequests(), 1);
    run.RunFor(2.0f);
    EXPECT_EQ(TarloNewsClient::PushCampaignRequests(), 1);

    // The achievements view takes the back key first; then the back key quits.
    FindObjectOfType<MainMenuManager>()->GameCenterButtonPressed();
    run.backend.Step(kDt);
    auto* list = FindObjectOfType<AchievementsList>();
    ASSERT_TRUE(list && list->IsShown());
    EXPECT_EQ(run.FocusName(), "CloseButton");
    run.script.KeyPress(run.script.Frame(), KeyCode::Escape);
    run.RunFor(0.1f);
    EXPECT_FALSE(list->IsShown());
    EXPECT_FALSE(run.backend.GetRuntime().QuitRequested());
    EXPECT_EQ(run.FocusName(), "StartButton");  // back where it was
    run.script.KeyPress(run.script.Frame(), KeyCode::Escape);
    run.RunFor(0.1f);
    EXPECT_TRUE(run.backend.GetRuntime().QuitRequested());
}

TEST(MenuFlow, SignInMessagesToTheMainMenuSwitchTheAchievementsButton) {
    MenuRun run("signin");
    run.Open(GameScenesManager::kMainMenuSceneName);
    run.backend.Step(kDt);
    GameObject* menu = GameObject::Find("MainMenu");
    ASSERT_TRUE(menu);
    Button* achievements = FindObjectOfType<MainMenuManager>()->_gameCenterButton.Get();
    EXPECT_TRUE(achievements->Interactable());
    menu->SendMessage("DeactivateGamecenterButton");
    EXPECT_FALSE(achievements->Interactable());
    menu->SendMessage("ActivateGamecenterButton");
    EXPECT_TRUE(achievements->Interactable());
}

TEST(MenuFlow, AchievementsViewShowsTheStatesTheServiceReported) {
    MenuRun run("achievements");
    run.Open(GameScenesManager::kMainMenuSceneName);
    run.backend.Step(kDt);
    const std::string finished = AchievementsManager::AchievementID(AchievementsManager::kFinishTheWorld0AchievementID);
    const std::string half = AchievementsManager::AchievementID(AchievementsManager::kFinishHalfOfWorld0AchievementID);
    ASSERT_FALSE(finished.empty());
    FindObjectOfType<MainMenuManager>()->GameCenterButtonPressed();
    run.backend.Step(kDt);
    auto* list = FindObjectOfType<AchievementsList>();
    ASSERT_TRUE(list);
    // Rows 0 and 1 are "half of world I" and "world I"; a report arriving while open shows at once.
    EXPECT_EQ(list->StateText(1)->GetText(), "Not yet");
    GameCenterManager::Instance()->LoadAchievementsHandler(R"([{"identifier":")" + finished +
                                                           R"(","percentComplete":100},{"identifier":")" + half +
                                                           R"(","percentComplete":42.5}])");
    EXPECT_EQ(list->StateText(1)->GetText(), "Done");
    EXPECT_EQ(list->StateText(0)->GetText(), "42%");
    EXPECT_EQ(list->StateText(2)->GetText(), "Not yet");
}

TEST(MenuFlow, StartAndSettingsLeaveWithTheOutroAndIgnoreInputMeanwhile) {
    MenuRun run("leave");
    run.Open(GameScenesManager::kMainMenuSceneName);
    run.RunFor(0.5f);
    auto* menu = FindObjectOfType<MainMenuManager>();
    menu->SettingsButtonPressed();
    // A second button in the same transition changes nothing.
    menu->StartButtonPressed();
    run.RunFor(0.3f);
    EXPECT_EQ(run.Active(), GameScenesManager::kMainMenuSceneName);
    run.RunFor(0.2f);
    EXPECT_EQ(run.Active(), GameScenesManager::kSettingsSceneName);
    EXPECT_EQ(run.loads.back(), GameScenesManager::kSettingsSceneName);
}

TEST(MenuFlow, FirstVisitLocksEveryWorldButTheFirstAndALockedWorldIgnoresPresses) {
    MenuRun run("locked");
    run.Open(GameScenesManager::kWorldSelectionSceneName);
    ASSERT_GE(run.Data().NumberOfWorlds(), 2);
    EXPECT_FALSE(run.Panel(0)->IsLocked());
    for (int w = 1; w < run.Data().NumberOfWorlds(); ++w) EXPECT_TRUE(run.Panel(w)->IsLocked()) << w;
    run.RunFor(0.5f);
    EXPECT_TRUE(run.Events()->Enabled());
    EXPECT_EQ(run.Focus(), &run.Panel(0)->GetGameObject());
    run.Worlds()->WorldButtonPressed(1);
    run.RunFor(0.6f);
    EXPECT_EQ(run.Active(), GameScenesManager::kWorldSelectionSceneName);
    // Back goes to the main menu.
    run.script.KeyPress(run.script.Frame(), KeyCode::Escape);
    run.RunFor(0.6f);
    EXPECT_EQ(run.Active(), GameScenesManager::kMainMenuSceneName);
}

// The last level of world I finished: world II's lock plays away once, with input off until
// it has, then world II has the focus and Enter opens it; the next visit shows it open.
TEST(MenuFlow, FinishingAWorldUnlocksTheNextOnceWithItsAnimation) {
    MenuRun run("unlock");
    run.Finish(0, run.Data().WorldStaticData(0).NumberOfLevels() - 1);
    run.Open(GameScenesManager::kWorldSelectionSceneName);
    ASSERT_TRUE(run.Panel(1)->IsLocked());
    WorldLock* lock = run.Panel(1)->CurrentLock();
    ASSERT_TRUE(lock);
    run.RunFor(0.5f);
    EXPECT_FALSE(run.Panel(1)->IsLocked());
    EXPECT_TRUE(run.Data().WorldDynamicDataForCurrenctPlayer(1).UnlockWasShown());
    EXPECT_FALSE(run.Events()->Enabled());
    run.Enter();  // ignored while the lock animates
    run.RunFor(1.0f);
    EXPECT_EQ(run.Active(), GameScenesManager::kWorldSelectionSceneName);
    EXPECT_TRUE(run.Events()->Enabled());
    EXPECT_FALSE(FindObjectOfType<WorldLock>());
    EXPECT_EQ(run.Focus(), &run.Panel(1)->GetGameObject());
    run.Enter();
    run.RunFor(0.6f);
    EXPECT_EQ(run.Active(), GameScenesManager::kLevelSelectionSceneName);
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 1);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 0);

    run.Open(GameScenesManager::kWorldSelectionSceneName);
    EXPECT_FALSE(run.Panel(1)->IsLocked());
    EXPECT_FALSE(FindObjectOfType<WorldLock>());
    run.RunFor(0.4f);
    EXPECT_TRUE(run.Events()->Enabled());
}

// The zorbin counter's alert takes the focus and the back key while it is up; then the focus
// returns to the counter and the back key leaves the screen again.
TEST(MenuFlow, ZorbinsAlertTakesTheFocusAndTheBackKey) {
    MenuRun run("alert");
    run.Open(GameScenesManager::kWorldSelectionSceneName);
    run.RunFor(0.5f);
    run.Worlds()->_zorbinCountController.Get()->ButtonPressed();
    run.RunFor(0.5f);
    SimpleAlertController* alert = run.Worlds()->_zorbinsCountAlert.Get();
    ASSERT_TRUE(alert->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(run.FocusName(), "OkButton");
    run.script.KeyPress(run.script.Frame(), KeyCode::Escape);
    run.RunFor(1.0f);
    EXPECT_FALSE(alert->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(run.Active(), GameScenesManager::kWorldSelectionSceneName);
    EXPECT_EQ(run.FocusName(), "ZorbinCount");
    // Enter on the counter opens it again, Enter on its button closes it.
    run.Enter();
    run.RunFor(0.5f);
    EXPECT_TRUE(alert->GetGameObject().ActiveInHierarchy());
    run.Enter();
    run.RunFor(1.0f);
    EXPECT_FALSE(alert->GetGameObject().ActiveInHierarchy());
    run.script.KeyPress(run.script.Frame(), KeyCode::Escape);
    run.RunFor(0.6f);
    EXPECT_EQ(run.Active(), GameScenesManager::kMainMenuSceneName);
}

TEST(MenuFlow, AWorldAlreadyPlayedOpensWithoutAnimation) {
    MenuRun run("played");
    run.Finish(1, 0);  // from another device, say; world I's last level is not finished
    run.Open(GameScenesManager::kWorldSelectionSceneName);
    EXPECT_FALSE(run.Panel(1)->IsLocked());
    EXPECT_FALSE(FindObjectOfType<WorldLock>());
    EXPECT_TRUE(run.Data().WorldDynamicDataForCurrenctPlayer(1).UnlockWasShown());
}

// The level selection opens at the last played level of the last played world, else at
// level 0; numbers beyond the authored data are clamped and logged.
TEST(MenuFlow, WorldSelectionHandsTheLastPlayedLevelOnClampingWhatIsNotAuthored) {
    struct Case {
        int lastWorld, lastLevel, open;
        int expectWorld, expectLevel;
        bool warns;
    };
    const Case cases[] = {
        {0, 4, 0, 0, 4, false},
        {1, 4, 0, 0, 0, false},
        {0, 40, 0, 0, -1, true},  // -1: the world's last level
        {7, 40, 0, 0, 0, true},   // a world nobody authored: the focus stays on an open world
        {0, -3, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        MenuRun run("last-" + std::to_string(c.lastWorld) + "-" + std::to_string(c.lastLevel));
        run.Data().SetLastPlayedLevelForCurrentPlayer(c.lastWorld, c.lastLevel);
        LogCapture log;
        run.Open(GameScenesManager::kWorldSelectionSceneName);
        run.RunFor(0.5f);
        EXPECT_EQ(run.Focus(), &run.Panel(0)->GetGameObject());
        run.Enter();
        run.RunFor(0.6f);
        const int last = run.Data().WorldStaticData(0).NumberOfLevels() - 1;
        EXPECT_EQ(run.Active(), GameScenesManager::kLevelSelectionSceneName);
        EXPECT_EQ(LevelSelectionSetup::WorldNum(), c.expectWorld);
        EXPECT_EQ(LevelSelectionSetup::LevelNum(), c.expectLevel < 0 ? last : c.expectLevel) << c.lastLevel;
        EXPECT_EQ(!log.Warnings().empty(), c.warns) << c.lastWorld << "/" << c.lastLevel;
    }
}

}  // namespace
}  // namespace zorbin::test
