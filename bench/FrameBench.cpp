/*
 * Times one director step over scenes of running actions, interval callbacks, short-lived nodes
 * and sprites. Each benchmark builds its nodes before the timed loop, except the puffs, which are
 * added inside it because their creation is part of the cost. The first three hang plain nodes
 * under the local Scene's root, while the sprite ones use bench_scene::RunningScene, whose scene
 * the director runs. Both reset the engine at either end, so no benchmark inherits another's
 * nodes. frameMovingSprites is paired with a flat-array version doing the same movement, and both
 * report the time per sprite.
 */
#include <benchmark/benchmark.h>

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Node.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>

#include "BenchScene.h"

#include <cstdint>
#include <vector>

namespace {

constexpr float kFrameSeconds = bench_scene::kFrameSeconds;
constexpr int kActionNodes = 5000;
// All of these are scheduled together with an interval of six frame steps, so the cost is bunched
// in some frames and the result is an average over them.
constexpr int kCallbackNodes = 1000;
constexpr float kCallbackIntervalSeconds = 0.1f;
constexpr int kPuffsPerFrame = 50;
constexpr float kAnimationDelaySeconds = 0.1f;

/// A running root that owns its nodes for one benchmark.
class Scene {
public:
    // The root is entered by hand and not passed to runWithScene. The retain keeps it alive across
    // steps, as this class holds only a raw pointer.
    Scene() {
        engine::Director::reset();
        m_root = engine::Node::create();
        m_root->retain();
        m_root->onEnter();
    }
    // Undoes the constructor in reverse: the root leaves and is released while the director it was
    // entered under is still there.
    ~Scene() {
        m_root->onExit();
        m_root->release();
        engine::Director::reset();
    }
    // A copy would release the same root a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] engine::Node* root() const { return m_root; }

private:
    engine::Node* m_root = nullptr;
};

// One frame of a scene where every node runs a looping move-and-turn.
void frameWithRunningActions(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kActionNodes; ++i) {
        engine::Node* node = engine::Node::create();
        scene.root()->addChild(node);
        // Seven phases from 0 to 0.6 s make loops of 1.5 to 2.1 s, so the nodes don't all switch
        // actions in the same frame. The two moves cancel out, so no node drifts away however long
        // the run.
        const float phase = static_cast<float>(i % 7) * 0.1f;
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f + phase, {20, 10}), engine::RotateBy::create(0.5f, 90),
            engine::EaseInOut::create(engine::MoveBy::create(0.5f, {-20, -10}), 2.0f))));
    }
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) director.step(kFrameSeconds);
    state.counters["nodes"] = kActionNodes;
}
BENCHMARK(frameWithRunningActions)->Unit(benchmark::kMicrosecond);

// One frame of a scene where nodes tick on interval callbacks.
void frameWithIntervalCallbacks(benchmark::State& state) {
    Scene scene;
    long ticks = 0;
    for (int i = 0; i < kCallbackNodes; ++i) {
        engine::Node* node = engine::Node::create();
        scene.root()->addChild(node);
        node->schedule([&ticks](float) { ++ticks; }, "tick", kCallbackIntervalSeconds);
    }
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) director.step(kFrameSeconds);
    // Keeps the count observable, so the callbacks' work can't be dropped as unused.
    benchmark::DoNotOptimize(ticks);
    state.counters["callbacks"] = kCallbackNodes;
}
BENCHMARK(frameWithIntervalCallbacks)->Unit(benchmark::kMicrosecond);

// Short-lived effects: each frame adds puffs that drift, fade and remove themselves.
void frameWithSelfRemovingPuffs(benchmark::State& state) {
    Scene scene;
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) {
        for (int i = 0; i < kPuffsPerFrame; ++i) {
            engine::Node* puff = engine::Node::create();
            scene.root()->addChild(puff);
            // Both sequences run side by side. The fade ends at 0.2 + 0.4 = 0.6 s, just before the
            // removal at 0.65 s, so it finishes before the puff goes.
            puff->runAction(engine::Sequence::create(engine::MoveBy::create(0.65f, {5, 10}),
                                                     engine::RemoveSelf::create()));
            puff->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.4f)));
        }
        director.step(kFrameSeconds);
    }
    // The scene starts empty and grows until removals match additions. A life of 0.65 s is 39
    // frames, so it levels off near 39 x 50 = 1950 nodes; a short run reports fewer.
    state.counters["live"] = static_cast<double>(scene.root()->getChildrenCount());
}
BENCHMARK(frameWithSelfRemovingPuffs)->Unit(benchmark::kMicrosecond);

// One drawn frame of a running scene of sprites cut from one texture, each running either a frame
// animation or a looping move, as a busy level does.
void frameWithRunningSprites(benchmark::State& state) {
    bench_scene::RunningScene running;
    // Plain pointers are enough here, as `running` holds references to the frames until the
    // function ends.
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < bench_scene::kSheetFrames; ++i) frames.push_back(running.frame(i));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kAnimationDelaySeconds);
    for (int i = 0; i < kActionNodes; ++i) {
        // Even sprites animate and odd ones move, 2500 of each. The animating ones all share one
        // Animation.
        if (i % 2 == 0) {
            running.addSprite(running.scene(), i)
                ->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        } else {
            running.addMovingSprite(running.scene(), i);
        }
    }
    engine::Director& director = engine::Director::getInstance();
    // One untimed step first, so work done only on the first frame after the build stays out of
    // the measurement.
    director.step(kFrameSeconds);
    for (auto _ : state) director.step(kFrameSeconds);
    state.counters["sprites"] = kActionNodes;
}
BENCHMARK(frameWithRunningSprites)->Unit(benchmark::kMicrosecond);

// Seconds per sprite, shown beside the frame time.
benchmark::Counter perSprite(std::int64_t sprites) {
    // The rate multiplies the sprites by the iterations and divides by the time; the inversion
    // turns that into seconds per sprite. A 1 ms frame of 5000 sprites shows as 200 ns.
    return benchmark::Counter(static_cast<double>(sprites),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame of `state.range(0)` sprites that each move there and back: the actions step, every
// sprite is placed and drawn.
void frameMovingSprites(benchmark::State& state) {
    bench_scene::RunningScene running;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) running.addMovingSprite(running.scene(), i);
    engine::Director& director = engine::Director::getInstance();
    director.step(kFrameSeconds);
    for (auto _ : state) director.step(kFrameSeconds);
    state.counters["per_sprite"] = perSprite(count);
}

// The bare minimum for the same frame: a flat array of movers, each moved there and back and
// emitted as one quad.
void frameMovingSprites_bare(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<bench_scene::PlainMover> movers(count);
    for (std::size_t i = 0; i < count; ++i) {
        bench_scene::PlainMover& m = movers[i];
        // The same grid as RunningScene::addSprite: sprite 250 starts at (500, 20). Integer
        // division picks the row.
        m.startX = static_cast<float>(i % bench_scene::kRowLength) * bench_scene::kSpacing;
        m.startY = static_cast<float>(i / bench_scene::kRowLength) * bench_scene::kSpacing;
        constexpr auto kSide = static_cast<float>(bench_scene::kFramePixels);
        const auto u = static_cast<float>(i % bench_scene::kSheetFrames) * kSide;
        m.quad = {m.startX, m.startY, kSide, kSide, u, 0, kSide, kSide, 0xFFFFFFFFU};
    }
    std::vector<bench_scene::PlainQuad> frame;
    // Room for every quad up front. As clear() keeps the capacity, push_back doesn't allocate
    // inside the timed loop.
    frame.reserve(count);
    constexpr float kRound = 2.0f * bench_scene::kLegSeconds;
    for (auto _ : state) {
        frame.clear();
        for (bench_scene::PlainMover& m : movers) {
            m.elapsed += bench_scene::kFrameSeconds;
            // Subtracting the round, not zeroing, keeps the overshoot. One subtraction is enough
            // because a step is far shorter than the 1 s round.
            if (m.elapsed >= kRound) m.elapsed -= kRound;
            const float t = m.elapsed / bench_scene::kLegSeconds;
            // Runs 0 to 1 on the way out and back to 0 on the return. At 0.75 s, t is 1.5 and
            // along is 0.5, which puts the quad (10, 5) from its start.
            const float along = t < 1.0f ? t : 2.0f - t;
            // Worked out from the start position each frame, so rounding errors don't add up in
            // the position.
            m.quad.x = m.startX + bench_scene::kLeg.x * along;
            m.quad.y = m.startY + bench_scene::kLeg.y * along;
            frame.push_back(m.quad);
        }
        // Together with the clobber below, this makes the compiler really store the quads, though
        // nothing reads them.
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_sprite"] = perSprite(static_cast<std::int64_t>(count));
}

// Each size beside its bare twin.
BENCHMARK(frameMovingSprites)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites_bare)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites_bare)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites_bare)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMovingSprites_bare)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
