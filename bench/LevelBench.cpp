#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocCounter.h"
#include "FrameTimes.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "game/app/LevelRunner.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/GhostRunner.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelArt.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "tests/game/scenes/LevelBot.h"

namespace zorbin {
namespace {

constexpr const char* kLevel = "W0L05";
constexpr int kWarmupFrames = 180;  // every pool, emitter and buffer reaches its working size
constexpr int kMeasuredFrames = 900;

std::string Prepare(const std::string& level) {
    RegisterGameScenes();
    std::string error;
    auto scene = LevelRunner::SetupLevel(level, error);
    if (!scene) return {};
    return *scene;
}

void PrintDraws(const std::vector<RenderSystem::DrawRecord>& log) {
    int total = 0;
    for (const auto& r : log) {
        const std::string camera = r.camera ? r.camera->GetGameObject().Name() : "(interface)";
        total += r.calls;
        if (!r.material) {
            std::fprintf(stderr, "%-40s %d call(s) by passes, hooks or the interface\n", camera.c_str(), r.calls);
            continue;
        }
        std::fprintf(stderr, "%-40s %-20s pass %d %s%s indices %u\n", camera.c_str(), r.material->Name().c_str(), r.pass,
                     r.projector ? "projector " : "", r.mesh ? "resident" : "stream", r.indexCount);
    }
    std::fprintf(stderr, "%d draw calls\n", total);
}

// One frame of real play in the full game scene: the zorbin runs, jumps and switches as the
// test bot plays, with the level's art, the trail, particles, debris, the HUD and the camera
// rig, drawn on the null device. `allocs` counts heap allocations per frame while playing;
// the measured run starts from an empty save, so it picks the coins the recording picked.
void PlayLevelFrames(benchmark::State& state, bool ghost, bool showGhost = true) {
    Log::SetPrintToStderr(false);
    const auto store = [](const char* run) {
        return std::filesystem::temp_directory_path() /
               ("zorbin-level-bench-" + std::to_string(::getpid()) + "-" + run);
    };
    PreferenceStore::ResetShared(store("recording"));
    Screen::SetSize(1280, 720);
    LevelArt::Install();
    // The recording below may leave a best run in the store: only the ghost variant shows it.
    LocalSettings::SetGhost(ghost);

    ReplayFile replay;
    RunRecord best;
    {
        HeadlessBackend recording;
        const std::string scene = Prepare(kLevel);
        if (scene.empty()) {
            state.SkipWithError("level not found");
            return;
        }
        ReplayFile base;
        base.level = kLevel;
        base.maxFrames = 60 * 60;
        test::LevelBot bot;
        // The bot's own run is the ghost: the last record before the finish holds its whole path.
        LevelRunner::Run(recording, scene, base, [&](int frame, std::vector<ReplayFile::Entry>& events) {
            bot(frame, events);
            if (RunRecorder* recorder = RunRecorder::Instance(); ghost && recorder && recorder->Steps() > 0)
                best = recorder->Finished(0.0f);
        }, &replay);
    }

    // The recording finished the level into its store: a second store keeps its coins.
    PreferenceStore::ResetShared(store("measured"));
    HeadlessBackend backend;
    bench::FrameTimes times(backend.GetRuntime(), kMeasuredFrames);
    const std::string scene = Prepare(kLevel);
    LevelSceneBuilder::SetSeed(replay.seed);
    InputScript script;
    for (const auto& e : replay.events) LevelRunner::Feed(script, e);
    script.Attach(backend.GetRuntime());
    SceneManager::LoadScene(scene);
    if (ghost) {
        backend.Step(replay.frameDelta);
        GhostRunner* runner = FindObjectOfType<GhostRunner>();
        if (!runner || !runner->Follow(best, showGhost)) {
            state.SkipWithError("the ghost does not follow the bot's run");
            return;
        }
    }
    for (int i = 0; i < kWarmupFrames; ++i) backend.Step(replay.frameDelta);

    // Looked up again only after a reload, so the search is not part of what is measured.
    Handle<GameplayManager> manager;
    const auto playing = [&manager] {
        if (!manager.IsAlive()) manager = Handle<GameplayManager>(FindObjectOfType<GameplayManager>());
        GameplayManager* gm = manager.Get();
        return gm && gm->GameState() == GameplayManager::GameStateEnum::Playing;
    };
    // ZORBIN_BENCH_TRACE=1 prints the stack of every allocation in a measured frame.
    const bool trace = std::getenv("ZORBIN_BENCH_TRACE") != nullptr;
    // ZORBIN_BENCH_DRAWS=1 prints every draw of the first measured frame.
    std::vector<RenderSystem::DrawRecord> drawLog;
    const bool dumpDraws = std::getenv("ZORBIN_BENCH_DRAWS") != nullptr;
    if (dumpDraws) {
        drawLog.reserve(256);
        RenderSystem::Get().SetDrawLog(&drawLog);
    }
    uint64_t allocs = 0;
    int64_t measured = 0, skipped = 0, drawcalls = 0;
    int coins = 0;  // the most picked in one attempt
    for (auto _ : state) {
        const bool before = playing();
        const uint64_t start = bench::AllocCount();
        if (trace) bench::TraceAllocations(true);
        times.Begin();
        backend.Step(replay.frameDelta);
        times.End();
        bench::TraceAllocations(false);
        const uint64_t made = bench::AllocCount() - start;
        if (before && playing()) {
            times.Keep();
            if (const CoinManager* coinManager = CoinManager::Instance())
                coins = std::max(coins, coinManager->NumberOfPickedCoins());
            allocs += made;
            drawcalls += RenderSystem::Get().LastDrawCalls();
            if (dumpDraws && measured == 0) PrintDraws(drawLog);
            ++measured;
        } else {
            ++skipped;  // respawns and the finish rebuild parts of the scene on purpose
        }
    }
    if (dumpDraws) RenderSystem::Get().SetDrawLog(nullptr);
    script.Detach();
    PreferenceStore::ResetShared(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(store("recording"), ignored);
    std::filesystem::remove_all(store("measured"), ignored);
    times.Report(state);
    state.counters["coins"] = static_cast<double>(coins);
    const double n = measured ? static_cast<double>(measured) : 1.0;
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["drawcalls"] = static_cast<double>(drawcalls) / n;
    state.counters["measured"] = static_cast<double>(measured);
    state.counters["skipped"] = static_cast<double>(skipped);
}
void BM_LevelFrame_Playing(benchmark::State& state) { PlayLevelFrames(state, false); }
BENCHMARK(BM_LevelFrame_Playing)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The same frames with the ghost of the bot's own run following the level clock and drawn.
void BM_LevelFrame_Ghost(benchmark::State& state) { PlayLevelFrames(state, true); }
BENCHMARK(BM_LevelFrame_Ghost)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Following without the look: what the ghost adds to the simulation, apart from its drawing.
void BM_LevelFrame_GhostHidden(benchmark::State& state) { PlayLevelFrames(state, true, false); }
BENCHMARK(BM_LevelFrame_GhostHidden)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorbin
