#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "game/scenes/LevelArt.h"
#include "game/app/LevelRunner.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"

namespace zorbin {
namespace {

constexpr const char* kLevel = "W0L02";

size_t LiveHeapBytes() { return mallinfo2().uordblks; }

// The headless game left alone: the zorbin runs into the first gap, dies, and the level is
// loaded again, over and over. Whatever a reload keeps shows as heap that grows with the
// reloads: `bytes_per_reload` compares the heap in use after the first half of the reloads
// with the heap after all of them (a flat loop gives about 0).
void BM_DeathReloadLoop_Heap(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zorbin-reload-bench-" + std::to_string(::getpid()));
    PreferenceStore::ResetShared(folder);
    Screen::SetSize(1280, 720);
    LevelArt::Install();
    const int reloads = static_cast<int>(state.range(0));

    HeadlessBackend backend;
    RegisterGameScenes();
    std::string error;
    const auto scene = LevelRunner::SetupLevel(kLevel, error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    int loads = 0;
    const auto counting = backend.GetRuntime().SceneLoadedEvent.Add([&](Scene&, LoadSceneMode) { ++loads; });
    SceneManager::LoadScene(*scene);

    const auto runUntil = [&](int target) {
        while (loads < target) backend.Step(1.0f / 60.0f);
    };
    size_t half = 0, all = 0;
    for (auto _ : state) {
        runUntil(3);  // pools and caches reach their working size
        malloc_trim(0);
        const size_t start = LiveHeapBytes();
        runUntil(3 + reloads / 2);
        half = LiveHeapBytes() - start;
        runUntil(3 + reloads);
        all = LiveHeapBytes() - start;
    }
    state.counters["bytes_per_reload"] =
        (static_cast<double>(all) - static_cast<double>(half)) / static_cast<double>(reloads - reloads / 2);
    state.counters["heap_growth_kb"] = static_cast<double>(all) / 1024.0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_DeathReloadLoop_Heap)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorbin
