/*
 * Measures the time and heap allocations of one interface frame: a hand-built scroll list, the
 * level selection and several menu scenes of the game. Each benchmark builds its screen on a
 * headless backend, runs untimed frames until it has settled, then times a frame function that
 * feeds pointer input and steps one sixtieth of a second. The first two also collect the overlay
 * into a UIBatch after the step, so the vertex counter is that of the last frame. Input must be
 * fed before the step for that same frame to see it.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/input/InputFeed.h"
#include "engine/render/UIBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/core/FindObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameScenesManager.h"
#include "game/core/IntroController.h"
#include "game/data/GameDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelArt.h"
#include "game/ui/menus/LevelSelectionManager.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/MainMenuManager.h"

namespace zorbin {
namespace {

// Fades alpha from 1 to 0.5 and back within a second. First and last key are equal, so the loop
// has no jump, and at 60 frames per second it repeats every 60 frames, which keeps each button
// changing all the time.
constexpr const char* kPulse = R"({
  "format": "zorbin-animator/1",
  "clips": [{"name": "Pulse", "length": 1, "loop": true,
             "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [0.5, 0.5], [1, 1]]}]}],
  "layers": [{"states": [{"name": "Pulse", "clip": "Pulse"}]}]})";

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform::Of(go);
    return go;
}

// A menu screen in steady state: a scroll list of 40 animated buttons with labels, a finger
// dragging it, the event system, layout, animators and the overlay batch every frame.
void BM_UI_MenuFrame(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    Screen::SetSize(1280, 720);
    HeadlessBackend backend;
    GameObject& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<Canvas>().SetReferenceResolution({1920, 1080});
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& view = Child(canvasGo, "Scroll");
    RectTransform::Of(view).SetSizeDelta({800, 900});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& content = Child(view, "Content");
    RectTransform& contentRect = RectTransform::Of(content);
    // Anchored along the top edge of the view with the pivot at its own top, so the content takes
    // the view's width and extends downwards.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    // Forty rows of 100 plus a spacing of 10 give 4400. The view is 900 high, so 3500 units remain
    // to scroll. Change this together with the item count, the preferred height or the spacing.
    contentRect.SetSizeDelta({0, 40 * 110});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 10;
    scroll.SetContent(&contentRect);
    std::string error;
    auto pulse = AnimatorController::Parse(kPulse, "pulse.json", error);
    for (int i = 0; i < 40; ++i) {
        GameObject& item = Child(content, "Item");
        item.AddComponent<Image>();
        item.AddComponent<Button>();
        item.AddComponent<CanvasGroup>();
        item.AddComponent<LayoutElement>().preferredHeight = 100;
        // One parsed controller is shared by the forty animators.
        item.AddComponent<Animator>().SetController(pulse);
        GameObject& label = Child(item, "Label");
        RectTransform::Of(label).Stretch();
        Text& text = label.AddComponent<Text>();
        // The number makes the labels differ, and each one mixes a colour tag, Latin and Chinese.
        text.SetText("<color=#FF0000>LEVEL</color> " + std::to_string(i + 1) + " 关卡");
        text.SetFontSize(40);
    }
    UIBatch batch;
    auto frame = [&](int i) {
        // The finger moves one pixel per frame from 200 to 399 and then jumps back to 200, so the
        // list is dragged slowly one way and pulled back sharply every 200 frames.
        InputFeed::TouchMove(1, {640.0f, 200.0f + static_cast<float>(i % 200)});
        // A desktop mouse passing over the items keeps the hover path busy too.
        InputFeed::MouseMove({300.0f + static_cast<float>(i % 400), 360.0f});
        backend.Step(1.0f / 60.0f);
        // Emptied before the event refills it, so the batch holds one frame and can reuse its
        // storage.
        batch.Clear();
        batch.screenWidth = 1280;
        batch.screenHeight = 720;
        UIOverlayBuildEvent().Invoke(batch);
    };
    // The touch has to go down before the first move and is never released, so each frame is part
    // of one long drag.
    InputFeed::TouchDown(1, {640, 200});
    // Four seconds: four full pulses and more than one complete 200-frame drag cycle.
    for (int i = 0; i < 240; ++i) frame(i);  // warm: every glyph rasterised, every buffer grown
    uint64_t allocs = 0;
    int64_t frames = 0;
    int i = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        frame(i++);
        allocs += bench::AllocCount() - before;
        ++frames;
    }
    state.counters["allocs"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["vertices"] = static_cast<double>(batch.vertices.size());
}
BENCHMARK(BM_UI_MenuFrame);

// The level selection at rest after its presentation: twelve panels with their parts and
// excerpts, the position-based look, the animators, a mouse passing over the strip, the event
// system and the overlay batch every frame. `allocs` counts heap allocations per frame.
void BM_UI_LevelSelectionFrame(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    // The process id keeps runs going on at the same time from sharing a folder. The library can
    // call this function repeatedly within one process, so the store is also emptied below.
    PreferenceStore::ResetShared(std::filesystem::temp_directory_path() /
                                 ("zorbin-ui-bench-" + std::to_string(::getpid())));
    PreferenceStore::Shared().DeleteAll();
    Screen::SetSize(1280, 720);
    HeadlessBackend backend;
    RegisterGameScenes();
    GameDataManager* data = GameDataManager::Instance();
    for (int i = 0; i < 5; ++i) {
        const LevelDynamicData done(true, 1.0f, true, i % 2 == 0, false, 30.0f + static_cast<float>(i));
        data->SetLevelDynamicDataForCurrentPlayer(0, i, done);
        // The same values are stored as current and as presented data, so the two do not differ
        // when the screen loads.
        data->SetPresentedLevelDynamicDataForCurrentPlayer(0, i, done);
    }
    // Runs before the load so that the choices are in place when the scene is built.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 3);
    SceneManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
    UIBatch batch;
    auto frame = [&](int i) {
        // Crosses x from 200 to 1079 in 880 frames, at half the screen height.
        InputFeed::MouseMove({200.0f + static_cast<float>(i % 880), 360.0f});
        backend.Step(1.0f / 60.0f);
        batch.Clear();
        batch.screenWidth = 1280;
        batch.screenHeight = 720;
        UIOverlayBuildEvent().Invoke(batch);
    };
    for (int i = 0; i < 240; ++i) frame(i);  // presented, excerpts loaded, every glyph rasterised
    const auto* selection = FindObjectOfType<LevelSelectionManager>();
    // Input being enabled is the sign that the presentation has ended. If it has not, the run is
    // reported as failed rather than timing an animation as the resting screen.
    if (!selection || !selection->InputEnabled()) {
        state.SkipWithError("the level selection did not come to rest");
        return;
    }
    uint64_t allocs = 0;
    int64_t frames = 0;
    int i = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        frame(i++);
        allocs += bench::AllocCount() - before;
        ++frames;
    }
    state.counters["allocs"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["vertices"] = static_cast<double>(batch.vertices.size());
}
BENCHMARK(BM_UI_LevelSelectionFrame);

}  // namespace
}  // namespace zorbin

namespace zorbin {
namespace {

// One frame of a menu scene of the game, as built by its scene builder, in steady state after
// its arrival: the screen's animator, layout, canvas pass and draw list on the null device,
// with the mouse moving over it. `allocs` counts heap allocations per frame after the warm-up.
void MenuSceneFrame(benchmark::State& state, const char* scene, bool openAchievements) {
    Log::SetPrintToStderr(false);
    PreferenceStore::ResetShared(std::filesystem::temp_directory_path() /
                                 ("zorbin-menu-bench-" + std::to_string(::getpid()) + "-" + scene));
    PreferenceStore::Shared().DeleteAll();
    // Must follow DeleteAll, which would otherwise remove the value again.
    PreferenceStore::Shared().SetInt(IntroController::kFirstStartKey, 1);
    Screen::SetSize(1280, 720);
    LevelArt::Install();
    HeadlessBackend backend;
    RenderSystem::Get();
    RegisterGameScenes();
    SceneManager::LoadScene(scene);
    // Advanced by frame itself, so it counts the frames since the scene was last loaded as well as
    // driving the mouse. The intro reload below relies on that.
    int i = 0;
    auto frame = [&] {
        InputFeed::MouseMove({200.0f + static_cast<float>(i % 800), 300.0f + static_cast<float>(i % 100)});
        backend.Step(1.0f / 60.0f);
        ++i;
    };
    // Half a second for the scene to arrive before the button is pressed, then another second for
    // whatever the press opened to settle. The counter i stands at 90 when timing starts.
    for (int w = 0; w < 30; ++w) frame();
    if (openAchievements)
        if (auto* menu = FindObjectOfType<MainMenuManager>()) menu->GameCenterButtonPressed();
    for (int w = 0; w < 60; ++w) frame();
    uint64_t allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        // With the variable set, tracing is on only while the frame runs, so set-up and warm-up
        // allocations stay out of the trace. It is switched off afterwards in either case.
        if (std::getenv("ZORBIN_TRACE_MENU_ALLOCS")) bench::TraceAllocations(true);
        frame();
        bench::TraceAllocations(false);
        allocs += bench::AllocCount() - before;
        ++frames;
        // Keep the intro on screen: it would leave after its two seconds.
        if (i > 100 && std::string(scene) == kIntroSceneName) {
            // Happens at frame 101, about 1.7 seconds in. The first reload comes after 11 timed
            // frames (90 to 101), later ones after 71, because 30 settling frames follow each
            // load. The pause keeps the reload out of the time, and its allocations are not
            // counted because the total was already updated.
            state.PauseTiming();
            SceneManager::LoadScene(scene);
            i = 0;
            for (int w = 0; w < 30; ++w) frame();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}

void BM_UI_IntroFrame(benchmark::State& state) { MenuSceneFrame(state, kIntroSceneName, false); }
void BM_UI_MainMenuFrame(benchmark::State& state) { MenuSceneFrame(state, GameScenesManager::kMainMenuSceneName, false); }
void BM_UI_AchievementsFrame(benchmark::State& state) {
    // The achievements are opened from the main menu, so this loads the same scene as the
    // benchmark above and differs only in the button press.
    MenuSceneFrame(state, GameScenesManager::kMainMenuSceneName, true);
}
void BM_UI_WorldSelectionFrame(benchmark::State& state) {
    MenuSceneFrame(state, GameScenesManager::kWorldSelectionSceneName, false);
}
BENCHMARK(BM_UI_IntroFrame);
BENCHMARK(BM_UI_MainMenuFrame);
BENCHMARK(BM_UI_AchievementsFrame);
BENCHMARK(BM_UI_WorldSelectionFrame);

}  // namespace
}  // namespace zorbin
