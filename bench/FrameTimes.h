#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Subscription.h"

namespace zorbin {

class Runtime;

namespace bench {

// Splits each measured frame into simulation (from the frame's start to the end of the last
// LateUpdate), render building (the render step) and the whole frame, and reports the
// median and 99th percentile of each. The samples are reserved up front so that recording
// allocates nothing inside a measured frame.
class FrameTimes final {
public:
    FrameTimes(Runtime& runtime, size_t capacity);

    // Around one backend step; Keep adds the frame to the samples.
    void Begin();
    void End();
    void Keep();

    size_t Count() const { return _whole.size(); }
    // Sets sim_p50_us, sim_p99_us, render_p50_us, render_p99_us, p50_us and p99_us.
    void Report(benchmark::State& state);

    static double Percentile(std::vector<double>& samples, double fraction);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start, _simEnd, _renderEnd, _end;
    std::vector<double> _sim, _render, _whole;
    Subscription _renderDone;
};

}  // namespace bench
}  // namespace zorbin
