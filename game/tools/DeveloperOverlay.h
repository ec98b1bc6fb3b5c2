#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/input/KeyCode.h"

namespace zorbin {

class GameObject;
class RectTransform;
class Text;

// The developer overlay (F2): a graph of the last frames' times, the simulation and render
// times of the last frame, its draw calls and allocations, the current scene and the player's
// state.
class DeveloperOverlay final : public Component {
public:
    static constexpr KeyCode kToggleKey = KeyCode::F2;
    static constexpr int kGraphFrames = 60;
    // A bar of the full graph height is this long a frame.
    static constexpr float kGraphMilliseconds = 33.3f;
    static constexpr float kGraphHeight = 80.0f;
    // The text is refreshed a few times a second: it is read, not watched.
    static constexpr float kTextInterval = 0.25f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    GameObject* _panel = nullptr;
    Text* _text = nullptr;
    std::array<RectTransform*, kGraphFrames> _bars{};

private:
    using Clock = std::chrono::steady_clock;
    static float Ms(Clock::time_point from, Clock::time_point to);
    void Refresh();

    Subscription _frameBegin, _rendered, _frameEnd;
    Clock::time_point _begin, _simulated, _renderDone;
    float _simulationMs = 0.0f, _renderMs = 0.0f, _frameMs = 0.0f;
    std::uint64_t _allocationsAtBegin = 0, _frameAllocations = 0;
    std::array<float, kGraphFrames> _history{};
    int _next = 0;
    float _sinceText = kTextInterval;
};

}  // namespace zorbin
