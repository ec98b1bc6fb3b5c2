/*
 * Runs small levels described in text and checks how the objects in them answer the player, nearby
 * surfaces or the count of finished objectives. Each test builds a LevelRun first, then advances
 * it by frames and reads components and managers in between. Some objects come from the level
 * text, others are added by hand to the running level. The player moves by its own run, or is
 * placed and driven by setting its body's position and velocity.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/gameplay/AutoSetColor.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"

namespace zorbin::test {
namespace {

TEST(LevelObjects, DebugSwitchesWarnInOrder) {
    // Created before the run because the warnings come while the level is being set up: they are
    // checked before the test asks for any frame.
    LogCapture log;
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "NeutralGround"),
                       R"(,"debug":{"showAllSpeedUpPickups":true,"hideAllObjectivePickups":true,"unlockAllPlatforms":true})"));
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"ShowAllBolts is active.", "HideAllObjectivePickups is active.",
                                                        "UnlockAllPlatforms is active."}));
}

TEST(LevelObjects, AutoSetColorTakesTheNearerSurfaceAboveOnATie) {
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "NeutralGround") + "," + Box(30, 4.7f, 2, 0.4f, "RedGround") + "," +
                       Box(30, 5.7f, 2, 0.4f, "BlueGround")));
    // Between a red top at 4.9 and a blue bottom at 5.5: 0.3 each way.
    GameObject& probe = GameObject::Create("probe");
    probe.GetTransform().SetPosition({30.0f, 5.2f, 0.0f});
    auto& colour = probe.AddComponent<PlayerColor>();
    // Starts red so that the blue expected below proves a change.
    colour.SetColor(ZorbinColor::Red);
    probe.AddComponent<AutoSetColor>().mask = GameLayers::Mask(GameLayers::kGround);
    run.Run(3);
    EXPECT_EQ(colour.CurrentColor(), ZorbinColor::Blue);
    // Now 0.2 above the red top and 0.4 below the blue bottom, so red is nearer.
    probe.GetTransform().SetPosition({30.0f, 5.1f, 0.0f});
    run.Run(2);
    EXPECT_EQ(colour.CurrentColor(), ZorbinColor::Red);
}

TEST(LevelObjects, FrozenBodyFallsWhenThePlayerComesAndFreezesForGoodAfter) {
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "NeutralGround")));
    GameObject& rock = GameObject::Create("rock");
    rock.GetTransform().SetPosition({20.0f, 6.0f, 0.0f});
    auto& body = rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    // Inactive while the component is added, so that _rigidbody2D is set by the time the rock is
    // activated.
    rock.SetActive(false);
    auto& dyn = rock.AddComponent<MakeDynamicWhenPlayerIsClose>();
    dyn._rigidbody2D = &body;
    rock.SetActive(true);
    EXPECT_FALSE(body.Simulated());
    run.RunUntil([&] { return run.Pos().x >= 14.9f; }, 300);
    EXPECT_FALSE(body.Simulated());
    run.RunUntil([&] { return body.Simulated(); }, 20);
    // The rock is at x 20: it is still frozen at 14.9 and falls once the player is within 5 units.
    EXPECT_GE(run.Pos().x, 15.0f);
    run.RunUntil([&] { return !body.Simulated(); }, 300);
    // Frozen again 5 units past the rock; the component has then disabled itself, so it will not
    // free the body a second time.
    EXPECT_GE(run.Pos().x, 25.0f);
    EXPECT_FALSE(dyn.Enabled());
}

// A trigger sees the zorbin only where each physics step leaves it: at skate speeds a step
// passes the whole finish line, which must count all the same, once.
TEST(LevelObjects, TheFinishLineCatchesAZorbinThatPassesItWithinOneStep) {
    for (const float speed : {8.5f, 60.0f, 150.0f}) {
        LevelRun run(Level(Box(300, 0.25f, 600, 0.5f, "NeutralGround")));
        int finishes = 0;
        const Subscription counting = EnvironmentManager::Instance()->_levelFinish->PlayerDidEnterFinishEvent.Add([&] { ++finishes; });
        run.Run(2);
        run.body->SetPosition({495.3f, run.Pos().y});
        // The speed is set anew before each step so that it holds throughout. At 8.5 a step of
        // 0.02 s covers 0.17 units, at 150 it covers 3.
        for (int i = 0; i < 30 && run.Pos().x < 520.0f; ++i) {
            run.body->SetVelocity({speed, 0.0f});
            run.Run(1);
        }
        EXPECT_EQ(finishes, 1) << speed << " m/s";
    }
}

TEST(LevelObjects, SpeedUpPickupsShowByFinishedObjectives) {
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "NeutralGround"),
                       R"(,"speedUpPickups":[{"pos":[40,1],"objectivesToUnlock":2},{"pos":[45,1],"objectivesToUnlock":0}])"));
    run.Run(1);
    std::vector<SpeedUpPickup*> pickups;
    // The true also finds inactive objects; the first pickup is hidden at this point and would
    // otherwise be missed.
    FindObjectsOfType<SpeedUpPickup>(pickups, true);
    ASSERT_EQ(pickups.size(), 2u);
    auto* m = SpeedUpPickupManager::Instance();
    EXPECT_FALSE(pickups[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pickups[1]->GetGameObject().ActiveSelf());
    m->SetNumberOfFinishedObjectives(3);
    EXPECT_TRUE(pickups[0]->GetGameObject().ActiveSelf());
    // One finished objective is below the two needed, so a pickup already shown is hidden again.
    m->SetNumberOfFinishedObjectives(1);
    EXPECT_FALSE(pickups[0]->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace zorbin::test
