/*
 * Measures how the cost of a frame, a load and a reload changes with level size, at 100, 1000 and
 * 10000 platforms. FlatLevel makes the level, Prepare registers it as a scene, and each benchmark
 * loads that scene on a headless backend while a BenchWorld holds the save store in a temporary
 * folder. The frame benchmark splits its steps with FrameTimes; the other two take the time
 * themselves and hand it to the library.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocCounter.h"
#include "FrameTimes.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameplayManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelArt.h"
#include "game/scenes/LevelFile.h"
#include "game/scenes/LevelSceneBuilder.h"

namespace zorbin {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr float kPlatformWidth = 4.0f;
constexpr int kCoinEvery = 10;  // platforms between coins on the running line

// The process id keeps runs at the same time from sharing, or deleting, each other's store.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("zorbin-scale-bench-" + std::to_string(::getpid()));
}

// A flat run of `count` neutral platforms with a coin every few: the level grows while what
// the zorbin meets per second stays the same. Built in memory with the loader's own builder:
// the larger runs exceed what a level file may hold (LevelBudget), on purpose.
LevelFile FlatLevel(int count) {
    LevelFile level;
    level.name = "BenchFlat" + std::to_string(count);
    level.environment = "Ocean";
    level.playerStart = {2.0f, 1.2f};
    level.playerStartColor = "Blue";
    // 100 platforms make a run 400 long, with the finish at x = 398, the same x as the last
    // platform.
    const float length = kPlatformWidth * static_cast<float>(count);
    level.finish.pos = {length - 2.0f, 1.0f};
    level.finish.size = {0.5f, 6.0f};
    level.platforms.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        LevelFile::Platform p;
        // The half step makes pos the middle of a platform: the first two sit at x = 2 and x = 6,
        // so with a width of 4 they meet at x = 4 without a gap.
        p.pos = {kPlatformWidth * (static_cast<float>(i) + 0.5f), 0.5f};
        p.size = {kPlatformWidth, 1.0f};
        p.tag = "NeutralGround";
        level.platforms.push_back(std::move(p));
    }
    // Starts at kCoinEvery, not 0: 100 platforms get 9 coins, at x = 40, 80 and so on to 360.
    for (int i = kCoinEvery; i < count; i += kCoinEvery) level.coins.push_back({kPlatformWidth * static_cast<float>(i), 1.5f});
    return level;
}

// Per benchmark: a fresh save store, so that coins are shown and picked.
class BenchWorld final {
public:
    BenchWorld() {
        Log::SetPrintToStderr(false);
        PreferenceStore::ResetShared(BenchFolder() / "store");
        Screen::SetSize(1280, 720);
        LevelArt::Install();
    }
    // The benchmarks declare their BenchWorld first, so it is destroyed last, when the backend is
    // already gone. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    ~BenchWorld() {
        PreferenceStore::ResetShared(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(BenchFolder(), ignored);
    }
    // A copy's destructor would reset the store and delete the folder while the other object still
    // relies on them.
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
};

std::string Prepare(const LevelFile& level) {
    RegisterGameScenes();
    // Shared, as LevelRunner::PrepareLevel registers a level: each load copies the builder.
    SceneRegistry::Register(level.name, [lv = std::make_shared<const LevelFile>(level)](Scene& scene) {
        LevelSceneBuilder::Build(scene, *lv);
    });
    // The same seed each time, so that what the builder draws from it does not differ between
    // runs.
    LevelSceneBuilder::SetSeed(1);
    return level.name;
}

// Searches for the manager on each call, so it is used only after the clock has been read.
bool Playing() {
    const auto* gm = FindObjectOfType<GameplayManager>();
    return gm && gm->GameState() == GameplayManager::GameStateEnum::Playing;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Percentile reorders micros, so call this once the order of the samples no longer matters.
void ReportSpread(benchmark::State& state, std::vector<double>& micros) {
    state.counters["p50_us"] = bench::FrameTimes::Percentile(micros, 0.50);
    state.counters["p99_us"] = bench::FrameTimes::Percentile(micros, 0.99);
}

// One frame of the zorbin running across a level of N platforms: what a frame costs should not
// depend on how much level lies outside the view.
void BM_LevelFrame_Platforms(benchmark::State& state) {
    const BenchWorld world;
    HeadlessBackend backend;
    // max_iterations is the 600 set at registration, so there is room for every frame the loop can
    // keep.
    bench::FrameTimes times(backend.GetRuntime(), static_cast<size_t>(state.max_iterations));
    const std::string scene = Prepare(FlatLevel(static_cast<int>(state.range(0))));
    SceneManager::LoadScene(scene);
    // Two seconds of game time before the first sample, so that start-up work stays out of it.
    backend.RunFrames(120, kFrameDelta);
    Handle<GameplayManager> manager(FindObjectOfType<GameplayManager>());
    const auto playing = [&manager] {
        const GameplayManager* gm = manager.Get();
        return gm && gm->GameState() == GameplayManager::GameStateEnum::Playing;
    };
    uint64_t allocs = 0;
    int64_t measured = 0, drawcalls = 0;
    for (auto _ : state) {
        const bool before = playing();
        const uint64_t start = bench::AllocCount();
        times.Begin();
        backend.Step(kFrameDelta);
        times.End();
        const uint64_t made = bench::AllocCount() - start;
        // The level must be in play both before and after the step, so a frame that reaches the
        // finish is left out of the samples and counters. The library's own time per iteration
        // still includes it.
        if (before && playing()) {
            times.Keep();
            allocs += made;
            drawcalls += RenderSystem::Get().LastDrawCalls();
            ++measured;
        }
    }
    times.Report(state);
    // With no measured frame the sums are zero, so dividing by 1 reports 0.
    const double n = measured ? static_cast<double>(measured) : 1.0;
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["drawcalls"] = static_cast<double>(drawcalls) / n;
    state.counters["measured"] = static_cast<double>(measured);
}
BENCHMARK(BM_LevelFrame_Platforms)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Building the level's scene and running its first frame.
void BM_LevelLoad_Platforms(benchmark::State& state) {
    const BenchWorld world;
    const LevelFile level = FlatLevel(static_cast<int>(state.range(0)));
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    bool played = true;
    for (auto _ : state) {
        // Made before the clock starts and destroyed after it is read, so neither step is part of
        // the load time.
        HeadlessBackend backend;
        const auto start = std::chrono::steady_clock::now();
        // Inside the timed span, so the copy of the level that Prepare makes for the registry
        // counts as part of the load.
        const std::string scene = Prepare(level);
        SceneManager::LoadScene(scene);
        backend.Step(kFrameDelta);
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        // Once false it stays false: a single load that does not reach play fails the whole
        // benchmark.
        played = played && Playing();
    }
    if (!played) state.SkipWithError("the level did not start");
    ReportSpread(state, micros);
}
BENCHMARK(BM_LevelLoad_Platforms)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame in which a death's reload of the level happens, in a level already playing.
void BM_DeathReload_Platforms(benchmark::State& state) {
    const BenchWorld world;
    HeadlessBackend backend;
    const std::string scene = Prepare(FlatLevel(static_cast<int>(state.range(0))));
    SceneManager::LoadScene(scene);
    backend.RunFrames(30, kFrameDelta);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocs = 0;
    for (auto _ : state) {
        // Only requests the load; the scene is rebuilt in the Step below, which is why the clock
        // and the allocation count start after this call.
        SceneManager::LoadScene(scene);
        const uint64_t made = bench::AllocCount();
        const auto start = std::chrono::steady_clock::now();
        backend.Step(kFrameDelta);
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        allocs += bench::AllocCount() - made;
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        // Unmeasured frames that let the new scene run, so the next reload again replaces a level
        // in progress.
        backend.RunFrames(10, kFrameDelta);
    }
    ReportSpread(state, micros);
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
// UseManualTime makes the library report the values given to SetIterationTime, which leaves out
// the ten frames between reloads.
BENCHMARK(BM_DeathReload_Platforms)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorbin
