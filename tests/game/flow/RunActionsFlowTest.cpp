#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/app/ReplayFile.h"
#include "game/core/IntroController.h"
#include "game/data/ContentRoot.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/PracticeRun.h"
#include "game/gameplay/WatchRun.h"
#include "game/regional/PrivacyContorller.h"
#include "game/services/LocalGameService.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/LevelPanelFinished.h"
#include "game/ui/menus/LevelSelectionManager.h"
#include "game/ui/menus/LevelSelectionSetup.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 11;  // W0L11: two checkpoints, a leaderboard
using State = GameplayManager::GameStateEnum;

// The authored level finished by its proof on 60 frames a second, as a player in the window
// plays; then the level selection, driven by keys and pads only.
struct RunActions {
    RunActions() {
        FreshStore("run-actions");
        PreferenceStore::Shared().SetInt(PrivacyContorller::kPrivacyKey, 1);
        PreferenceStore::Shared().SetInt(IntroController::kFirstStartKey, 1);
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        std::string error;
        const auto scene = LevelRunner::PrepareLevel("W0L11", error);
        ContentRoot::EnsureDefault();
        const auto proof = ReplayFile::Load((Resources::Root() / "proofs" / "W0L11.all.json").string(), error);
        if (!scene || !proof) {
            ADD_FAILURE() << error;
            return;
        }
        MainGameSetup::Setup(0, kLevel);
        report = LevelRunner::Run(backend, *scene, *proof);
        script.Attach(backend.GetRuntime());
        // The tutorials before it finished, and all of it seen on the level selection already.
        GameDataManager& data = *GameDataManager::Instance();
        for (int n = 0; n <= kLevel; ++n) {
            if (n < kLevel) data.SetLevelDynamicDataForCurrentPlayer(0, n, LevelDynamicData(true, 1, false, false, false, 30));
            data.SetPresentedLevelDynamicDataForCurrentPlayer(0, n, data.LevelDynamicDataForCurrentPlayer(0, n));
        }
    }
    ~RunActions() { script.Detach(); }

    LevelSelectionManager* Selection() const { return FindObjectOfType<LevelSelectionManager>(); }
    LevelPanelFinished* Part() const {
        LevelSelectionManager* s = Selection();
        LevelPanel* p = s ? s->Panel(kLevel) : nullptr;
        return p ? p->Finished() : nullptr;
    }
    void Press(KeyCode key) {
        script.KeyPress(script.Frame(), key);
        backend.RunFrames(2, kDt);
    }
    bool RunUntil(const std::function<bool()>& p, int frames) { return backend.RunUntil(p, frames, kDt); }
    // Opens the level selection on the level and waits for it to take input.
    void OpenSelection() {
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, kLevel);
        SceneManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        ASSERT_TRUE(RunUntil([&] { return Selection() && Selection()->InputEnabled(); }, 900));
        ASSERT_TRUE(RunUntil([&] { return Selection()->CurrentPage() == kLevel; }, 10)) << Selection()->CurrentPage();
    }
    // Into the level, past a hint screen on the way.
    void EnterLevel() {
        ASSERT_TRUE(RunUntil([&] { return SceneManager::ActiveSceneName() != GameScenesManager::kLevelSelectionSceneName; }, 120));
        if (SceneManager::ActiveSceneName() == GameScenesManager::kHintMenuSceneName) {
            backend.RunFrames(60, kDt);
            Press(KeyCode::Return);
        }
        ASSERT_TRUE(RunUntil([&] {
            const auto* gm = FindObjectOfType<GameplayManager>();
            return gm && gm->GameState() == State::Playing;
        }, 300));
    }

    HeadlessBackend backend;
    InputScript script;
    LevelRunner::Report report;
};

TEST(RunActionsFlow, KeysPractiseFromTheChosenCheckpointAndWatchTheRunToItsEnd) {
    RunActions run;
    ASSERT_EQ(run.report.outcome, "finished");
    run.OpenSelection();
    LevelPanelFinished* part = run.Part();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->PracticeOffered());
    EXPECT_TRUE(part->WatchOffered());

    // R opens the checkpoints on the last one; left picks the first, Escape closes, Enter starts.
    run.Press(KeyCode::R);
    ASSERT_TRUE(part->ChooserOpen());
    EXPECT_EQ(part->Choice(), 1);
    run.Press(KeyCode::Escape);
    EXPECT_FALSE(part->ChooserOpen());
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameScenesManager::kLevelSelectionSceneName);
    run.Press(KeyCode::R);
    run.Press(KeyCode::LeftArrow);
    EXPECT_EQ(part->Choice(), 0);
    EXPECT_EQ(run.Selection()->CurrentPage(), kLevel);  // the arrows pick, they do not page
    run.Press(KeyCode::Return);
    run.EnterLevel();
    ASSERT_EQ(PlayModeSetup::PlayMode(), PlayModeSetup::PlayModeEnum::Practice);
    ASSERT_NE(PracticeRun::Instance(), nullptr);
    const Checkpoint* cp = PracticeRun::Instance()->PracticeCheckpoint();
    ASSERT_NE(cp, nullptr);
    std::vector<Checkpoint*> all;
    FindObjectsOfType<Checkpoint>(all);
    float first = 1e9f;
    for (const Checkpoint* c : all) first = std::min(first, c->GetTransform().Position().x);
    EXPECT_EQ(cp->GetTransform().Position().x, first);

    // W watches the run on the same 60 frames a second: it ends where it ended, on its own.
    PlayModeSetup::Reset();
    run.OpenSelection();
    const auto best = LocalGameService::Instance()->BestRun(GameDataManager::Instance()->LevelStaticData(0, kLevel).AndroidLeaderboardID());
    ASSERT_TRUE(best.has_value());
    run.Press(KeyCode::W);
    run.EnterLevel();
    ASSERT_NE(WatchRun::Instance(), nullptr);
    const auto* gm = FindObjectOfType<GameplayManager>();
    ASSERT_TRUE(run.RunUntil([&] { return gm->GameState() != State::Playing && gm->GameState() != State::Paused; }, 2000));
    EXPECT_FALSE(WatchRun::Instance()->Diverged());
    EXPECT_EQ(gm->GameState(), State::Finished);
    // Read as the report of the run it watches was: at the end of the frame it finished in.
    EXPECT_NEAR(TimeManager::Instance()->LevelElapsedTime(), run.report.time, 1e-4f);
    ASSERT_TRUE(run.RunUntil([&] { return SceneManager::ActiveSceneName() == GameScenesManager::kLevelSelectionSceneName; }, 600));
}

}  // namespace
}  // namespace zorbin::test
