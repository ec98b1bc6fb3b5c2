#include <benchmark/benchmark.h>

#include "engine/input/InputScript.h"

namespace zorbin {
namespace {

// A replay's worth of switch taps on one frame (each a touch down there and up on the next
// frame), as a hostile replay file can hold: queuing them must stay linear.
void BM_InputScript_SameFrameTaps(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        InputScript script;
        for (int i = 0; i < taps; ++i) script.Tap(0, {1.0f, 1.0f}, 2);
        benchmark::DoNotOptimize(script.Finished());
    }
    state.SetComplexityN(taps);
}
BENCHMARK(BM_InputScript_SameFrameTaps)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
}  // namespace zorbin
