#include <benchmark/benchmark.h>

#include <engine/ActionComposite.h>
#include <engine/ActionTransform.h>
#include <engine/Layer.h>
#include <engine/Sprite.h>

#include "BenchScene.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

/// About what a level holds in tile and object sprites.
constexpr int kSprites = 20000;

// A layer of `state.range(0)` moving sprites leaves the running scene and is freed with them; the
// frame after it (where the engine tidies its books) counts too.
void teardownMovingSprites(benchmark::State& state) {
    bench_scene::RunningScene running;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Layer* layer = engine::Layer::create();
        running.scene()->addChild(layer);
        for (int i = 0; i < count; ++i) running.addMovingSprite(layer, i);
        engine::AutoreleasePool::current().drain();  // only the scene holds them now
        state.ResumeTiming();
        layer->removeFromParent();
        running.director().step(bench_scene::kFrameSeconds);
    }
    state.counters["sprites"] = static_cast<double>(count);
}

/// A heap object of `Bytes` bytes, with nothing to tell anyone when it goes.
template <std::size_t Bytes>
struct PlainObject {
    virtual ~PlainObject() = default;
    std::array<std::byte, Bytes - sizeof(void*)> payload{};
};

/// A moving sprite's memory as plain objects: one the size of a sprite holding ones the size of
/// its repeat, its sequence and the sequence's two moves.
struct PlainMovingSprite : PlainObject<sizeof(engine::Sprite)> {
    std::unique_ptr<PlainObject<sizeof(engine::MoveBy)>> firstMove =
        std::make_unique<PlainObject<sizeof(engine::MoveBy)>>();
    std::unique_ptr<PlainObject<sizeof(engine::MoveBy)>> secondMove =
        std::make_unique<PlainObject<sizeof(engine::MoveBy)>>();
    std::unique_ptr<PlainObject<sizeof(engine::Sequence)>> sequence =
        std::make_unique<PlainObject<sizeof(engine::Sequence)>>();
    std::unique_ptr<PlainObject<sizeof(engine::RepeatForever)>> repeat =
        std::make_unique<PlainObject<sizeof(engine::RepeatForever)>>();
};

template <class Plain>
void freePlainObjects(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Plain>> objects;
        objects.reserve(count);
        for (std::size_t i = 0; i < count; ++i) objects.push_back(std::make_unique<Plain>());
        state.ResumeTiming();
        objects.clear();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(count);
}

// The bare minimum: freeing the same memory in the same shape, plain objects that tell nobody.
void teardownMovingSprites_bare(benchmark::State& state) { freePlainObjects<PlainMovingSprite>(state); }

// Freeing as many plain objects of a sprite's size, one each: the memory of the sprites alone.
void teardownMovingSprites_bareSpritesOnly(benchmark::State& state) {
    freePlainObjects<PlainObject<sizeof(engine::Sprite)>>(state);
}

BENCHMARK(teardownMovingSprites)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(teardownMovingSprites_bare)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(teardownMovingSprites_bareSpritesOnly)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(teardownMovingSprites)->Arg(kSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(teardownMovingSprites_bare)->Arg(kSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(teardownMovingSprites_bareSpritesOnly)->Arg(kSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
