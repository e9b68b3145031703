// The frame loop with many active components: the cost of one component step and the heap
// allocations of a steady-state frame.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SteppedBehaviour.h"

namespace {
// A component that does a little work in each of the three frame steps.
class Spinner : public SteppedBehaviour {
  public:
    float angle = 0.0f;

  protected:
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
    void LateUpdate() override {
        if (angle > 360.0f) angle -= 360.0f;
    }
};

void BM_FrameLoop(benchmark::State& state) {
    Engine::Instance().Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    // Settle: first activations, list growth.
    for (int i = 0; i < 10; ++i) Engine::Instance().Frame(1.0 / 60.0);

    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::count();
        Engine::Instance().Frame(1.0 / 60.0);
        allocations += AllocCounter::count() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Each frame runs every component's Update and LateUpdate, and FixedUpdate for each of the
    // fixed steps that fall in it (0 or 1 at 60 frames a second); count the steps.
    state.counters["ns_per_component_step"] = benchmark::Counter(
        frames * count * 2.833, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Instance().Reset();
}
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
}  // namespace
