/*
 * Drives the betatest, demo and mobile demo scenes through their buttons, idle time and touches.
 * ToolRun loads a scene by name on a fresh store, and the tests then click a button or script some
 * input and step frames until the expected scene is active. Clicks call the button's handler
 * directly, so changes to the progress can be checked at once, while scene changes need frames to
 * pass. Waits are given in seconds and turned into frames of 0.02 s.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/ToolScenes.h"
#include "game/tools/BetatestManager.h"
#include "game/tools/DemoManager.h"
#include "game/tools/DemoMenuManager.h"
#include "game/tools/MobileDemoManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 0.02f;

// One of the tool scenes entered by name, as `--scene` does, on a store of its own.
class ToolRun {
public:
    ToolRun(const char* scene, const std::string& tag) {
        // The tag keeps runs within one test apart: the betatest loop makes four, one for each
        // button.
        FreshStore("tools-" + tag + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        script.Attach(backend.GetRuntime());
        SceneManager::LoadScene(scene);
        backend.RunFrames(3, kDt);
    }
    // Runs before the members are destroyed, so the script lets go of the runtime while the
    // backend still exists.
    ~ToolRun() { script.Detach(); }

    GameDataManager& Data() { return *GameDataManager::Instance(); }
    // Goes past pointer input and hit testing. A missing button is reported by name and ends only
    // this function, not the calling test.
    void Click(const char* button) {
        GameObject* go = GameObject::Find(button);
        ASSERT_NE(go, nullptr) << button;
        go->GetComponent<Button>()->onClick.Invoke();
    }
    std::string Active() const { return SceneManager::ActiveSceneName(); }
    bool RunUntilScene(const std::string& name, float seconds) {
        // For example, 2 s become 100 frames.
        return backend.RunUntil([&] { return Active() == name; }, static_cast<int>(seconds / kDt), kDt);
    }
    // Some progress and a stray preference key, so a reset shows.
    void SeedProgress() {
        Data().SetLevelDynamicDataForCurrentPlayer(0, 2, LevelDynamicData(true, 1.0f, true, false, false, 42.0f));
        PreferenceStore::Shared().SetInt("SomeKey", 3);
    }

    HeadlessBackend backend;
    InputScript script;
};

TEST(ToolsFlowTest, EachBetatestButtonSetsTheProgressUpAndGoesToTheMainMenu) {
    struct Case {
        const char* button;
        // keepsOld means that the seeded key and time survive. allFinished and allObjectives say
        // what has to hold for the levels of all worlds.
        bool keepsOld, allFinished, allObjectives;
    };
    for (const Case& c : {Case{"StartOverButton", false, false, false}, Case{"ContinueButton", true, false, false},
                          Case{"UnlockAllButton", false, true, false}, Case{"CompleteAllButton", false, true, true}}) {
        SCOPED_TRACE(c.button);
        ToolRun run(ToolScenes::kBetatestSceneName, c.button);
        ASSERT_EQ(run.Active(), ToolScenes::kBetatestSceneName);
        run.SeedProgress();
        run.Click(c.button);
        ASSERT_TRUE(run.RunUntilScene(GameScenesManager::kMainMenuSceneName, 2.0f));

        GameDataManager& data = run.Data();
        EXPECT_EQ(PreferenceStore::Shared().HasKey("SomeKey"), c.keepsOld);
        // The seeded 42 s identify the old record: a reset drops it, and the buttons that finish
        // the levels replace it with 100 s.
        EXPECT_EQ(data.LevelDynamicDataForCurrentPlayer(0, 2).Time() == 42.0f, c.keepsOld);
        int levels = 0, finished = 0, objectives = 0;
        for (int w = 0; w < data.NumberOfWorlds(); ++w)
            for (int l = 0; l < data.WorldStaticData(w).NumberOfLevels(); ++l) {
                const LevelDynamicData r = data.LevelDynamicDataForCurrentPlayer(w, l);
                const LevelDynamicData shown = data.PresentedLevelDynamicDataForCurrentPlayer(w, l);
                ++levels;
                // Counts a level only if its presented record is finished too, so the menus have
                // nothing left to present for it. The time of 100 s also rules out a leftover
                // seeded record.
                if (r.IsFinished() && r.Progress() == 1.0f && r.Time() == 100.0f && shown.IsFinished()) ++finished;
                objectives += r.NumberOfCompletedObjectives();
            }
        // Without levels the comparisons below would hold trivially, as 0 equals 0.
        ASSERT_GT(levels, 8);
        if (c.allFinished) {
            EXPECT_EQ(finished, levels);
            EXPECT_EQ(objectives, c.allObjectives ? 3 * levels : 0);
            EXPECT_TRUE(data.GameDynamicData().CurrentPlayerData().SpeedUpPickupsHintWasShown());
        } else if (!c.keepsOld) {
            EXPECT_EQ(finished + objectives, 0) << "a fresh start";
        }
    }
}

TEST(ToolsFlowTest, TheDemoStandGoesBackToItsMenuAfterFortyIdleSecondsAndAnyInputRestartsTheCount) {
    ToolRun run(ToolScenes::kDemoSceneName, "idle");
    // The manager comes from the demo scene but has to go on counting after the main menu has
    // replaced that scene.
    ASSERT_NE(DemoManager::Instance(), nullptr);
    SceneManager::LoadScene(GameScenesManager::kMainMenuSceneName);
    run.backend.RunFrames(2, kDt);
    // A key at 30 s restarts the count: 40 s after the start the stand is still in the menu.
    const int keyFrame = run.script.Frame() + static_cast<int>(30.0f / kDt);
    run.script.KeyPress(keyFrame, KeyCode::Space);
    // 41 s are 2050 frames and the key comes at frame 1500, so only 11 s of the new count have
    // passed here. Without the restart the 40 s would already be over.
    run.backend.RunFrames(static_cast<int>(41.0f / kDt), kDt);
    EXPECT_EQ(run.Active(), GameScenesManager::kMainMenuSceneName);
    // About 29 s of the count are left, so 31 s allow a small margin.
    EXPECT_TRUE(run.RunUntilScene(ToolScenes::kDemoSceneName, 31.0f));
    EXPECT_LT(DemoManager::Instance()->_nothingPressedTime, 1.0f) << "the count starts over with the reset";
}

TEST(ToolsFlowTest, FourFingersHeldForTwoSecondsOpenTheMobileDemoAndLiftingOneResetsTheCount) {
    ToolRun run(ToolScenes::kMobileDemoSceneName, "fingers");
    ASSERT_NE(MobileDemoManager::Instance(), nullptr);
    SceneManager::LoadScene(GameScenesManager::kMainMenuSceneName);
    run.backend.RunFrames(2, kDt);
    // The touches are scheduled relative to this frame: lifting at f + 75 is 1.5 s into the hold,
    // and the return at f + 80 comes 0.1 s later.
    const int f = run.script.Frame();
    for (int finger = 0; finger < 4; ++finger)
        run.script.TouchDown(f, {100.0f + 200.0f * finger, 400.0f}, finger);
    // One finger lifts after 1.5 s and comes back a moment later: the hold starts over.
    run.script.TouchUp(f + 75, {100.0f, 400.0f}, 0);
    run.script.TouchDown(f + 80, {100.0f, 400.0f}, 0);
    // The first touches are 3.4 s old by now, so a count that ignored the lifted finger would have
    // opened the demo already.
    run.backend.RunFrames(80 + 90, kDt);  // 1.8 s since the finger came back
    EXPECT_EQ(run.Active(), GameScenesManager::kMainMenuSceneName);
    // Only about 0.2 s of the new hold are missing, well within the 0.5 s allowed.
    EXPECT_TRUE(run.RunUntilScene(ToolScenes::kMobileDemoSceneName, 0.5f));
}

TEST(ToolsFlowTest, TrainingStartsTheFirstLevelOnAFreshProgress) {
    ToolRun run(ToolScenes::kDemoSceneName, "training");
    run.SeedProgress();
    run.Click("TrainingButton");
    // This and the checks up to the scene wait run without a frame in between, so the click itself
    // must reset the progress and choose the level.
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("SomeKey"));
    EXPECT_FALSE(run.Data().LevelDynamicDataForCurrentPlayer(0, 2).IsFinished());
    EXPECT_EQ(MainGameSetup::StaticWorldNum(), 0);
    EXPECT_EQ(MainGameSetup::StaticLevelNum(), 0);
    EXPECT_TRUE(run.RunUntilScene(run.Data().LevelStaticData(0, 0).SceneName(), 3.0f));
}

TEST(ToolsFlowTest, CompetitionOpensWorldZeroAndStartsItsLevelSeven) {
    ToolRun run(ToolScenes::kDemoSceneName, "competition");
    run.Click("CompetitionButton");
    GameDataManager& data = run.Data();
    for (int l = 0; l < data.WorldStaticData(0).NumberOfLevels(); ++l) {
        const LevelDynamicData r = data.LevelDynamicDataForCurrentPlayer(0, l);
        EXPECT_TRUE(r.IsFinished() && r.AllObjectivesCompleted() && r.Time() == 100.0f) << "level " << l;
        EXPECT_TRUE(data.PresentedLevelDynamicDataForCurrentPlayer(0, l).IsFinished());
    }
    if (data.NumberOfWorlds() > 1) {
        // Only world 0 is filled in; the first level of the next world must stay unfinished.
        EXPECT_FALSE(data.LevelDynamicDataForCurrentPlayer(1, 0).IsFinished());
    }
    EXPECT_EQ(MainGameSetup::StaticWorldNum(), 0);
    EXPECT_EQ(MainGameSetup::StaticLevelNum(), 7);
    // The level's hint comes first when it is due; Enter goes on from it.
    const std::string level = data.LevelStaticData(0, 7).SceneName();
    // At most 20 rounds of 10 frames, or 4 s. Enter is sent again in each round that finds the
    // hint still open, so a press that comes too early does not strand the test.
    for (int i = 0; i < 20 && run.Active() != level; ++i) {
        if (run.Active() == GameScenesManager::kHintMenuSceneName) run.script.KeyPress(run.script.Frame() + 1, KeyCode::Return);
        run.backend.RunFrames(10, 0.02f);
    }
    EXPECT_EQ(run.Active(), level);
}

TEST(ToolsFlowTest, TheDemoMenuShowsAWorldZeroLevelSevenTimeOnlyBelowNinetySeconds) {
    struct Case {
        float time;
        bool shown;
    };
    // The two times sit on either side of the limit: 89.5 is shown, while exactly 90 is not.
    for (const Case& c : {Case{89.5f, true}, Case{90.0f, false}}) {
        SCOPED_TRACE(c.time);
        // ToolRun loads its scene in the constructor, which would be too early here: the time has
        // to be stored before the demo menu is built.
        FreshStore("tools-best");
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        HeadlessBackend backend;
        GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
            0, 7, LevelDynamicData(true, 1.0f, false, false, false, c.time));
        SceneManager::LoadScene(ToolScenes::kDemoSceneName);
        backend.RunFrames(2, kDt);
        auto* menu = FindObjectOfType<DemoMenuManager>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->_prevBestTimeText->Enabled(), c.shown);
        // The stored key goes with the text: a time that is not shown must not leave a key behind
        // either.
        EXPECT_EQ(PreferenceStore::Shared().HasKey(DemoMenuManager::kPrevBestTimeKey), c.shown);
        if (c.shown) {
            EXPECT_EQ(menu->_prevBestTimeText->GetText(), DemoMenuManager::PrevBestTimeText(89.5f));
        }
    }
    // The seconds are padded to two digits and followed by three decimals, so 5.25 reads 05.250 on
    // the line below the caption.
    EXPECT_EQ(DemoMenuManager::PrevBestTimeText(5.25f), std::string(DemoMenuManager::kPrevBestTimeCaption) + "\n05.250");
}

}  // namespace
}  // namespace zorbin::test
