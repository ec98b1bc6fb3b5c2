/*
 * Measures what the engine's frame loop itself costs when many components each do very little. The
 * objects are created once and stay for the whole run, and ten unmeasured frames come first, so
 * the `allocs` counter shows what a settled frame allocates.
 */
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace zorbin {
namespace {

class Spinner final : public Component {
public:
    void Update() override { GetTransform().Rotate({0, 0, 1.0f}); }
};

class Stepper final : public Component {
public:
    void FixedUpdate() override { _t += 0.02f; }
    float _t = 0;
};

// One headless frame with 1000 updating objects and 200 taking fixed steps.
void BM_Frame_1000Objects(benchmark::State& state) {
    Log::SetPrintToStderr(false);
    HeadlessBackend backend;
    for (int i = 0; i < 1000; ++i) GameObject::Create("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) GameObject::Create("stepper").AddComponent<Stepper>();
    backend.RunFrames(10, 1.0f / 60.0f);  // Start and first updates
    uint64_t allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        backend.Step(1.0f / 60.0f);
        allocs += bench::AllocCount() - before;
        ++frames;
    }
    // An average over the measured frames; the test avoids dividing by zero when the loop body
    // never ran.
    state.counters["allocs"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_Frame_1000Objects);

}  // namespace
}  // namespace zorbin
