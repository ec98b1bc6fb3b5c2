#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "game/app/LevelRunner.h"
#include "game/data/ContentRoot.h"
#include "game/data/GameDataManager.h"
#include "game/effects/MoveInDirection.h"
#include "game/effects/SceneryManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelArt.h"

// A level played with a proof, once as it ships and once with every drifting cloud moved
// by its own MoveInDirection in every frame: the renderers seen, and where each was drawn,
// must be the same in every frame.
namespace zorbin::test {
namespace {

namespace fs = std::filesystem;

struct Seen {
    std::string name;
    glm::mat4 world;
};
using Frames = std::vector<std::vector<Seen>>;

struct Played {
    Frames frames;
    int drifts = 0;
    int mostWritten = 0;
    std::string outcome;
};

// `reachedByReload`: the level is loaded and played a while first, so the proof's own load is a
// reload that takes the scenery and its manager over.
Played Play(const std::string& level, const std::string& proof, bool everyDriftEveryFrame, bool reachedByReload = false) {
    ContentRoot::EnsureDefault();
    std::string error;
    const auto replay = ReplayFile::Load((Resources::Root() / "proofs" / (level + "." + proof + ".json")).string(), error);
    EXPECT_TRUE(replay) << error;
    Played run;
    if (!replay) return run;
    const fs::path dir = fs::temp_directory_path() / ("zorbin-drift-" + std::to_string(::getpid()) + "-" + level);
    fs::remove_all(dir);
    PreferenceStore::ResetShared(dir);
    {
        HeadlessBackend backend;
        RegisterGameScenes();
        LevelArt::Install();
        const auto scene = LevelRunner::SetupLevel(level, error);
        EXPECT_TRUE(scene) << error;
        if (!scene) return run;
        // The plain animation: each drift its own component from the level's first frame on.
        const Subscription loaded = backend.GetRuntime().SceneLoadedEvent.Add([&](Scene&, LoadSceneMode) {
            SceneryManager* drifts = FindObjectOfType<SceneryManager>();
            if (!drifts) return;
            run.drifts = drifts->DriftCount();
            if (!everyDriftEveryFrame) return;
            drifts->SetEnabled(false);
            for (int i = 0; i < drifts->DriftCount(); ++i)
                if (GameObject* go = drifts->DriftObject(i)) go->AddComponent<MoveInDirection>()._direction = drifts->DriftVelocity(i);
        });
        if (reachedByReload) {
            SceneManager::LoadScene(*scene);
            backend.RunFrames(300, 1.0f / 60.0f);
        }
        std::vector<Renderer*> renderers;
        const LevelRunner::Report report = LevelRunner::Run(backend, *scene, *replay, [&](int, std::vector<ReplayFile::Entry>&) {
            if (const SceneryManager* drifts = FindObjectOfType<SceneryManager>())
                run.mostWritten = std::max(run.mostWritten, drifts->LastWritten());
            renderers.clear();
            FindObjectsOfType(renderers);
            auto& seen = run.frames.emplace_back();
            for (Renderer* r : renderers)
                if (r->IsVisible()) seen.push_back({r->GetGameObject().Name(), r->GetTransform().LocalToWorldMatrix()});
        });
        run.outcome = report.outcome;
    }
    PreferenceStore::ResetShared(std::nullopt);
    fs::remove_all(dir);
    return run;
}

TEST(SceneryDrift, EveryRendererSeenIsWhereMovingEverythingPutsIt) {
    // The last dies and goes on from a checkpoint: the level is loaded again.
    const char* const proofs[][2] = {{"W0L05", "all"}, {"W1L04", "all"}, {"W1L02", "respawn"}};
    for (const auto& [level, proof] : proofs) {
        SCOPED_TRACE(level);
        const Played plain = Play(level, proof, true);
        const Played managed = Play(level, proof, false);
        EXPECT_EQ(managed.outcome, "finished") << managed.frames.size();
        ASSERT_GT(managed.drifts, 4);
        // Clouds out of view were left where they stood in every frame.
        EXPECT_LT(managed.mostWritten, managed.drifts);
        ASSERT_EQ(plain.frames.size(), managed.frames.size());
        int compared = 0;
        for (size_t f = 0; f < plain.frames.size(); ++f) {
            const auto& a = plain.frames[f];
            const auto& b = managed.frames[f];
            ASSERT_EQ(a.size(), b.size()) << "frame " << f;
            for (size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(a[i].name, b[i].name) << "frame " << f;
                // Bit for bit: the picture is drawn from these.
                ASSERT_EQ(std::memcmp(&a[i].world, &b[i].world, sizeof(glm::mat4)), 0) << "frame " << f << " " << a[i].name;
                compared += a[i].name == "Cloud";
            }
        }
        EXPECT_GT(compared, 100);
    }
}

// A restart keeps the props and the clouds' manager: they must come back as a fresh load
// would have them, clouds drifting from their starts and the mirror's view counted. The
// level before is left in a death's slow motion, with bobbed floats and drifted clouds.
TEST(SceneryDrift, AReloadedLevelDriftsAsAFreshOne) {
    const Played plain = Play("W0L05", "all", true);
    const Played reloaded = Play("W0L05", "all", false, true);
    EXPECT_EQ(reloaded.outcome, "finished");
    ASSERT_EQ(plain.frames.size(), reloaded.frames.size());
    // Frame 0 is looked at before the load's step: the reloaded run still shows the attempt before.
    for (size_t f = 1; f < plain.frames.size(); ++f) {
        const auto& a = plain.frames[f];
        const auto& b = reloaded.frames[f];
        ASSERT_EQ(a.size(), b.size()) << "frame " << f;
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].name, b[i].name) << "frame " << f;
            ASSERT_EQ(std::memcmp(&a[i].world, &b[i].world, sizeof(glm::mat4)), 0) << "frame " << f << " " << a[i].name;
        }
    }
}

}  // namespace
}  // namespace zorbin::test
