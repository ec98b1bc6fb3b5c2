#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "game/app/LevelRunner.h"
#include "game/app/ReplayFile.h"
#include "game/data/ContentRoot.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/hud/HUDManager.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RandomPlatformColor.h"
#include "engine/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelArt.h"
#include "game/scenes/LevelSceneBuilder.h"

// A death or a restart reloads the level scene, which takes over the platforms that never
// change in play: the reloaded level must be the level a fresh load gives, and play on it
// must run as on a fresh one, step for step.
namespace zorbin::test {
namespace {

namespace fs = std::filesystem;

// Locks, coins, crystals, speed-ups and checkpoints.
constexpr const char* kLevel = "W1L11";
constexpr float kFrame = 1.0f / 60.0f;

ReplayFile Proof(const std::string& kind) {
    ContentRoot::EnsureDefault();
    std::string error;
    auto replay = ReplayFile::Load((Resources::Root() / "proofs" / (std::string(kLevel) + "." + kind + ".json")).string(), error);
    EXPECT_TRUE(replay) << error;
    return replay ? *replay : ReplayFile{};
}

std::string Num(float f) {
    char b[32];
    std::snprintf(b, sizeof b, "%a", static_cast<double>(f));
    return b;
}
std::string Num(glm::vec3 v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z); }

// Names without the instance numbers some carry ("Reflection Camera id1456 for 1788").
std::string Name(const GameObject& go) {
    std::string out;
    for (char c : go.Name())
        if (!std::isdigit(static_cast<unsigned char>(c)) || out.empty() || out.back() != '#') out += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    return out;
}

// Every object of the loaded scenes but the persistent one, in the frame's order: where it
// stands, whether it is active, its components and whether they are on, its colliders'
// shapes, and whether its renderers were seen in the last frame.
std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    std::function<void(const GameObject&, const std::string&)> walk = [&](const GameObject& go, const std::string& path) {
        const Transform& t = go.GetTransform();
        std::string line = path + Name(go) + " active " + std::to_string(go.ActiveSelf()) +
                           std::to_string(go.ActiveInHierarchy()) + " tag " + go.Tag() + " layer " +
                           std::to_string(go.Layer()) + " at " + Num(t.Position()) + " turned " +
                           Num(glm::vec3(t.Rotation().x, t.Rotation().y, t.Rotation().z)) + Num(t.Rotation().w) +
                           " scaled " + Num(t.LossyScale());
        for (const auto& c : go.Components()) {
            line += " | " + std::string(typeid(*c).name()) + (c->Enabled() ? "" : " off");
            if (const auto* col = dynamic_cast<const Collider2D*>(c.get()))
                line += " trigger " + std::to_string(col->IsTrigger()) + " offset " + Num(glm::vec3(col->Offset(), 0.0f));
            if (const auto* box = dynamic_cast<const BoxCollider2D*>(c.get())) line += " box " + Num(glm::vec3(box->Size(), 0.0f));
            if (const auto* circle = dynamic_cast<const CircleCollider2D*>(c.get())) line += " circle " + Num(circle->Radius());
            if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(c.get()))
                for (glm::vec2 p : poly->Points()) line += " " + Num(glm::vec3(p, 0.0f));
            if (const auto* r = dynamic_cast<const Renderer*>(c.get())) line += r->IsVisible() ? " seen" : " unseen";
        }
        lines.push_back(line);
        for (const Transform* child : t.Children()) walk(child->GetGameObject(), path + Name(go) + "/");
    };
    for (const auto& scene : Runtime::Current().Scenes()) {
        if (scene->IsPersistent()) continue;
        for (const GameObject* root : scene->RootObjects()) walk(*root, scene->Name() + ":");
    }
    return lines;
}

// A platform the reload takes over: no lock, no drawn colour.
Handle<GameObject> PlainPlatform() {
    GameObject* platforms = GameObject::Find("Platforms");
    if (!platforms) return {};
    for (const Transform* t : platforms->GetTransform().Children()) {
        GameObject& go = t->GetGameObject();
        if (t->ChildCount() == 0 && !go.GetComponent<RandomPlatformColor>()) return Handle<GameObject>(&go);
    }
    return {};
}

// A coin the zorbin has not picked; a reload takes it over.
Handle<GameObject> UnpickedCoin() {
    std::vector<Coin*> coins;
    FindObjectsOfType<Coin>(coins);
    for (Coin* c : coins)
        if (!c->PickedUp()) return Handle<GameObject>(&c->GetGameObject());
    return {};
}

// What the level's coin count says: coins, picked, hidden.
std::string CoinCount() {
    const CoinManager* m = CoinManager::Instance();
    return m ? std::to_string(m->NumberOfCoins()) + " " + std::to_string(m->NumberOfPickedCoins()) + " " +
                   std::to_string(m->HideCoins())
             : "none";
}

// The zorbin stood at the same place on every frame of both runs (no zorbin is NaN).
void ExpectSamePaths(const std::vector<glm::vec2>& fresh, const std::vector<glm::vec2>& other, const char* otherName) {
    ASSERT_EQ(fresh.size(), other.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        if (!(fresh[i] == other[i]) && !(std::isnan(fresh[i].x) && std::isnan(other[i].x))) {
            ADD_FAILURE() << "frame " << i << ": fresh (" << fresh[i].x << ", " << fresh[i].y << "), " << otherName << " ("
                          << other[i].x << ", " << other[i].y << ")";
            return;
        }
}

glm::vec2 PlayerPos() {
    auto* player = FindObjectOfType<PlayerController>();
    auto* body = player ? player->GetComponent<Rigidbody2D>() : nullptr;
    return body ? body->Position() : glm::vec2(NAN);
}

// The level on fresh progress, in the game's own scenes, as the command line plays it.
class GameLevel {
public:
    static fs::path Folder() { return fs::temp_directory_path() / ("zorbin-reload-" + std::to_string(::getpid())); }

    // On the progress an earlier one left with `keep`, else on fresh progress.
    explicit GameLevel(bool keep = false) {
        const fs::path dir = Folder();
        if (!keep) fs::remove_all(dir);
        PreferenceStore::ResetShared(dir);
        backend = std::make_unique<HeadlessBackend>();
        // Dressed as the game is: most of what a reload keeps is art.
        LevelArt::Install();
        RegisterGameScenes();
        SceneRegistry::Register("ReloadTestBlank", [](Scene&) {});
        std::string error;
        auto name = LevelRunner::SetupLevel(kLevel, error);
        EXPECT_TRUE(name) << error;
        scene = name.value_or("");
    }
    ~GameLevel() {
        backend.reset();
        LevelSceneBuilder::Decorate() = _undressed;
        PreferenceStore::ResetShared(std::nullopt);
    }
    void Load(const std::string& name, int frames) {
        SceneManager::LoadScene(name);
        backend->RunFrames(frames, kFrame);
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::string scene;

private:
    const LevelSceneBuilder::Decorators _undressed = LevelSceneBuilder::Decorate();
};

// The progress folder goes when the test ends.
struct FolderGone {
    ~FolderGone() {
        std::error_code ignored;
        fs::remove_all(GameLevel::Folder(), ignored);
    }
};

TEST(LevelReload, AReloadAfterPlayLeavesTheLevelAsAFreshLoadDoes) {
    const FolderGone gone;
    GameLevel game;
    const ReplayFile replay = Proof("all");
    InputScript script;
    script.Attach(game.backend->GetRuntime());
    SceneManager::LoadScene(game.scene);
    // Play the proof's route until coins and a crystal are in, short of the first checkpoint
    // (a death there would respawn at it, not reload).
    size_t next = 0;
    int frame = 0;
    for (; frame < 2000; ++frame) {
        for (; next < replay.events.size() && replay.events[next].frame <= frame; ++next)
            if (replay.events[next].frame == frame) LevelRunner::Feed(script, replay.events[next]);
        game.backend->Step(kFrame);
        const auto* crystals = CrystalManager::Instance();
        if (crystals && crystals->NumberOfPickedCrystals() > 0) break;
    }
    ASSERT_LT(PlayerPos().x, 75.0f) << "past the first checkpoint";
    ASSERT_GT(CoinManager::Instance()->NumberOfPickedCoins(), 0);
    ASSERT_EQ(CrystalManager::Instance()->NumberOfPickedCrystals(), 1);
    std::vector<PlatformLock*> locks;
    FindObjectsOfType<PlatformLock>(locks);
    ASSERT_FALSE(locks.empty());
    locks.front()->Unlock();
    const Handle<GameObject> plain = PlainPlatform();
    ASSERT_TRUE(plain);
    const Handle<GameObject> props(GameObject::Find("Windmill"));
    ASSERT_TRUE(props);
    const Handle<GameObject> coin = UnpickedCoin();
    ASSERT_TRUE(coin);

    // The zorbin dies: the level reloads once the death has been shown.
    Handle<GameplayManager> before(FindObjectOfType<GameplayManager>());
    auto* player = FindObjectOfType<PlayerController>();
    player->PlayerDidHitDeadlyElementEvent.Invoke(*player);
    ASSERT_TRUE(game.backend->RunUntil([&] { return !before; }, 600, kFrame));
    game.backend->RunFrames(40, kFrame);
    EXPECT_TRUE(plain) << "the platform was built again instead of kept";
    EXPECT_TRUE(props) << "the props were built again instead of kept";
    EXPECT_TRUE(coin) << "the coin was built again instead of kept";
    const std::vector<std::string> reloaded = Snapshot();
    const std::string reloadedCoins = CoinCount();
    // A kept coin counts for the new level when the zorbin runs into it.
    if (coin) {
        auto* player = FindObjectOfType<PlayerController>();
        ASSERT_TRUE(player);
        const int picked = CoinManager::Instance()->NumberOfPickedCoins();
        player->GetComponent<Rigidbody2D>()->SetPosition(glm::vec2(coin->GetTransform().Position()));
        game.backend->RunFrames(3, kFrame);
        EXPECT_TRUE(coin->GetComponent<Coin>()->PickedUp());
        EXPECT_GT(CoinManager::Instance()->NumberOfPickedCoins(), picked);
    }
    EXPECT_GT(reloaded.size(), 300u);

    // A fresh load of the same level on the same progress: another scene first, so nothing is kept.
    game.Load("ReloadTestBlank", 1);
    EXPECT_FALSE(plain);
    SceneManager::LoadScene(game.scene);
    ASSERT_TRUE(game.backend->RunUntil([&] { return FindObjectOfType<GameplayManager>() != nullptr; }, 5, kFrame));
    // As many frames after the load as above: the reload happened in the frame that ended the wait.
    game.backend->RunFrames(40, kFrame);
    const std::vector<std::string> fresh = Snapshot();
    EXPECT_EQ(reloadedCoins, CoinCount());

    ASSERT_EQ(reloaded.size(), fresh.size());
    int differences = 0;
    for (size_t i = 0; i < fresh.size() && differences < 10; ++i)
        if (reloaded[i] != fresh[i]) {
            ++differences;
            ADD_FAILURE() << "reloaded: " << reloaded[i] << "\nfresh:    " << fresh[i];
        }
}

// A restart made while the game's time is slowed or stopped (the pause menu's restart, a
// death's slow motion) starts the level on the steps a fresh load starts it on: the old
// level's time scale must not reach the new level's first frame.
TEST(LevelReload, ALevelRestartedInSlowOrStoppedTimeStartsOnAFreshLoadsSteps) {
    const FolderGone gone;
    const auto stepsAfterLoad = [](GameLevel& game) {
        int steps = 0;
        const Subscription counting = game.backend->GetRuntime().PhysicsStepEvent.Add([&](float) { ++steps; });
        SceneManager::LoadScene(game.scene);
        game.backend->RunFrames(30, kFrame);
        return steps;
    };
    int expected = 0;
    {
        GameLevel fresh;
        fresh.Load("ReloadTestBlank", 1);
        expected = stepsAfterLoad(fresh);
    }
    EXPECT_EQ(expected, 25);  // half a second of 0.02 s steps
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "dying");
        GameLevel game;
        game.Load(game.scene, 120);
        if (paused) {
            FindObjectOfType<HUDManager>()->PauseButtonPressed();
        } else {
            auto* player = FindObjectOfType<PlayerController>();
            player->PlayerDidHitDeadlyElementEvent.Invoke(*player);
        }
        game.backend->RunFrames(20, kFrame);
        ASSERT_LT(Time::TimeScale(), 1.0f);
        EXPECT_EQ(stepsAfterLoad(game), expected);
    }
}

// A replay with a death runs the same, step for step, on a level reached by restarts
// (platforms and props kept from the attempts before) as on a freshly loaded one. The
// respawn proof plays, as it was recorded, on the progress the other two proofs leave.
TEST(LevelReload, AReplayRunsTheSameOnAReloadedLevel) {
    const FolderGone gone;
    const ReplayFile replay = Proof("respawn");
    std::vector<glm::vec2> paths[2];
    LevelRunner::Report reports[2];
    for (int reloads = 0; reloads < 2; ++reloads) {
        SCOPED_TRACE(reloads ? "reached by restarts" : "fresh");
        for (const char* kind : {"all", "noswitch"}) {
            GameLevel before(std::string(kind) != "all");
            EXPECT_EQ(LevelRunner::Run(*before.backend, before.scene, Proof(kind)).outcome, "finished") << kind;
        }
        GameLevel game(true);
        Handle<GameObject> plain;
        if (reloads) {
            game.Load(game.scene, 100);
            game.Load(game.scene, 100);
            plain = PlainPlatform();
            ASSERT_TRUE(plain);
        }
        std::vector<glm::vec2>& path = paths[reloads];
        const LevelRunner::Report report = LevelRunner::Run(
            *game.backend, game.scene, replay,
            // From the frame after the load: before it, only the restarted level has a zorbin.
            [&path](int frame, std::vector<ReplayFile::Entry>&) {
                if (frame > 0) path.push_back(PlayerPos());
            });
        EXPECT_EQ(report.outcome, "finished");
        EXPECT_GT(report.respawns, 0);
        reports[reloads] = report;
        if (reloads) {
            EXPECT_TRUE(plain) << "the platform was built again instead of kept";
        }
    }
    EXPECT_EQ(reports[0].coinsPicked, reports[1].coinsPicked);
    EXPECT_EQ(reports[0].coinsTotal, reports[1].coinsTotal);
    ExpectSamePaths(paths[0], paths[1], "reloaded");
}


// A run plays the same however long the game ran before its level began: the waits of the
// game's routines, the tutorial's checks and the level clock count from where they started,
// not from the clocks' size. Each proof plays on a freshly started game and on one that ran
// another level first, restarting it once.
TEST(LevelReload, ARunPlaysTheSameHoweverLongTheGameRanBefore) {
    const FolderGone gone;
    ContentRoot::EnsureDefault();
    // A tutorial level (its hints slow the time) and a level whose respawn waits in a routine.
    for (const char* file : {"W0L00.all", "W0L13.respawn"}) {
        SCOPED_TRACE(file);
        std::string error;
        const auto replay = ReplayFile::Load((Resources::Root() / "proofs" / (std::string(file) + ".json")).string(), error);
        ASSERT_TRUE(replay) << error;
        std::vector<glm::vec2> paths[2];
        LevelRunner::Report reports[2];
        for (int late = 0; late < 2; ++late) {
            GameLevel game;
            const auto scene = LevelRunner::SetupLevel(replay->level, error);
            ASSERT_TRUE(scene) << error;
            if (late) {
                game.Load(game.scene, 217);
                game.Load(*scene, 100);
            }
            std::vector<glm::vec2>& path = paths[late];
            reports[late] = LevelRunner::Run(*game.backend, *scene, *replay, [&path](int frame, std::vector<ReplayFile::Entry>&) {
                if (frame > 0) path.push_back(PlayerPos());
            });
        }
        EXPECT_EQ(reports[0].ToJson(), reports[1].ToJson());
        ExpectSamePaths(paths[0], paths[1], "late");
    }
}

}  // namespace
}  // namespace zorbin::test
