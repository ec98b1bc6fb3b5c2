#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/hud/LevelCompleteSetup.h"

namespace zorbin {
namespace {

constexpr int kSequenceFrames = 330;  // the whole timed sequence at 60 frames per second
constexpr int kMeasuredFrames = 600;

// The level-complete screen after a first finish with new objectives: the sequence plays out
// (drops, unlock, new best) and then the fireworks, the badge's pulse and the animators run on,
// drawn on the null device. `allocs` counts heap allocations per frame once the sequence has
// played; `sequenceAllocs` those of the sequence's frames after the first, per frame: only its
// steps allocate (a text shown for the first time, a fade's routine), never a frame between them.
void BM_LevelCompleteFrame(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zorbin-complete-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    PreferenceStore::ResetShared(dir);
    Screen::SetSize(1280, 720);
    HeadlessBackend backend;
    RenderSystem::Get();
    RegisterGameScenes();
    RateOnTheAppStoreManager::SetShouldNotShowReviewRequestAnymore(true);
    MainGameSetup::Setup(0, 2);
    GameDataManager* data = GameDataManager::Instance();
    const LevelDynamicData old;
    const LevelDynamicData attempt(true, 1.0f, true, true, false, 31.25f);
    data->SetLevelDynamicDataForCurrentPlayer(0, 2, GameDataManager::MergeLevelDynamicData(old, attempt));
    LevelCompleteSetup::Setup(0, 2, 31.25f, 3, 3, 2, 2, old);
    SceneManager::LoadScene(GameScenesManager::kLevelCompleteSceneName);
    constexpr float kDt = 1.0f / 60.0f;
    backend.Step(kDt);  // the load
    backend.Step(kDt);  // the screen's first frame: texts, records, achievement check
    const uint64_t sequenceStart = bench::AllocCount();
    for (int i = 0; i < kSequenceFrames; ++i) backend.Step(kDt);
    const uint64_t sequenceAllocs = bench::AllocCount() - sequenceStart;
    uint64_t allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        backend.Step(kDt);
        allocs += bench::AllocCount() - before;
        ++frames;
    }
    state.counters["allocs"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["sequenceAllocs"] = static_cast<double>(sequenceAllocs) / kSequenceFrames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelCompleteFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorbin
