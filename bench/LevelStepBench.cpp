// The whole frame of a level as the runner plays it: each Director::step of the run (posted work,
// the level's update with hero, objects, camera and culling, the object ticker, waters, the
// interface, actions and the draw walk into the headless renderer), timed one by one once play
// has begun. The levels are generated level text made into content by the content script: 3000
// columns with 100, 1,000 and 10,000 objects; beside them the first sample level. Each is played
// as the README's run plays level 1, started from the world map: the tutorial's pages tapped
// away, the run held from frame 590, two jumps; play is timed until the won screen comes up.
// Reported: the mean step (the benchmark's time), its median and its 90th percentile. A frame
// whose coin earns a gem writes the store file at once (a credit; its sync to the device runs on
// the store's own thread), so the mean of a level with coins on the hero's way carries those
// writes, as a player's frame does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <engine/Log.h>

#include "runner/Runner.h"

namespace {

// The runner starts the level from the world map, which takes taps 170 frames into the run.
constexpr int kMapFrames = 170;
constexpr int kFrames = 3000 + kMapFrames;
constexpr int kPlayFrom = 420 + kMapFrames;
// The first frames of play start the music and the run.
constexpr std::uint64_t kTimedFrom = 430 + kMapFrames;
constexpr double kPercentile = 0.9;
constexpr engine::Vec2 kTutorialTap{240, 160};
constexpr engine::Vec2 kRunRight{150, 40};
constexpr engine::Vec2 kJump{500, 60};

runner::Options readmeRun(const std::string& content) {
    using Kind = runner::InputEvent::Kind;
    runner::Options options;
    options.level = 1;
    options.frames = kFrames;
    options.contentDir = content;
    for (int frame : {330, 345, 360})
        options.inputs.push_back({Kind::Tap, frame + kMapFrames, kTutorialTap, 0});
    options.inputs.push_back({Kind::Hold, kPlayFrom, kRunRight, kFrames});
    options.inputs.push_back({Kind::Hold, 535 + kMapFrames, kJump, 565 + kMapFrames});
    options.inputs.push_back({Kind::Hold, 700 + kMapFrames, kJump, 715 + kMapFrames});
    return options;
}

/// The steps timed in one run: those of play, from kTimedFrom to the frame before the won
/// screen comes up (that frame builds the screen over the level, as a load does: not a frame of
/// the level).
std::vector<double> stepsOfPlay(const std::vector<std::pair<std::uint64_t, double>>& timed,
                                const runner::Report& report) {
    const std::uint64_t won = report.level ? report.level->wonScreenFrom : 0;
    std::vector<double> steps;
    for (const auto& [frame, took] : timed)
        if (won == 0 || frame < won) steps.push_back(took);
    return steps;
}

void playLevel(benchmark::State& state, const std::string& content) {
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    std::vector<std::pair<std::uint64_t, double>> timed;  // frame, microseconds
    timed.reserve(kFrames);
    std::vector<double> steps;
    runner::Options options = readmeRun(content);
    options.onStepTimed = [&timed](std::uint64_t frame, std::chrono::nanoseconds took) {
        if (frame >= kTimedFrom) timed.emplace_back(frame, std::chrono::duration<double, std::micro>(took).count());
    };
    for (auto _ : state) {
        timed.clear();
        const runner::Report report = runner::run(options);
        steps = stepsOfPlay(timed, report);
        if (!report.failure.empty() || !report.level || steps.empty()) {
            state.SkipWithError(("the level did not run: " + report.failure).c_str());
            break;
        }
        double total = 0.0;
        for (double step : steps) total += step;
        state.SetIterationTime(total / static_cast<double>(steps.size()) * 1e-6);
    }
    if (steps.empty()) return;
    double total = 0.0;
    for (double step : steps) total += step;
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const auto percentile = [&sorted](double share) {
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    state.counters["mean_us"] = total / static_cast<double>(steps.size());
    state.counters["p50_us"] = percentile(0.5);  // beside the mean: a busy machine's stalls raise the mean
    state.counters["p90_us"] = percentile(kPercentile);
    state.counters["frames"] = static_cast<double>(steps.size());
}

void BM_LevelStep(benchmark::State& state) {
    playLevel(state, std::string(STEP_LEVELS_DIR) + "/" + std::to_string(state.range(0)));
}
BENCHMARK(BM_LevelStep)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_LevelStepSampleLevel1(benchmark::State& state) { playLevel(state, SAMPLE_CONTENT_DIR); }
BENCHMARK(BM_LevelStepSampleLevel1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
