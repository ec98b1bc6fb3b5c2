/*
 * Measures each frame through runtime events and draws the results while the panel is active.
 * Frame begin, LateUpdate, render and frame end each take a time stamp, and frame end turns the
 * stamps into durations and appends the total to a ring of recent frames. Update runs inside the
 * frame being measured, so the bars and text it fills show frames already completed. Measuring
 * goes on while the panel is hidden, so the graph is filled when it opens.
 */
#include "game/tools/DeveloperOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerController.h"
#include "game/tools/AllocationCounter.h"

namespace zorbin {

namespace {

// Both the game parts and the player can be absent, for example outside a level, and either case
// gives "none".
const char* PlayerStateName() {
    MainGameParts* parts = MainGameParts::Instance();
    PlayerController* player = parts ? parts->_playerController.Get() : nullptr;
    if (!player) return "none";
    switch (player->PlayerState()) {
        case PlayerController::PlayerStateEnum::Playing: return "Playing";
        case PlayerController::PlayerStateEnum::Dead: return "Dead";
        case PlayerController::PlayerStateEnum::Finished: return "Finished";
        default: return "Undefined";
    }
}

}  // namespace

float DeveloperOverlay::Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<float, std::milli>(to - from).count();
}

void DeveloperOverlay::Start() {
    Runtime& runtime = Runtime::Current();
    _frameBegin = runtime.FrameBeginEvent.Add(*this, [this] {
        _begin = Clock::now();
        _allocationsAtBegin = AllocationCounter::Total();
    });
    // Subscribed after the render system, so this runs once the frame is drawn.
    _rendered = runtime.RenderEvent.Add(*this, [this] { _renderDone = Clock::now(); });
    // With stamps at 0, 5, 12 and 16 ms this gives simulation 5, render 7 and frame 16; the last 4
    // ms after the render appear only in the frame time.
    _frameEnd = runtime.FrameEndEvent.Add(*this, [this] {
        const Clock::time_point end = Clock::now();
        _frameAllocations = AllocationCounter::Total() - _allocationsAtBegin;
        _simulationMs = Ms(_begin, _simulated);
        _renderMs = Ms(_simulated, _renderDone);
        _frameMs = Ms(_begin, end);
        _history[_next] = _frameMs;
        // After the step _next points at the oldest entry, which the next frame overwrites.
        _next = (_next + 1) % kGraphFrames;
    });
}

void DeveloperOverlay::Update() {
    // The key is read before the hidden check, or a hidden panel could never be opened again.
    if (_panel && Input::GetKeyDown(kToggleKey)) _panel->SetActive(!_panel->ActiveSelf());
    if (!_panel || !_panel->ActiveSelf()) return;
    for (int i = 0; i < kGraphFrames; ++i) {
        RectTransform* bar = _bars[i];
        if (!bar) continue;
        // Reading starts at the oldest entry, so bar 0 is the oldest frame and bar 59 the newest.
        const float ms = _history[(_next + i) % kGraphFrames];
        // A frame of 16.65 ms gives half height, 40; longer than 33.3 ms stays at 80, and the
        // lower bound of 1.6 keeps a bar visible.
        bar->SetSizeDelta({4.0f, std::clamp(ms / kGraphMilliseconds, 0.02f, 1.0f) * kGraphHeight});
    }
    // Unscaled time keeps the text refreshing while the game is paused. The sum starts at the full
    // interval, so the first visible update fills the text at once.
    _sinceText += Time::UnscaledDeltaTime();
    if (_sinceText >= kTextInterval) {
        _sinceText = 0.0f;
        Refresh();
    }
}

// The simulation of a frame ends with the late updates, before the render.
void DeveloperOverlay::LateUpdate() { _simulated = Clock::now(); }

void DeveloperOverlay::Refresh() {
    if (!_text) return;
    const int drawCalls = RenderSystem::HasCurrent() ? RenderSystem::Get().LastDrawCalls() : 0;
    // Without the counting hook the total stays 0, which would read as a frame with no
    // allocations.
    char allocations[32] = "n/a";
    if (AllocationCounter::Installed())
        std::snprintf(allocations, sizeof allocations, "%llu", static_cast<unsigned long long>(_frameAllocations));
    char line[256];
    // Output longer than the buffer, such as from a very long scene name, is cut off rather than
    // overrun.
    std::snprintf(line, sizeof line,
                  "frame %.2f ms\nsimulation %.2f ms  render %.2f ms\ndraw calls %d  allocations %s\nscene %s\nplayer %s",
                  static_cast<double>(_frameMs), static_cast<double>(_simulationMs), static_cast<double>(_renderMs),
                  drawCalls, allocations, SceneManager::ActiveSceneName().c_str(), PlayerStateName());
    _text->SetText(line);
}

}  // namespace zorbin
