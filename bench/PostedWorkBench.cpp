#include <benchmark/benchmark.h>

#include <engine/Director.h>
#include <engine/Scheduler.h>

#include <cstdint>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A host that floods the game with call-ins before a frame.
constexpr int kFlood = 640000;
constexpr int kFrames = 30;

// One frame while a flood of posted work waits: the frame stops at its budget.
void frameUnderAFloodOfPostedWork(benchmark::State& state) {
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    engine::Scheduler& scheduler = director.getScheduler();
    std::uint64_t ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scheduler.discardPosted();
        for (int i = 0; i < kFlood; ++i) scheduler.post([&ran] { ++ran; });
        state.ResumeTiming();
        director.step(kFrameSeconds);
    }
    state.counters["ranPerFrame"] =
        benchmark::Counter(static_cast<double>(ran), benchmark::Counter::kAvgIterations);
    engine::Director::reset();
}
BENCHMARK(frameUnderAFloodOfPostedWork)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
