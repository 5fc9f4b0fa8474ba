#include <benchmark/benchmark.h>

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Node.h>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kActionNodes = 5000;
constexpr int kCallbackNodes = 1000;
constexpr float kCallbackIntervalSeconds = 0.1f;
constexpr int kPuffsPerFrame = 50;

/// A running root that owns its nodes for one benchmark.
class Scene {
public:
    Scene() {
        engine::Director::reset();
        m_root = engine::Node::create();
        m_root->retain();
        m_root->onEnter();
    }
    ~Scene() {
        m_root->onExit();
        m_root->release();
        engine::Director::reset();
    }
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
            puff->runAction(engine::Sequence::create(engine::MoveBy::create(0.65f, {5, 10}),
                                                     engine::RemoveSelf::create()));
            puff->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.4f)));
        }
        director.step(kFrameSeconds);
    }
    state.counters["live"] = static_cast<double>(scene.root()->getChildrenCount());
}
BENCHMARK(frameWithSelfRemovingPuffs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
