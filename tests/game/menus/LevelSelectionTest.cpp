#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/LevelPanelFinished.h"
#include "game/ui/menus/LevelPanelLeaderboard.h"
#include "game/ui/menus/LevelPanelLocked.h"
#include "game/ui/menus/LevelPanelUnfinished.h"
#include "game/ui/menus/LevelSelectionManager.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/SimpleAlertController.h"

namespace zorbin {
namespace {

using State = LevelPanel::LevelStateEnum;
using Intro = LevelSelectionSetup::IntroAnimationType;
constexpr float kDt = 1.0f / 60.0f;

LevelDynamicData Finished(float time, bool coins = false, bool crystals = false, bool noSwitch = false) {
    return LevelDynamicData(true, 1.0f, coins, crystals, noSwitch, time);
}
LevelDynamicData Partial(float progress) { return LevelDynamicData(false, progress, false, false, false, 0.0f); }

// The real "LevelSelection" scene over progress the test writes first. World 0 of the authored
// data: levels 0 and 1 are tutorials; level 4 costs 2 zorbins, level 5 costs 4, level 6 costs 6.
class LevelSelectionTest : public ::testing::Test {
protected:
    LevelSelectionTest() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zorbin-levelselection-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        PreferenceStore::ResetShared(dir);
        PreferenceStore::Shared().DeleteAll();
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        data = GameDataManager::Instance();
        script.Attach(backend.GetRuntime());
    }
    ~LevelSelectionTest() override { script.Detach(); }

    // Actual and presented record alike: nothing to present.
    void Both(int world, int level, const LevelDynamicData& record) {
        data->SetLevelDynamicDataForCurrentPlayer(world, level, record);
        data->SetPresentedLevelDynamicDataForCurrentPlayer(world, level, record);
    }
    void Open(int world = 0, int level = 0, Intro intro = Intro::None) {
        LevelSelectionSetup::Setup(intro, world, level);
        SceneManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        backend.Step(kDt);
    }
    LevelSelectionManager* Selection() const { return FindObjectOfType<LevelSelectionManager>(); }
    bool RunUntilIdle(int maxFrames = 600) {
        return backend.RunUntil([this] { return Selection() && Selection()->InputEnabled(); }, maxFrames, kDt);
    }
    void Run(int frames) { backend.RunFrames(frames, kDt); }
    void PressKey(KeyCode key) {
        script.KeyPress(script.Frame() + 1, key);
        Run(3);
    }
    std::string Active() const { return SceneManager::ActiveSceneName(); }
    LevelDynamicData Presented(int world, int level) const {
        return data->PresentedLevelDynamicDataForCurrentPlayer(world, level);
    }

    HeadlessBackend backend;
    InputScript script;
    GameDataManager* data = nullptr;
};

// The defining path: a first finish of level 3 (0.6 before) with two objectives is shown step
// by step from the presented state, each step written back, and level 4 unlocks after it.
TEST_F(LevelSelectionTest, PresentsTheFirstChangedLevelStepByStepThenItsUnlocks) {
    for (int i = 0; i < 3; ++i) Both(0, i, Finished(20.0f, true));
    data->SetLevelDynamicDataForCurrentPlayer(0, 3, Finished(24.9f, true, true));
    data->SetPresentedLevelDynamicDataForCurrentPlayer(0, 3, Partial(0.6f));
    Open(0, 0);
    LevelSelectionManager* screen = Selection();
    ASSERT_TRUE(screen);
    LevelPanel* panel = screen->Panel(3);
    ASSERT_TRUE(panel && screen->Panel(4));
    EXPECT_EQ(panel->LevelState(), State::Unfinished);
    EXPECT_EQ(screen->Panel(4)->LevelState(), State::Locked);
    EXPECT_FALSE(screen->InputEnabled());
    ZorbinCountController* counter = FindObjectOfType<ZorbinCountController>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Count(), 3);  // as last shown

    // The strip jumped to the changed level; the circle fills from 0.6.
    Run(2);
    EXPECT_EQ(screen->CurrentPage(), 3);
    ASSERT_TRUE(panel->Unfinished());
    EXPECT_GT(panel->Unfinished()->Progress(), 0.6f);
    EXPECT_TRUE(Presented(0, 3).IsFinished());  // written before the step's animation

    std::vector<int> counts;
    ASSERT_TRUE(backend.RunUntil(
        [&] {
            if (counts.empty() || counts.back() != counter->Count()) counts.push_back(counter->Count());
            return screen->InputEnabled();
        },
        600, kDt));
    EXPECT_EQ(counts, (std::vector<int>{3, 4, 5}));  // one objective at a time
    ASSERT_TRUE(panel->Finished());
    EXPECT_FLOAT_EQ(panel->Finished()->LevelTime(), 24.9f);
    EXPECT_TRUE(Presented(0, 3).Equals(data->LevelDynamicDataForCurrentPlayer(0, 3)));
    // 4 levels finished and 5 zorbins open level 4 (cost 2); the strip scrolled to it.
    EXPECT_TRUE(screen->Panel(4)->Unfinished());
    EXPECT_EQ(screen->CurrentPage(), 4);
    EXPECT_FALSE(screen->Panel(5)->Unfinished());  // cost 4, but only 4 of 5 levels finished
}

TEST_F(LevelSelectionTest, PresentsOnlyTheLowerOfTwoChangedLevels) {
    Both(0, 0, Finished(20.0f));
    data->SetLevelDynamicDataForCurrentPlayer(0, 1, Partial(0.5f));
    data->SetLevelDynamicDataForCurrentPlayer(0, 2, Partial(0.0f));
    data->SetLevelDynamicDataForCurrentPlayer(0, 0, Finished(18.0f));  // faster: differs in time only
    Open(0, 2);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FLOAT_EQ(Presented(0, 0).Time(), 18.0f);
    EXPECT_FLOAT_EQ(Presented(0, 1).Progress(), 0.0f);  // left for the next visit
    EXPECT_EQ(Selection()->CurrentPage(), 0);
}

TEST_F(LevelSelectionTest, NothingChangedTakesInputRightAfterTheIntroOnTheGivenPage) {
    Both(0, 0, Finished(20.0f));
    Open(0, 1, Intro::MoveUp);
    EXPECT_FALSE(Selection()->InputEnabled());
    Run(12);
    EXPECT_FALSE(Selection()->InputEnabled());  // the 0.3 s intro
    Run(10);
    EXPECT_TRUE(Selection()->InputEnabled());
    EXPECT_EQ(Selection()->CurrentPage(), 1);
}

// Enter on a page: levels the rules keep closed do not start, whatever the key or button says.
struct StartCase {
    const char* name;
    int finishedBefore;  // levels 0 .. n - 1 finished
    bool allObjectives;  // each with its three objectives, else with the coins of level 0 only
    int page;
    bool starts;
    Handle<SimpleAlertController> LevelSelectionManager::*alert;  // shown instead, or null
};
class LevelSelectionStart : public LevelSelectionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelSelectionStart, HoldsTheUnlockRules) {
    const StartCase& c = GetParam();
    for (int i = 0; i < c.finishedBefore; ++i) {
        const bool all = c.allObjectives;
        Both(0, i, Finished(30.0f, all || i == 0, all, all));
    }
    Open(0, c.page);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(Selection()->CurrentPage(), c.page);
    PressKey(KeyCode::Return);
    if (c.starts) {
        EXPECT_FALSE(Selection()->InputEnabled());
        EXPECT_EQ(MainGameSetup::StaticLevelNum(), c.page);
        Run(40);
        EXPECT_EQ(Active(), data->LevelStaticData(0, c.page).SceneName());
        return;
    }
    Run(30);
    EXPECT_EQ(Active(), GameScenesManager::kLevelSelectionSceneName);
    ASSERT_TRUE(c.alert);
    // The panel asks for zorbins exactly when zorbins are what is missing.
    LevelPanelLocked* locked = Selection()->Panel(c.page)->Locked();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->_zorbinImageGO->ActiveSelf(), c.alert == &LevelSelectionManager::_needZorbinsToUnlockAlert);
    SimpleAlertController* controller = (Selection()->*c.alert).Get();
    ASSERT_TRUE(controller);
    GameObject* alert = &controller->GetGameObject();
    EXPECT_TRUE(alert->ActiveSelf());
    // Enter again dismisses the alert rather than starting anything.
    PressKey(KeyCode::Return);
    Run(30);
    EXPECT_FALSE(alert->ActiveSelf());
    EXPECT_EQ(Active(), GameScenesManager::kLevelSelectionSceneName);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, LevelSelectionStart,
    ::testing::Values(StartCase{"FirstLevelOfAFreshStart", 0, false, 0, true, nullptr},
                      StartCase{"EarlierLevelsUnfinished", 0, false, 2, false, &LevelSelectionManager::_simpleUnlockAlert},
                      // Level 5 costs 3 zorbins; five finished levels earned one.
                      StartCase{"CostAboveTheZorbinsOwned", 5, false, 5, false,
                                &LevelSelectionManager::_needZorbinsToUnlockAlert},
                      // Level 5 costs 3 and 12 are owned, but it needs five finished levels.
                      StartCase{"CostOwnedEarlierLevelsUnfinished", 4, true, 5, false,
                                &LevelSelectionManager::_simpleUnlockAlert},
                      StartCase{"OpenLevel", 4, false, 3, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectionTest, InputDuringATransitionOrThePresentationIsIgnored) {
    data->SetLevelDynamicDataForCurrentPlayer(0, 0, Partial(0.9f));
    Open(0, 0);
    PressKey(KeyCode::Return);  // during the presentation
    EXPECT_EQ(Active(), GameScenesManager::kLevelSelectionSceneName);
    ASSERT_TRUE(RunUntilIdle());
    script.KeyPress(script.Frame() + 1, KeyCode::Return);
    script.KeyPress(script.Frame() + 3, KeyCode::Escape);
    Run(40);
    EXPECT_EQ(Active(), data->LevelStaticData(0, 0).SceneName());
}

TEST_F(LevelSelectionTest, KeysPageAndEscapeGoesBackToTheWorldSelection) {
    for (int i = 0; i < 3; ++i) Both(0, i, Finished(30.0f));
    Open(0, 0);
    ASSERT_TRUE(RunUntilIdle());
    PressKey(KeyCode::RightArrow);
    Run(40);
    EXPECT_EQ(Selection()->CurrentPage(), 1);
    PressKey(KeyCode::RightArrow);
    Run(40);
    PressKey(KeyCode::LeftArrow);
    Run(40);
    EXPECT_EQ(Selection()->CurrentPage(), 1);
    // The mouse wheel pages too.
    InputFeed::MouseMove({640.0f, 360.0f});
    InputFeed::MouseScroll({0.0f, -1.0f});
    Run(40);
    EXPECT_EQ(Selection()->CurrentPage(), 2);
    PressKey(KeyCode::Escape);
    Run(40);
    EXPECT_EQ(Active(), GameScenesManager::kWorldSelectionSceneName);
}

// Touch: a swipe to the left moves one page on; a tap on the panel in focus starts its level.
TEST_F(LevelSelectionTest, SwipeAndTapOnThePanel) {
    for (int i = 0; i < 3; ++i) Both(0, i, Finished(30.0f));
    Open(0, 0);
    ASSERT_TRUE(RunUntilIdle());
    script.Drag(script.Frame() + 1, {900.0f, 360.0f}, {700.0f, 360.0f}, 30);
    Run(80);
    EXPECT_EQ(Selection()->CurrentPage(), 1);
    script.Tap(script.Frame() + 1, {640.0f, 300.0f});
    Run(40);
    EXPECT_EQ(MainGameSetup::StaticLevelNum(), 1);
    EXPECT_EQ(Active(), data->LevelStaticData(0, 1).SceneName());
}

// The pad: the stick pages, B closes an alert, A starts the level in focus.
TEST_F(LevelSelectionTest, PadPagesAndStarts) {
    for (int i = 0; i < 3; ++i) Both(0, i, Finished(30.0f));
    Open(0, 0);
    ASSERT_TRUE(RunUntilIdle());
    const int f = script.Frame();
    script.PadAxis(f + 1, GamepadAxis::LeftX, 1.0f).PadAxis(f + 4, GamepadAxis::LeftX, 0.0f);
    Run(40);
    EXPECT_EQ(Selection()->CurrentPage(), 1);
    script.PadButton(script.Frame() + 1, GamepadButton::A, true).PadButton(script.Frame() + 3, GamepadButton::A, false);
    Run(40);
    EXPECT_EQ(Active(), data->LevelStaticData(0, 1).SceneName());
}

// A due hint comes first: the level goes through the hint screen.
TEST_F(LevelSelectionTest, ADueHintIsShownBeforeTheLevel) {
    for (int i = 0; i < 3; ++i) Both(0, i, Finished(30.0f));
    Both(0, 3, Finished(30.0f, true));  // an objective completed: the speed-up hint is due
    Open(0, 3);
    ASSERT_TRUE(RunUntilIdle());
    PressKey(KeyCode::Return);
    Run(40);
    EXPECT_EQ(Active(), GameScenesManager::kHintMenuSceneName);
    EXPECT_EQ(MainGameSetup::StaticLevelNum(), 3);
}

// Scrolling past pages loads no excerpt from the service; the page the player rests on loads
// after 0.7 s.
TEST_F(LevelSelectionTest, OnlyThePageRestedOnLoadsItsExcerptFromTheService) {
    for (int i = 0; i < 8; ++i) Both(0, i, Finished(30.0f, true, true, true));
    Open(0, 3);
    ASSERT_TRUE(RunUntilIdle());
    std::vector<std::string> fullLoads;
    for (int n = 3; n < 8; ++n) {
        LevelPanelLeaderboard* excerpt = Selection()->Panel(n)->Leaderboard();
        ASSERT_TRUE(excerpt) << n;  // loaded from the cache when the presentation ended
        excerpt->_scoresSource = [&fullLoads](const std::string& id, bool onlyFromCache, LevelPanelLeaderboard::Answer) {
            if (!onlyFromCache) fullLoads.push_back(id);
        };
    }
    Run(50);  // the arrival page has rested 0.7 s
    ASSERT_EQ(fullLoads, std::vector<std::string>{data->LevelStaticData(0, 3).AndroidLeaderboardID()});
    fullLoads.clear();
    for (int i = 0; i < 3; ++i) {
        PressKey(KeyCode::RightArrow);
        Run(15);
    }
    EXPECT_TRUE(fullLoads.empty());
    Run(60);
    EXPECT_EQ(fullLoads, std::vector<std::string>{data->LevelStaticData(0, 6).AndroidLeaderboardID()});
}

// Menus keep their own clock: with the game's time stopped the presentation still plays and
// the strip still pages.
TEST_F(LevelSelectionTest, RunsWhileTheGameClockIsStopped) {
    Both(0, 0, Finished(20.0f));
    data->SetLevelDynamicDataForCurrentPlayer(0, 1, Partial(0.5f));
    Open(0, 0, Intro::FadeFromBlack);
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FLOAT_EQ(Selection()->Panel(1)->Unfinished()->Progress(), 0.5f);
    PressKey(KeyCode::RightArrow);
    Run(40);
    EXPECT_EQ(Selection()->CurrentPage(), 2);
    Time::SetTimeScale(1.0f);
}

// In every window shape the bars, the buttons and every panel that can be seen stand inside
// the window, and the panel in focus between the top and bottom bars.
TEST_F(LevelSelectionTest, LayoutHoldsInEveryWindowShape) {
    for (int i = 0; i < 5; ++i) Both(0, i, Finished(30.0f, true));
    const glm::ivec2 sizes[] = {{1280, 720}, {1024, 768}, {2520, 1080}, {720, 1280}};
    for (const glm::ivec2 size : sizes) {
        Screen::SetSize(size.x, size.y);
        Open(0, 3);
        ASSERT_TRUE(RunUntilIdle());
        Run(2);
        const auto inside = [&](const Rect& r) {
            return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.x + 0.5f && r.y + r.height <= size.y + 0.5f;
        };
        const auto rectOf = [](const char* name) {
            GameObject* go = GameObject::Find(name);
            return go ? RectTransform::Of(*go).ScreenRect() : Rect();
        };
        for (const char* name : {"BackButton", "Title", "ZorbinCount", "LeftButton", "RightButton", "PageText",
                                 "LeaderboardButton"}) {
            const Rect r = rectOf(name);
            EXPECT_GT(r.width, 0.0f) << name;
            EXPECT_TRUE(inside(r)) << name << " at " << size.x << "x" << size.y;
        }
        const Rect focus = RectTransform::Of(Selection()->Panel(3)->GetGameObject()).ScreenRect();
        EXPECT_LE(focus.y + focus.height, rectOf("Title").y + 0.5f) << size.x << "x" << size.y;
        EXPECT_GE(focus.y, rectOf("PageText").y + rectOf("PageText").height - 0.5f) << size.x << "x" << size.y;
        for (int n = 0; n < Selection()->NumberOfLevels(); ++n) {
            LevelPanel* panel = Selection()->Panel(n);
            const auto* group = panel->GetComponent<CanvasGroup>();
            if (panel->OutOfBounds() || !group || group->Alpha() <= 0.0f) continue;
            EXPECT_TRUE(inside(RectTransform::Of(panel->GetGameObject()).ScreenRect()))
                << "panel " << n << " at " << size.x << "x" << size.y;
        }
    }
    Screen::SetSize(1280, 720);
}

// Panels far outside the view leave the drawn hierarchy and come back when scrolled near.
TEST_F(LevelSelectionTest, PanelsFarOffScreenAreDetachedUntilTheyComeBack) {
    Open(0, 0);
    ASSERT_TRUE(RunUntilIdle());
    Run(2);
    LevelSelectionManager* screen = Selection();
    // Panel centres stand 400 units apart on a 1280-unit view: panel 2 at x = 1.125, panel 3 at 1.44.
    EXPECT_FALSE(screen->Panel(2)->OutOfBounds());
    EXPECT_TRUE(screen->Panel(3)->OutOfBounds());
    EXPECT_EQ(screen->Panel(3)->GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(screen->Panel(0)->AppliedCentrality(), 1.0f);
    EXPECT_FLOAT_EQ(screen->Panel(0)->GetTransform().LocalScale().x, 1.0f);
    for (int i = 0; i < 2; ++i) {
        PressKey(KeyCode::RightArrow);
        Run(40);
    }
    EXPECT_FALSE(screen->Panel(3)->OutOfBounds());
    EXPECT_NE(screen->Panel(3)->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(screen->Panel(0)->OutOfBounds());  // at x = -0.125, within the margin
    PressKey(KeyCode::RightArrow);
    Run(40);
    EXPECT_TRUE(screen->Panel(0)->OutOfBounds());
}

// After the first finish of a world's last level the screen hands over to the world selection,
// which opens the next world; a later visit stays.
TEST_F(LevelSelectionTest, FirstFinishOfTheWorldsLastLevelLeadsToTheNextWorld) {
    const int last = data->WorldStaticData(0).NumberOfLevels() - 1;
    for (int i = 0; i < last; ++i) Both(0, i, Finished(30.0f, true, true, true));
    data->SetLevelDynamicDataForCurrentPlayer(0, last, Finished(40.0f));
    data->SetLastPlayedLevelForCurrentPlayer(0, last);
    Open(0, last, Intro::MoveUp);
    ASSERT_TRUE(backend.RunUntil([&] { return Active() == GameScenesManager::kWorldSelectionSceneName; }, 900, kDt));
    // The world selection shows the new world's unlock and gives it the focus; Enter opens it.
    for (int i = 0; i < 60 && !Selection(); ++i) {
        PressKey(KeyCode::Return);
        Run(7);
    }
    ASSERT_TRUE(backend.RunUntil([&] { return Selection() && Selection()->InputEnabled(); }, 900, kDt));
    EXPECT_EQ(Selection()->WorldNum(), 1);
    EXPECT_EQ(Selection()->CurrentPage(), 0);

    Open(0, last);
    ASSERT_TRUE(RunUntilIdle());
    Run(60);
    EXPECT_EQ(Active(), GameScenesManager::kLevelSelectionSceneName);
    EXPECT_EQ(Selection()->WorldNum(), 0);
}

// Numbers from outside (a stale set-up, a damaged record) are clamped with a warning.
struct BadSetupCase {
    const char* name;
    int world;
    int level;
    int shownWorld;
    int shownPage;
};
class LevelSelectionBadSetup : public LevelSelectionTest, public ::testing::WithParamInterface<BadSetupCase> {};

TEST_P(LevelSelectionBadSetup, ClampsAndLogs) {
    const BadSetupCase& c = GetParam();
    // Records beyond the authored levels, changed since the last visit, are never presented.
    data->SetLevelDynamicDataForCurrentPlayer(0, 30, Finished(10.0f, true, true, true));
    LogCapture log;
    Open(c.world, c.level);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Selection()->WorldNum(), c.shownWorld);
    EXPECT_EQ(Selection()->CurrentPage(), c.shownPage);
    EXPECT_EQ(Selection()->NumberOfLevels(), data->WorldStaticData(c.shownWorld).NumberOfLevels());
    EXPECT_FALSE(log.Warnings().empty());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Menus, LevelSelectionBadSetup,
                         ::testing::Values(BadSetupCase{"WorldBeyondTheLast", 7, 0, 1, 0},
                                           BadSetupCase{"NegativeWorld", -1, 0, 0, 0},
                                           BadSetupCase{"PageBeyondTheLast", 0, 40, 0, 19},
                                           BadSetupCase{"NegativePage", 0, -3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorbin
