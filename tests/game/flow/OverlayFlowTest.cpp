#include <algorithm>

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/ui/Image.h"
#include "game/effects/FinishEffect.h"
#include "game/effects/StartEffect.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;

DeathEffect& Death(const FlowRun& run) { return *run.Parts()->_deathEffect.Get(); }
FinishEffect& Finish(const FlowRun& run) { return *run.Parts()->_finishEffect.Get(); }
bool Shown(const Handle<GameObject>& canvas) { return canvas.Get() && canvas->ActiveInHierarchy(); }

// A death without a checkpoint fades the screen to opaque black; the reloaded level starts
// with its own overlay off and opens its start bars.
TEST(OverlayFlow, DeathEndsOpaqueBlackAndTheReloadedLevelShowsNoOverlay) {
    FlowRun run;
    DeathEffect* death = &Death(run);
    EXPECT_FALSE(Shown(death->_overlayCanvasGO));
    // A handle, not the address: the reloaded level's manager may be allocated where this one was.
    const Handle<GameplayManager> first(run.Gm());
    ASSERT_TRUE(run.RunUntil([&] { return first->GameState() == State::Dead; }, 600));
    EXPECT_TRUE(Shown(death->_overlayCanvasGO));
    Color last;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (!first.IsAlive()) return true;
            last = death->_overlayImage->GetColor();
            return false;
        },
        120));
    EXPECT_EQ(last, Color(0.0f, 0.0f, 0.0f, 1.0f));  // the last frame before the reload

    DeathEffect& again = Death(run);
    EXPECT_FALSE(Shown(again._overlayCanvasGO));
    EXPECT_NE(FindObjectOfType<StartEffect>(), nullptr);
    run.RunFor(1.1f);
    EXPECT_EQ(FindObjectOfType<StartEffect>(), nullptr);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
}

// A respawn at a checkpoint keeps playing: nothing covers the screen at any point.
TEST(OverlayFlow, CheckpointRespawnNeverCoversTheScreen) {
    FlowLevelDef def;
    def.checkpointX = 6.0f;
    FlowRun run(def);
    GameplayManager* gm = run.Gm();
    bool covered = false;
    float farthest = 0.0f;
    bool respawned = false;
    run.RunUntil(
        [&] {
            covered |= Death(run).OverlayActive() || Finish(run).OverlayActive();
            const float x = run.Body()->Position().x;
            if (x < farthest - 5.0f) respawned = true;
            farthest = std::max(farthest, x);
            return respawned;
        },
        900);
    ASSERT_TRUE(respawned);
    run.RunFor(0.5f);
    EXPECT_EQ(run.Gm(), gm);
    EXPECT_EQ(gm->GameState(), State::Playing);
    EXPECT_FALSE(covered);
    EXPECT_FALSE(Death(run).OverlayActive());
}

// The finish flashes white at the line and leaves the screen white for the next scene.
TEST(OverlayFlow, FinishOverlayIsWhiteAndTheCompleteScreenReplacesIt) {
    FlowLevelDef def;
    def.finishX = 12.0f;
    FlowRun run(def);
    GameplayManager* gm = run.Gm();
    ASSERT_TRUE(run.RunUntil([&] { return gm->GameState() == State::Finished; }, 600));
    FinishEffect& finish = Finish(run);
    EXPECT_TRUE(Shown(finish._overlayCanvasGO));
    const Color flash = finish._overlayImage->GetColor();
    EXPECT_EQ(flash.r + flash.g + flash.b, 3.0f);
    EXPECT_GT(flash.a, 0.9f);  // the flash at the line
    Color last;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (run.Active() != FlowRun::kScene) return true;
            last = finish._overlayImage->GetColor();
            return false;
        },
        200));
    EXPECT_EQ(last, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(run.Active(), GameScenesManager::kLevelCompleteSceneName);
    EXPECT_EQ(FindObjectOfType<FinishEffect>(), nullptr);
}

}  // namespace
}  // namespace zorbin::test
