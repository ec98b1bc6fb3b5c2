/*
 * Measures the processor time and heap allocations of drawing a level frame without a display, and
 * of laying out a fixed piece of rich text. Both benchmarks first do their work untimed so that
 * buffers and glyphs are in place, then repeat it in the timed loop. The allocation counter is
 * read right before and after the measured call, so the camera move and particle bursts of the
 * level frame are timed but not counted. Totals are averaged over the iterations, while sizes such
 * as visible renderers or quads describe the last one.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/TextLayout.h"
#include "game/effects/GlobalEffects.h"
#include "game/scenes/LevelPreview.h"
#include "game/scenes/LevelSceneBuilder.h"

namespace zorbin {
namespace {

// One rendered frame of a level in view on the null device: particles, culling against
// the main and the mirror camera, visibility, sorting, batching, the full-screen passes and
// the interface overlay; the game's per-frame effect components run too.
void BM_RenderFrame_LevelView(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    PreferenceStore::ResetShared(std::filesystem::temp_directory_path() / "zorbin-render-bench");
    std::string error;
    auto level = LevelSceneBuilder::LoadLevel("W0L03", error);
    if (!level) {
        // SkipWithError only marks the run as failed, so the function has to return by itself.
        state.SkipWithError(("no level: " + error).c_str());
        return;
    }
    Screen::SetSize(1280, 720);
    HeadlessBackend backend;
    LevelPreview::Result view;
    SceneRegistry::Register("RenderBench", [&](Scene&) { view = LevelPreview::Build(*level); });
    SceneManager::LoadScene("RenderBench");
    // The registered builder fills view when the scene is built, so view.camera may be read only
    // after the load and these frames.
    backend.RunFrames(3, 1.0f / 60.0f);
    // Pickup bursts keep the shared emitter busy.
    ParticleSystem* burst = GlobalEffects::Instance() ? GlobalEffects::Instance()->CirclePS() : nullptr;
    Transform& cam = view.camera->GetTransform();
    const glm::vec3 start = cam.Position();
    for (int i = 0; i < 120; ++i) {  // warm up: every buffer reaches its steady size
        // The camera moves 0.25 per frame from start to start + 14.75 and then jumps back, so the
        // set of visible renderers keeps changing. The 120 frames make two full sweeps and twelve
        // bursts, and the timed loop begins again at start with the same pattern.
        cam.SetPosition(start + glm::vec3(static_cast<float>(i % 60) * 0.25f, 0, 0));
        if (burst && i % 10 == 0) burst->Emit(12);
        backend.Step(1.0f / 60.0f);
    }
    uint64_t allocs = 0;
    int64_t frames = 0;
    int64_t drawcalls = 0;
    for (auto _ : state) {
        cam.SetPosition(start + glm::vec3(static_cast<float>(frames % 60) * 0.25f, 0, 0));
        if (burst && frames % 10 == 0) burst->Emit(12);
        // Read after the camera move and the burst, so only allocations made inside Step are
        // counted.
        const uint64_t before = bench::AllocCount();
        backend.Step(1.0f / 60.0f);
        allocs += bench::AllocCount() - before;
        drawcalls += RenderSystem::Get().LastDrawCalls();
        ++frames;
    }
    // Falls back to 1 when no frame ran, so the averages become 0 instead of dividing by zero.
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["drawcalls"] = static_cast<double>(drawcalls) / n;
    state.counters["renderers"] = static_cast<double>(RenderSystem::Get().RendererCount());
    state.counters["visible"] = static_cast<double>(RenderSystem::Get().LastVisibleRenderers());
}
BENCHMARK(BM_RenderFrame_LevelView);

// Layout of 200 characters of rich text mixing Chinese and Latin, glyphs already cached.
void BM_TextLayout_200Chars(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    auto font = Font::Default();
    if (!font) {
        state.SkipWithError("the WenQuanYi Micro Hei font is not installed");
        return;
    }
    std::string text;
    const char* parts[] = {"<color=#FFD24A>金牌</color> Gold medal! ", "你完成了关卡 ", "<size=40>1:23.456</size> ",
                           "Best time 最佳时间 ", "<color=#4AA8FFFF>蓝色</color> blue, <color=#FF4A4A>红色</color> red. "};
    size_t visible = 0;
    // Whole parts are appended, so the text can pass 200. The five parts show 15, 7, 9, 15 and 17
    // characters, 63 a round; three rounds give 189 and one more first part ends the loop at 204.
    // The chars counter reports that real number.
    for (int i = 0; visible < 200; ++i) {
        const std::string p = parts[i % 5];
        text += p;
        bool tag = false;
        for (size_t k = 0; k < p.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(p[k]);
            if (c == '<') tag = true;
            // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and
            // are left out, so a three-byte Chinese character counts once. The closing '>' clears
            // the flag only after this test and is therefore not counted, while spaces are.
            if (!tag && (c & 0xC0) != 0x80) ++visible;
            if (c == '>') tag = false;
        }
    }
    TextSettings s;
    // A bare pointer; the local font keeps the object alive for the whole run.
    s.font = font.get();
    s.fontSize = 28.0f;
    s.extents = {600.0f, 400.0f};
    TextLayout layout;
    TextLayoutResult result;
    layout.Generate(text, s, result);  // rasterise once
    uint64_t allocs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        layout.Generate(text, s, result);
        allocs += bench::AllocCount() - before;
        benchmark::DoNotOptimize(result.quads.data());
        ++runs;
    }
    state.counters["chars"] = static_cast<double>(visible);
    state.counters["quads"] = static_cast<double>(result.quads.size());
    state.counters["allocs"] = runs ? static_cast<double>(allocs) / static_cast<double>(runs) : 0.0;
}
BENCHMARK(BM_TextLayout_200Chars);

}  // namespace
}  // namespace zorbin
