#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../flow/FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/data/AchievementsManager.h"
#include "game/data/GameServicesConfig.h"
#include "game/data/LocalSettings.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GameCenterManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/LeaderboardsManager.h"
#include "game/services/LocalGameService.h"
#include "game/ui/hud/LevelCompleteCircle.h"
#include "game/ui/hud/LevelCompleteController.h"
#include "game/ui/hud/LevelCompleteLeaderboard.h"
#include "game/ui/hud/LevelCompletePrefabs.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/hud/Medal.h"
#include "game/ui/menus/LevelSelectionSetup.h"

namespace zorbin::test {
namespace {

using GSM = GameScenesManager;
using Medals = MedalTypeEnum;

// The "LevelComplete" scene as the game enters it: the attempt merged into the record first,
// then Setup, then the scene load. Frames are 0.02 s; times are seconds since the screen loaded.
struct CompleteScreen {
    static constexpr float kDt = 0.02f;

    CompleteScreen(const std::string& tag, int world, int level, const LevelDynamicData& old, const LevelDynamicData& attempt,
           float time, int coins = 3, int totalCoins = 3, int crystals = 2, int totalCrystals = 2, bool reviewDue = false,
           bool signInWanted = true) {
        FreshStore("complete-" + tag);
        if (!signInWanted) PreferenceStore::Shared().SetInt(GooglePlayManager::kUseGooglePlayKey, 0);
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        if (!reviewDue) RateOnTheAppStoreManager::SetShouldNotShowReviewRequestAnymore(true);
        MainGameSetup::Setup(world, level);
        GameDataManager* data = GameDataManager::Instance();
        data->SetLevelDynamicDataForCurrentPlayer(world, level, GameDataManager::MergeLevelDynamicData(old, attempt));
        LevelCompleteSetup::Setup(world, level, time, coins, totalCoins, crystals, totalCrystals, old);
        script.Attach(backend.GetRuntime());
        SceneManager::LoadScene(GSM::kLevelCompleteSceneName);
        backend.Step(0.0f);
    }
    ~CompleteScreen() { script.Detach(); }

    LevelCompleteController* Controller() const { return FindObjectOfType<LevelCompleteController>(); }
    GameObject& Object(const std::string& path) const {
        Transform* t = &Controller()->GetTransform();
        std::string rest = path;
        while (!rest.empty() && t) {
            const size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            Transform* found = nullptr;
            for (Transform* c : t->Children())
                if (c->GetGameObject().Name() == name) found = c;
            t = found;
        }
        EXPECT_NE(t, nullptr) << path;
        return t->GetGameObject();
    }
    std::string TextOf(const std::string& path) const { return Object(path).GetComponent<Text>()->GetText(); }
    float Alpha(const std::string& path) const { return Object(path).GetComponent<CanvasGroup>()->Alpha(); }
    Medals MedalOf(const std::string& path) const { return Object(path).GetComponent<Medal>()->MedalType(); }
    bool CircleIn(int i, const char* state) const {
        Animator* a = Object("Content/Objectives/Circle" + std::to_string(i)).GetComponent<Animator>();
        return a->GetCurrentAnimatorStateInfo(a->GetLayerIndex("Zorbin")).IsName(state) ||
               a->GetCurrentAnimatorStateInfo(a->GetLayerIndex("Lock")).IsName(state);
    }
    void Run(float seconds) { backend.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    void Press(KeyCode key) {
        script.KeyPress(script.Frame() + 1, key);
        backend.RunFrames(3, kDt);
    }

    // When each step of the sequence first showed, polled frame by frame.
    struct Timeline {
        float objectives = -1, drop[3] = {-1, -1, -1}, unlock = -1, buttons = -1, fireworks = -1, loading = -1,
              leaderboard = -1;
    };
    Timeline Watch(float seconds) {
        Timeline t;
        const auto mark = [](float& at, bool now) {
            if (now && at < 0) at = Time::TimeSinceLevelLoad();
        };
        for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
            backend.Step(kDt);
            mark(t.objectives, Alpha("Content/Objectives") > 0.0f);
            for (int i = 0; i < 3; ++i) mark(t.drop[i], CircleIn(i, "Drop"));
            mark(t.unlock, CircleIn(2, "Unlocking"));
            mark(t.buttons, Controller()->ButtonsReady());
            mark(t.fireworks, Object("Fireworks").ActiveSelf());
            mark(t.loading, Alpha("Content/LeaderboardLoading") > 0.0f);
            mark(t.leaderboard, Alpha("Content/Leaderboard") > 0.0f);
        }
        return t;
    }

    HeadlessBackend backend;
    InputScript script;
};

// Level (0, 7) is not a tutorial; its medal times (gold 17 s, silver 21.2 s) come from the authored data.
constexpr int kWorld = 0, kLevel = 7, kTutorial = 0;

struct SequenceCase {
    const char* name;
    int level;
    LevelDynamicData old, attempt;
    float time;
    const char* difference;
    float drops[3];  // -1: no drop
    float unlock, buttons, fireworks, leaderboard;
};

class LevelCompleteSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LevelCompleteSequence, StepsComeAtTheirTimes) {
    const SequenceCase& c = GetParam();
    CompleteScreen s(c.name, kWorld, c.level, c.old, c.attempt, c.time);
    ASSERT_NE(s.Controller(), nullptr);
    const CompleteScreen::Timeline t = s.Watch(7.0f);
    // Each wait resumes in the frame after its time is up, so steps drift by a frame per wait.
    constexpr float kFrame = 0.1f;
    if (c.level != kTutorial) {
        EXPECT_NEAR(t.objectives, 0.5f, kFrame);
        EXPECT_EQ(s.TextOf("Content/Result/Difference"), c.difference);
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(t.drop[i], c.drops[i], kFrame) << "circle " << i;
    EXPECT_NEAR(t.unlock, c.unlock, kFrame);
    EXPECT_NEAR(t.buttons, c.buttons, kFrame);
    EXPECT_NEAR(t.fireworks, c.fireworks, kFrame);
    EXPECT_NEAR(t.leaderboard, c.leaderboard, 0.1f);
    EXPECT_EQ(s.Controller()->NewBest(), c.fireworks >= 0 && c.level != kTutorial);
    EXPECT_TRUE(s.Controller()->Finished());
}

const LevelDynamicData kNone;
const LevelDynamicData kPickups(true, 1.0f, true, true, false, 20.0f);  // finished with coins and crystals at 20 s
const LevelDynamicData kAll(true, 1.0f, true, true, true, 20.0f);

INSTANTIATE_TEST_SUITE_P(
    Scene, LevelCompleteSequence,
    ::testing::Values(
        // First finish: new best; coins then crystals drop half a second apart, the no-switch lock
        // opens after them and a second later come the buttons and the fireworks.
        SequenceCase{"FirstFinish", kLevel, kNone, LevelDynamicData(true, 1, true, true, false, 30.0f), 30.0f, "",
                     {1.6f, 2.1f, -1}, 2.6f, 3.6f, 3.6f, -1},
        SequenceCase{"Slower", kLevel, kPickups, LevelDynamicData(true, 1, true, true, false, 21.5f), 21.5f,
                     "(+0:01.500)", {-1, -1, -1}, -1, 1.6f, -1, -1},
        // Crystals alone leave the no-switch objective locked.
        SequenceCase{"Faster", kLevel, LevelDynamicData(true, 1, false, false, false, 22.25f),
                     LevelDynamicData(true, 1, false, true, false, 20.0f), 20.0f, "(-0:02.250)", {-1, 1.6f, -1}, -1,
                     2.1f, 2.1f, -1},
        // The last objective in this attempt drops, and no leaderboard comes yet.
        SequenceCase{"LastObjective", kLevel, kPickups, LevelDynamicData(true, 1, false, false, true, 25.0f), 25.0f,
                     "(+0:05.000)", {-1, -1, 1.6f}, -1, 2.1f, -1, -1},
        // All three before: the leaderboard replaces the objectives 2 s after the buttons.
        SequenceCase{"AllObjectivesBefore", kLevel, kAll, LevelDynamicData(true, 1, true, true, true, 24.0f), 24.0f,
                     "(+0:04.000)", {-1, -1, -1}, -1, 1.6f, -1, 3.85f},
        SequenceCase{"TutorialFirstTime", kTutorial, kNone, LevelDynamicData(true, 1, false, false, false, 15.0f), 15.0f,
                     "", {-1, -1, -1}, -1, 1.1f, 1.1f, -1},
        SequenceCase{"TutorialAgain", kTutorial, LevelDynamicData(true, 1, false, false, false, 14.0f),
                     LevelDynamicData(true, 1, false, false, false, 15.0f), 15.0f, "", {-1, -1, -1}, -1, 1.1f, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCompleteScreen, ShowsTheTimesMedalsAndLevel) {
    CompleteScreen s("texts", kWorld, kLevel, kPickups, LevelDynamicData(true, 1, true, true, false, 75.5f), 75.5f, 2, 3, 1, 2);
    const LevelStaticData& level = GameDataManager::Instance()->LevelStaticData(kWorld, kLevel);
    s.Run(0.1f);
    EXPECT_EQ(s.TextOf("Content/Header/LevelNum"), "I - 8");
    EXPECT_EQ(s.TextOf("Content/Header/LevelName"), LocalizationManager::LocalizedString("LevelName" + level.LevelID()));
    EXPECT_EQ(s.TextOf("Content/Result/Time"), "1:15.500");
    EXPECT_EQ(s.TextOf("Content/Records/Best/Time"), "0:20.000");
    EXPECT_EQ(s.MedalOf("Content/Result/Medal"), level.MedalTypeForTime(75.5f));
    EXPECT_EQ(s.MedalOf("Content/Records/Best/Medal"), level.MedalTypeForTime(20.0f));
    const float next = level.NextMedalTimeForTime(20.0f);
    EXPECT_EQ(s.Object("Content/Records/NextMedal").ActiveSelf(), next > 0.1f);
    if (next > 0.1f) {
        EXPECT_EQ(s.TextOf("Content/Records/NextMedal/Time"), LevelCompleteController::TimeStringFromTime(next, false));
    }
    // The open objectives show this attempt's pickups.
    s.Run(0.6f);
    EXPECT_EQ(s.TextOf("Content/Objectives/Circle0/Progress"), "");  // coins were complete before
    ASSERT_EQ(AnalyticsService::LoggedEvents().back().first, "LEVEL_FINISHED");
    EXPECT_EQ(AnalyticsService::LoggedEvents().back().second,
              (AnalyticsService::Parameters{{"LEVEL_NUMBER", std::to_string(kLevel)}}));
}

// A best time within gold hides the next-medal group; a slower attempt still shows its own medal.
TEST(LevelCompleteScreen, GoldBestTimeHidesTheNextMedalAndMedalsFollowTheTimes) {
    const LevelStaticData level = [] {
        HeadlessBackend b;
        return GameDataManager::Instance()->LevelStaticData(kWorld, kLevel);
    }();
    const float gold = level.TimeForGoldMedal() - 1.0f, bronze = level.TimeForSilverMedal() + 5.0f;
    CompleteScreen s("gold", kWorld, kLevel, LevelDynamicData(true, 1, true, true, false, gold),
             LevelDynamicData(true, 1, true, true, false, bronze), bronze);
    s.Run(0.1f);
    EXPECT_EQ(s.MedalOf("Content/Result/Medal"), Medals::Bronze);
    EXPECT_EQ(s.MedalOf("Content/Records/Best/Medal"), Medals::Gold);
    EXPECT_FALSE(s.Object("Content/Records/NextMedal").ActiveSelf());
    Medal& medal = *s.Object("Content/Result/Medal").GetComponent<Medal>();
    medal.SetMedalType(Medals::None);
    EXPECT_FALSE(s.Object("Content/Result/Medal").GetComponent<Image>()->Enabled());
    medal.SetMedalType(static_cast<Medals>(7));  // nothing outside the three pictures
    EXPECT_EQ(medal.MedalType(), Medals::None);
}

// Keys: continue has the focus once the buttons are up, Return presses it, Left reaches restart,
// Escape continues; nothing reacts before the buttons are there.
TEST(LevelCompleteScreen, KeyboardContinuesRestartsAndWaitsForTheButtons) {
    {
        CompleteScreen s("keys-early", kWorld, kLevel, kPickups, kPickups, 21.0f);
        s.Press(KeyCode::Escape);
        s.Press(KeyCode::Return);
        s.Run(0.6f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kLevelCompleteSceneName);
        s.Run(1.2f);
        ASSERT_TRUE(s.Controller()->ButtonsReady());
        EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), &s.Object("Content/Buttons/ContinueButton"));
        s.Press(KeyCode::Return);
        EXPECT_FALSE(s.Controller()->ButtonsReady());
        s.Run(0.6f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kLevelSelectionSceneName);
        EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::MoveUp);
        EXPECT_EQ(LevelSelectionSetup::LevelNum(), kLevel);
    }
    {
        CompleteScreen s("keys-escape", kWorld, kLevel, kPickups, kPickups, 21.0f);
        s.Run(1.8f);
        s.Press(KeyCode::Escape);
        s.Run(0.6f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kLevelSelectionSceneName);
    }
    {
        // No objective yet, so no hint screen comes before the level.
        const LevelDynamicData plain(true, 1, false, false, false, 21.0f);
        CompleteScreen s("keys-restart", kWorld, kLevel, plain, plain, 21.0f);
        s.Run(1.8f);
        s.Press(KeyCode::LeftArrow);
        EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), &s.Object("Content/Buttons/RestartButton"));
        s.Press(KeyCode::Return);
        s.Run(0.9f);
        EXPECT_EQ(SceneManager::ActiveSceneName(),
                  GameDataManager::Instance()->LevelStaticData(kWorld, kLevel).SceneName());
    }
}

// With the leaderboard up, Up reaches the scope buttons; pressing one switches the shared setting
// and the texts, and dims the other button.
TEST(LevelCompleteScreen, LeaderboardShowsTheLocalScoresOfTheChosenScope) {
    CompleteScreen s("board", kWorld, kLevel, kAll, kAll, 24.0f);
    const std::string board = GameDataManager::Instance()->LevelStaticData(kWorld, kLevel).AndroidLeaderboardID();
    LeaderboardsManager::Instance()->ReportScore(board, 24000);
    LeaderboardsManager::Instance()->ReportScore(board, 20000);
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
    s.Run(5.0f);
    ASSERT_GT(s.Alpha("Content/Leaderboard"), 0.9f);
    EXPECT_LT(s.Alpha("Content/Objectives"), 0.01f);
    EXPECT_LT(s.Alpha("Content/LeaderboardLoading"), 0.01f);
    EXPECT_EQ(s.TextOf("Content/Leaderboard/Names"), "1 - Player 1\n2 - Player 1");
    EXPECT_EQ(s.TextOf("Content/Leaderboard/Times"), "0:20.000\n0:24.000");

    s.Press(KeyCode::UpArrow);
    GameObject* selected = EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetTransform().Parent(), &s.Object("Content/Leaderboard").GetTransform());
    s.Object("Content/Leaderboard/EveryoneButton").GetComponent<Button>()->Press();
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
    EXPECT_EQ(s.TextOf("Content/Leaderboard/Names"), "1 - Player 1");  // one player: its best
    EXPECT_EQ(s.TextOf("Content/Leaderboard/Times"), "0:20.000");
    EXPECT_FLOAT_EQ(s.Object("Content/Leaderboard/FriendsButton").GetComponent<Button>()->Colors().normalColor.a,
                    LevelCompleteLeaderboard::kDimmedAlpha);
    EXPECT_FLOAT_EQ(s.Object("Content/Leaderboard/EveryoneButton").GetComponent<Button>()->Colors().normalColor.a, 1.0f);
}

// A player who switched sign-in off gets no leaderboard: the objectives stay, the loading ends.
TEST(LevelCompleteScreen, SignedOutPlayerKeepsTheObjectives) {
    CompleteScreen s("signedout", kWorld, kLevel, kAll, kAll, 24.0f, 3, 3, 2, 2, false, false);
    s.Run(5.0f);
    EXPECT_FLOAT_EQ(s.Alpha("Content/Objectives"), 1.0f);
    EXPECT_FLOAT_EQ(s.Alpha("Content/Leaderboard"), 0.0f);
    EXPECT_FLOAT_EQ(s.Alpha("Content/LeaderboardLoading"), 0.0f);
    EXPECT_TRUE(s.Controller()->Finished());
}

// Opened without a finished level, the screen shows nothing made up and goes back to the levels.
TEST(LevelCompleteScreen, WithoutSetupGoesBackToTheLevelSelection) {
    FreshStore("complete-nosetup");
    HeadlessBackend backend;
    RegisterGameScenes();
    // A finished screen before clears the set-up when it goes.
    LevelCompleteSetup::Setup(kWorld, kLevel, 20.0f, 0, 0, 0, 0, kNone);
    SceneManager::LoadScene(GSM::kLevelCompleteSceneName);
    backend.RunFrames(2, 0.02f);
    SceneManager::LoadScene(GSM::kMainMenuSceneName);
    backend.RunFrames(2, 0.02f);
    ASSERT_FALSE(LevelCompleteSetup::IsSet());
    LogCapture log;
    SceneManager::LoadScene(GSM::kLevelCompleteSceneName);
    backend.RunFrames(3, 0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelCompleteSetup is not set."));
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kLevelSelectionSceneName);
    // Numbers outside the authored levels are treated the same.
    LevelCompleteSetup::Setup(7, 99, 20.0f, 0, 0, 0, 0, kNone);
    SceneManager::LoadScene(GSM::kLevelCompleteSceneName);
    backend.RunFrames(3, 0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kLevelSelectionSceneName);
}

// The test set-up of the scene's component installs its own result and records.
TEST(LevelCompleteScreen, TestSetupInstallsItsResult) {
    FreshStore("complete-testsetup");
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("Setup");
    go.SetActive(false);
    auto& setup = go.AddComponent<LevelCompleteSetup>();
    setup._useTestSetup = true;
    setup._levelNum = 5;
    setup._oldTime = 33.0f;
    LogCapture log;
    go.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Using test setup"));
    EXPECT_TRUE(LevelCompleteSetup::IsSet());
    EXPECT_EQ(LevelCompleteSetup::LevelNum(), setup._levelNum);
    EXPECT_FLOAT_EQ(LevelCompleteSetup::OldLevelDynamicData().Time(), setup._oldTime);
    EXPECT_FLOAT_EQ(GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(setup._worldNum, setup._levelNum).Time(),
                    setup._newTime);
}

// When the review request is due, continue hands over to its screen; asking later (Esc) goes on
// to the levels, and the request is not due again for a day.
TEST(LevelCompleteScreen, DueReviewRequestComesBeforeTheLevelSelection) {
    CompleteScreen s("review", kWorld, kLevel, kPickups, kPickups, 21.0f, 3, 3, 2, 2, true);
    s.Run(1.8f);
    ASSERT_TRUE(RateOnTheAppStoreManager::ShouldShowRateRequest());
    s.Press(KeyCode::Return);
    s.Run(0.6f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kRateOnTheAppStoreSceneName);
    s.Run(2.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kRateOnTheAppStoreSceneName) << "the request waits for an answer";
    s.Press(KeyCode::Escape);
    s.Run(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GSM::kLevelSelectionSceneName);
    EXPECT_FALSE(RateOnTheAppStoreManager::ShouldShowRateRequest());
}

// Every finished level runs the achievement rules; what they unlock the service keeps and the
// facade shows as unlocked.
TEST(LevelCompleteScreen, RunsTheAchievementCheckAndKeepsWhatItUnlocks) {
    const std::string id = AchievementsManager::AchievementID(AchievementsManager::kCompleteAllObjectivesSomewhereAchievementID);
    ASSERT_FALSE(id.empty());
    std::filesystem::path folder;
    {
        CompleteScreen s("achievement", kWorld, kLevel, kPickups, LevelDynamicData(true, 1, true, true, true, 19.0f), 19.0f);
        s.Run(0.1f);
        const auto& loaded = GameCenterManager::Instance()->LastLoadedAchievements();
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), Achievement(id, 100.0f)), loaded.end());
        folder = PreferenceStore::Shared().FilePath().parent_path();
    }
    // Kept across a restart.
    PreferenceStore::ResetShared(folder);
    HeadlessBackend again;
    const auto kept = LocalGameService::Instance()->Achievements();
    EXPECT_NE(std::find(kept.begin(), kept.end(), Achievement(id, 100.0f)), kept.end());
}

TEST(LevelCompleteScreen, BuiltHierarchyBindsEveryAnimatedChannel) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("LevelComplete");
    LevelCompletePrefabs::BuildLevelCompleteScreen(go);
    std::vector<Animator*> animators;
    std::vector<std::string> unbound;
    go.GetComponent<Animator>()->CollectUnboundChannels(unbound);
    for (Transform* t : go.GetTransform().Children())
        if (t->GetGameObject().Name() == "Content")
            for (Transform* g : t->Children())
                if (g->GetGameObject().Name() == "Objectives")
                    for (Transform* circle : g->Children()) circle->GetGameObject().GetComponent<Animator>()->CollectUnboundChannels(unbound);
    EXPECT_TRUE(unbound.empty()) << unbound.front();
}

TEST(LevelCompleteScreen, TimeStringFromTime) {
    struct Case {
        float time;
        bool plus;
        const char* text;
    } cases[] = {
        {75.5f, false, "1:15.500"},   {8.25f, false, "0:08.250"},  {1.5f, true, "+0:01.500"},
        {-2.25f, true, "-0:02.250"},  {-2.25f, false, "-0:02.250"}, {0.0f, true, "+0:00.000"},
        {600.0f, false, "10:00.000"}, {59.9996f, false, "1:00.000"},  // 1000 ms carry into the next second
        {0.0625f, false, "0:00.062"},  // halves round to even
        {std::numeric_limits<float>::quiet_NaN(), false, "-:--.---"},
        {std::numeric_limits<float>::infinity(), true, "-:--.---"},
        {3.0e12f, false, "16666666666:40.000"},  // beyond any finish: held at a bound, never overflowing
    };
    for (const Case& c : cases) EXPECT_EQ(LevelCompleteController::TimeStringFromTime(c.time, c.plus), c.text) << c.time;
}

}  // namespace
}  // namespace zorbin::test
