#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "game/art/ArtMaterials.h"
#include "game/effects/VexaTrail.h"

namespace zorbin {
namespace {

// One frame of a ribbon behind a point weaving along at running speed: a physics step, the
// interpolated drawing and the mesh upload, with segments added and aged out around the ring.
void BM_Trail_Frame(benchmark::State& state) {
    HeadlessBackend backend;
    GameObject& point = GameObject::Create("Point");
    auto& trail = point.AddComponent<VexaTrail>();
    trail._gradient = Gradient({{Color(1, 1, 1, 1), 0.0f}}, {{0.7f, 0.0f}, {0.0f, 1.0f}});
    trail._material = ArtMaterials::Glass();
    int64_t step = 0;
    auto frame = [&] {
        const float x = static_cast<float>(step) * 0.12f;
        point.GetTransform().SetPosition({x, static_cast<float>(step % 40) * 0.05f, 0});
        ++step;
        backend.Step(0.02f);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm up: every buffer reaches its steady size
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        frame();
        allocs += bench::AllocCount() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Trail_Frame);

}  // namespace
}  // namespace zorbin
