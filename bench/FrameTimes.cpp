/*
 * Turns four time stamps per frame into three lists of durations. Begin stamps the start, a
 * component and a render event handler stamp the two inner boundaries while the backend steps, and
 * End stamps the finish. Keep computes the durations from these stamps, so it belongs after End
 * and before the next Begin.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace zorbin::bench {
namespace {

// The last LateUpdate of every frame: where simulation ends and render building begins.
// It lives in the persistent scene so that it survives the level's reloads.
class SimulationEndMark final : public Component {
public:
    void Awake() override { SetExecutionOrder(INT_MAX); }
    void LateUpdate() override {
        if (mark) *mark = std::chrono::steady_clock::now();
    }
    std::chrono::steady_clock::time_point* mark = nullptr;
};

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

FrameTimes::FrameTimes(Runtime& runtime, size_t capacity) {
    _sim.reserve(capacity);
    _render.reserve(capacity);
    _whole.reserve(capacity);
    GameObject& go = GameObject::Create("bench-frame-times");
    DontDestroyOnLoad(go);
    // The component keeps a raw pointer into this object, and the handler below captures this, so
    // the object must stay at its address and outlive the frames being stepped.
    go.AddComponent<SimulationEndMark>().mark = &_simEnd;
    // Added after the render system's own subscription, so it runs when rendering is done.
    _renderDone = runtime.RenderEvent.Add([this] { _renderEnd = Clock::now(); });
}

void FrameTimes::Begin() {
    _start = Clock::now();
    // If neither inner mark fires, both spans come out as zero instead of using stamps of the
    // previous frame.
    _simEnd = _renderEnd = _start;
}

void FrameTimes::End() { _end = Clock::now(); }

void FrameTimes::Keep() {
    // Frames beyond the reserved room are dropped, since push_back would then reallocate. The
    // three lists grow together, so one check covers them.
    if (_whole.size() == _whole.capacity()) return;
    _sim.push_back(Micros(_simEnd - _start));
    _render.push_back(Micros(_renderEnd - _simEnd));
    _whole.push_back(Micros(_end - _start));
}

double FrameTimes::Percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0.0;
    // Nearest rank: of 10 samples, 0.50 gives rank 5 and index 4, and 0.99 gives 9.9, rounded up
    // to rank 10 and index 9.
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    const size_t k = std::min(samples.size() - 1, rank > 0 ? rank - 1 : 0);
    // Puts only element k in its sorted place, which is cheaper than a full sort but loses the
    // order in which the caller's samples were recorded.
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(k), samples.end());
    return samples[k];
}

void FrameTimes::Report(benchmark::State& state) {
    state.counters["sim_p50_us"] = Percentile(_sim, 0.50);
    state.counters["sim_p99_us"] = Percentile(_sim, 0.99);
    state.counters["render_p50_us"] = Percentile(_render, 0.50);
    state.counters["render_p99_us"] = Percentile(_render, 0.99);
    state.counters["p50_us"] = Percentile(_whole, 0.50);
    state.counters["p99_us"] = Percentile(_whole, 0.99);
}

}  // namespace zorbin::bench
