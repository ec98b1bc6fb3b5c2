/*
 * Runs a level panel from its prefab on a headless backend and checks what it shows, how its look
 * depends on its place on screen, and that its transitions report completion. The base fixture
 * builds a canvas and strip, and Make adds a panel in a chosen state; tests then advance time by
 * stepping the backend, so animation lengths are counted in frames. A derived fixture replaces the
 * leaderboard's score source with one that stores the callback, which lets a test decide when, and
 * with what, a request is answered. Two plain tests at the end check text formatting without any
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ContentRoot.h"
#include "game/data/LocalSettings.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/LevelPanelFinished.h"
#include "game/ui/menus/LevelPanelLeaderboard.h"
#include "game/ui/menus/LevelPanelLocked.h"
#include "game/ui/menus/LevelPanelPrefabs.h"
#include "game/ui/menus/LevelPanelUnfinished.h"

namespace zorbin {
namespace {

using State = LevelPanel::LevelStateEnum;
// One frame at 60 per second, so frame counts below convert directly: 30 frames are 0.5 s and 70
// are about 1.17 s.
constexpr float kDt = 1.0f / 60.0f;

// One panel from the template on a 1:1 canvas over a 1280 x 720 screen, its centre at `x`
// units right of the screen's centre.
class LevelPanelTest : public ::testing::Test {
protected:
    LevelPanelTest() {
        // The process id and the test name keep the stored preferences of tests running in
        // parallel apart.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zorbin-levelpanel-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        PreferenceStore::ResetShared(dir);
        PreferenceStore::Shared().DeleteAll();
        Screen::SetSize(1280, 720);
        ContentRoot::EnsureDefault();  // the animation controllers
        LevelPanelPrefabs::Register();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        RectTransform::Of(canvas).Stretch();
        strip = &GameObject::Create("Strip");
        strip->GetTransform().SetParent(&canvas.GetTransform(), false);
        RectTransform::Of(*strip).SetSizeDelta({460.0f, 500.0f});
    }

    // The panel is level index 4 of world 0, with progress 0.25, time 42.5 and only the first of
    // three objectives completed. Expectations in the tests derive from these values. Calling it
    // again adds another panel to the same strip; earlier ones stay alive.
    LevelPanel& Make(State state, bool tutorial = false, float x = 0.0f, int zorbins = 0) {
        GameObject* go = Instantiate(LevelPanelPrefabs::kLevelPanel, &strip->GetTransform());
        RectTransform::Of(*go).SetAnchoredPosition({x, 0.0f});
        LevelPanel* panel = go->GetComponent<LevelPanel>();
        panel->SetInitialState("Level 5", 0, 4, tutorial, state, 0.25f, 42.5f, true, false, false,
                               MedalTypeEnum::Silver, zorbins);
        // Two frames pass before the caller looks, so the tests read the panel after it has been
        // updated, not just as set up.
        backend.Step(kDt);
        backend.Step(kDt);
        return *panel;
    }

    // Constructed before the fixture's constructor body runs, so the backend already exists when
    // that body creates the canvas and strip.
    HeadlessBackend backend;
    GameObject* strip = nullptr;
};

TEST_F(LevelPanelTest, BuildsTheStatePartAndTexts) {
    LevelPanel& finished = Make(State::Finished);
    ASSERT_TRUE(finished.Finished());
    EXPECT_FALSE(finished.Unfinished() || finished.Locked() || finished.FinishedTutorial());
    EXPECT_FLOAT_EQ(finished.Finished()->LevelTime(), 42.5f);
    EXPECT_EQ(finished._levelNumberText->GetText(), "I - 5");
    EXPECT_EQ(finished._levelNameText->GetText(), "Level 5");
    EXPECT_FALSE(finished._tutorialIndicatorGO.IsAlive());
    // The flags are inverted: objective 1 was passed as false, so its disable flag is set, while
    // the completed objective 0 leaves its flag clear.
    EXPECT_TRUE(finished.Finished()->_animator->GetBool("Objective1Disable"));
    EXPECT_FALSE(finished.Finished()->_animator->GetBool("Objective0Disable"));

    LevelPanel& tutorial = Make(State::Finished, true);
    EXPECT_TRUE(tutorial.FinishedTutorial());
    EXPECT_FALSE(tutorial.Finished());
    EXPECT_TRUE(tutorial._tutorialIndicatorGO.IsAlive());

    // Zero and three cover both looks of a locked level: no cost shows the lock, a cost shows the
    // zorbin image and number. The text is written in either case, so it reads "0" even while
    // hidden.
    for (int zorbins : {0, 3}) {
        LevelPanelLocked* locked = Make(State::Locked, false, 0.0f, zorbins).Locked();
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->_lockImageGO->ActiveSelf(), zorbins == 0);
        EXPECT_EQ(locked->_zorbinImageGO->ActiveSelf(), zorbins > 0);
        EXPECT_EQ(locked->_text->GetGameObject().ActiveSelf(), zorbins > 0);
        EXPECT_EQ(locked->_text->GetText(), std::to_string(zorbins));
    }
}

TEST_F(LevelPanelTest, LookFollowsThePositionOnScreen) {
    LevelPanel& centre = Make(State::Unfinished);
    EXPECT_FLOAT_EQ(centre.AppliedCentrality(), 1.0f);
    EXPECT_FLOAT_EQ(centre.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(centre._backgroundCanvasGroup->Alpha(), 1.0f);
    // A quarter screen away: t = 0.5.
    LevelPanel& side = Make(State::Unfinished, false, 320.0f);
    EXPECT_FLOAT_EQ(side.AppliedCentrality(), 0.5f);
    EXPECT_NEAR(side.GetTransform().LocalScale().x, 0.85f, 1e-5f);
    // Make placed the panel at y = 0, so the 60 units come from the panel's own positioning.
    EXPECT_NEAR(RectTransform::Of(side.GetGameObject()).AnchoredPosition().y, 60.0f, 1e-3f);
    // The background is already fully faded at centrality 0.5, so its alpha does not simply equal
    // the centrality.
    EXPECT_FLOAT_EQ(side._backgroundCanvasGroup->Alpha(), 0.0f);
}

TEST_F(LevelPanelTest, ProgressChangeTakesHalfASecondPerCircleAndEndsExactly) {
    LevelPanel& panel = Make(State::Unfinished);
    int calls = 0;
    panel.AnimateProgressChange(0.75f, [&] { ++calls; });
    // From 0.25 to 0.75 is half a circle, which takes 0.25 s or 15 frames. Fourteen frames stop
    // just short of the end, and the three after them pass it with room for rounding.
    backend.RunFrames(14, kDt);  // 0.23 s
    EXPECT_EQ(calls, 0);
    EXPECT_LT(panel.Unfinished()->Progress(), 0.75f);
    backend.RunFrames(3, kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(panel.Unfinished()->Progress(), 0.75f);
}

TEST_F(LevelPanelTest, ANewTransitionOverAPendingOneLogsAndDropsTheOld) {
    LevelPanel& panel = Make(State::Unfinished);
    int first = 0, second = 0;
    LogCapture log;
    panel.AnimateProgressChange(1.0f, [&] { ++first; });
    panel.AnimateProgressChange(0.5f, [&] { ++second; });
    // One second is far longer than either fill needs (0.375 s for the first), so a count of zero
    // means the first completion was dropped, not merely late.
    backend.RunFrames(60, kDt);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Running new transition while old one is still active."});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Each state transition ends through its animation's event, so the screen's chain goes on.
TEST_F(LevelPanelTest, StateTransitionsAndPopsCallTheirCompletions) {
    LevelPanel& panel = Make(State::Locked, false, 0.0f, 2);
    LogCapture log;  // every marker of the animations (sounds, ends) finds its receiver
    int done = 0;
    panel.AnimateUnlock(0.3f, [&] { ++done; });
    backend.RunFrames(70, kDt);
    // An assertion rather than an expectation, because the next lines use the unfinished part that
    // only a completed unlock provides.
    ASSERT_EQ(done, 1);
    EXPECT_FLOAT_EQ(panel.Unfinished()->Progress(), 0.3f);
    panel.AnimateFinishLevel(30.0f, false, false, false, MedalTypeEnum::Gold, [&] { ++done; });
    backend.RunFrames(70, kDt);
    ASSERT_EQ(done, 2);
    panel.PopObjective1([&] { ++done; });
    backend.RunFrames(40, kDt);
    EXPECT_EQ(done, 3);
    LevelPanel& tutorial = Make(State::Unfinished, true);
    tutorial.AnimateFinishTutorial([&] { ++done; });
    backend.RunFrames(70, kDt);
    EXPECT_EQ(done, 4);
    EXPECT_TRUE(tutorial.FinishedTutorial());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

// The excerpt, with the service's answers in the test's hands.
class LevelPanelLeaderboardTest : public LevelPanelTest {
protected:
    // The source is swapped on the excerpt obtained after the cache-only load, so a test must
    // issue a further load before it relies on `answer`. With capture off, the excerpt keeps its
    // own source.
    LevelPanelLeaderboard& Excerpt(LevelPanel& panel, bool capture = true) {
        panel.LoadLeaderboardData("A", true);
        LevelPanelLeaderboard* l = panel.Leaderboard();
        if (capture)
            l->_scoresSource = [this](const std::string& id, bool, LevelPanelLeaderboard::Answer a) {
                requested = id;
                answer = std::move(a);
            };
        backend.Step(kDt);
        return *l;
    }
    std::string Names(LevelPanelLeaderboard& l) const { return l._leaderboardNamesText->GetText(); }

    LevelPanelLeaderboard::Entries friends{{"Ann", "0:20.000"}, {"Bob", "0:21.500"}};
    LevelPanelLeaderboard::Entries everyone{{"Cy", "0:19.000"}};
    std::string requested;
    // The latest request's callback; a new request overwrites it. Its arguments are a failure
    // flag, the id being answered, then the friends and everyone lists, which may be null.
    LevelPanelLeaderboard::Answer answer;
};

TEST_F(LevelPanelLeaderboardTest, ShowsTheAnsweredListsAndFollowsTheScope) {
    LevelPanel& panel = Make(State::Finished);
    LevelPanelLeaderboard& l = Excerpt(panel);
    panel.LoadLeaderboardData("A", false);
    EXPECT_TRUE(l._animator->GetBool(LevelPanelLeaderboard::kLoadingBool));
    answer(false, "A", &friends, &everyone);
    EXPECT_FALSE(l._animator->GetBool(LevelPanelLeaderboard::kLoadingBool));
    EXPECT_EQ(Names(l), "1 - Ann\n2 - Bob");
    EXPECT_EQ(l._leaderboardTimesText->GetText(), "0:20.000\n0:21.500");
    EXPECT_FALSE(l._emptyStateGO->ActiveSelf());
    // Switching scope uses the lists already delivered; no second answer is given here.
    l.EveryoneButtonPressed();
    EXPECT_EQ(Names(l), "1 - Cy");
    EXPECT_NEAR(l._friendsButton->Colors().normalColor.a, 0.3f, 1e-6f);
    l.FriendsButtonPressed();
    // The show animation ends by switching the animator off.
    backend.RunFrames(30, kDt);
    EXPECT_FALSE(l._animator->Enabled());
}

TEST_F(LevelPanelLeaderboardTest, StaleFailedOrLateAnswersChangeNothing) {
    LevelPanel& panel = Make(State::Finished);
    LevelPanelLeaderboard& l = Excerpt(panel);
    panel.LoadLeaderboardData("A", false);
    // Copied because the load of "B" replaces `answer`, and the test still needs the callback for
    // "A".
    auto first = answer;
    panel.LoadLeaderboardData("B", false);
    first(false, "A", &friends, &everyone);  // for an earlier request
    EXPECT_EQ(Names(l), "");
    // A missing everyone list does not stop the friends list from being shown.
    answer(false, "B", &friends, nullptr);
    EXPECT_EQ(Names(l), "1 - Ann\n2 - Bob");
    panel.LoadLeaderboardData("B", false);
    answer(true, "B", nullptr, nullptr);  // a failure keeps what was shown
    EXPECT_EQ(Names(l), "1 - Ann\n2 - Bob");
    EXPECT_FALSE(l._animator->Enabled());
    // The screen closes before the answer arrives.
    panel.LoadLeaderboardData("B", false);
    Destroy(&panel.GetGameObject());
    // The destruction goes through before the late answer is delivered. From here `panel` and `l`
    // must not be used, so the test can only check that the call returns.
    backend.Step(kDt);
    answer(false, "B", &everyone, &everyone);
    SUCCEED();
}

// Without a service that can load, a cache-only load gets no answer and a full one fails at
// once: the excerpt shows its empty state.
TEST_F(LevelPanelLeaderboardTest, WithoutAServiceTheExcerptStaysEmpty) {
    LevelPanel& panel = Make(State::Finished);
    LevelPanelLeaderboard& l = Excerpt(panel, false);
    EXPECT_TRUE(l._animator->Enabled());  // a cache-only request without a copy: on until a full load
    panel.LoadLeaderboardData("A", false);
    // No frame runs after the load, so the failure has already been handled inside the call.
    EXPECT_FALSE(l._animator->Enabled());
    EXPECT_EQ(Names(l), "");
    EXPECT_TRUE(l._emptyStateGO->ActiveSelf());
}

// The cut applies to the name alone: 30 characters become 25, and the "1 - " prefix comes on top.
// Both strings start as "old" to show that earlier content is replaced, and a null list clears
// them.
TEST(LevelPanelLeaderboardTexts, NumbersNamesCutTo25AndNoTrailingBreak) {
    std::string names = "old", scores = "old";
    const LevelPanelLeaderboard::Entries entries{{std::string(30, 'x'), "1"}, {"Bob", "2"}, {"Cy", "3"}};
    LevelPanelLeaderboard::CreateNamesAndScores(&entries, names, scores);
    EXPECT_EQ(names, "1 - " + std::string(25, 'x') + "\n2 - Bob\n3 - Cy");
    EXPECT_EQ(scores, "1\n2\n3");
    LevelPanelLeaderboard::CreateNamesAndScores(nullptr, names, scores);
    EXPECT_EQ(names, "");
    EXPECT_EQ(scores, "");
}

TEST(LevelPanelFinishedTime, FormatsMinutesSecondsAndMilliseconds) {
    // As a float, 24.9 is stored slightly below its decimal value, so cutting off the exact value
    // would give 899 milliseconds; the expected text needs rounding.
    EXPECT_EQ(LevelPanelFinished::TimeText(24.9f), "0:24.900");
    EXPECT_EQ(LevelPanelFinished::TimeText(83.25f), "1:23.250");
    // The sign goes before the minutes and the rest is formatted from the magnitude, so it shows
    // even when the minutes are zero.
    EXPECT_EQ(LevelPanelFinished::TimeText(-1.5f), "-0:01.500");
    EXPECT_EQ(LevelPanelFinished::TimeText(0.0f), "0:00.000");
}

}  // namespace
}  // namespace zorbin
