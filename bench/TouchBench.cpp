#include <benchmark/benchmark.h>

#include <engine/Event.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/EventListenerTouchOneByOne.h>
#include <engine/Layer.h>
#include <engine/Sprite.h>
#include <engine/Touch.h>

#include "BenchScene.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kButtons = 4;
constexpr int kEffects = 20;
constexpr int kFinger = 1;
constexpr engine::Vec2 kHeldAt{5, 5};
constexpr engine::Vec2 kNudge{1, 0};

/// A level of `sprites` sprites under a full-screen controls listener, with a row of buttons
/// above it; a finger is down on the controls.
class TouchScene {
public:
    explicit TouchScene(int sprites) {
        m_level = engine::Layer::create();
        m_running.scene()->addChild(m_level, 0);
        for (int i = 0; i < sprites; ++i) m_running.addSprite(m_level, i);
        m_effects = engine::Node::create();
        m_level->addChild(m_effects);
        for (int i = 0; i < kEffects; ++i) m_running.addSprite(m_effects, i);
        auto* controls = engine::EventListenerTouchAllAtOnce::create();
        controls->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
            moves += touches.size();
        };
        input().addEventListenerWithSceneGraphPriority(controls, m_level);

        engine::Layer* hud = engine::Layer::create();
        m_running.scene()->addChild(hud, 1);
        for (int i = 0; i < kButtons; ++i) {
            engine::Sprite* button = m_running.addSprite(hud, i);
            auto* listener = engine::EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            listener->onTouchBegan = [button](engine::Touch* touch, engine::Event*) {
                return button->getBoundingBox().containsPoint(touch->getLocation());
            };
            input().addEventListenerWithSceneGraphPriority(listener, button);
        }
        m_running.director().step(bench_scene::kFrameSeconds);
        input().touchDown(kFinger, kHeldAt);
    }

    static engine::EventDispatcher& input() { return engine::Director::getInstance().getEventDispatcher(); }
    [[nodiscard]] const bench_scene::RunningScene& running() const { return m_running; }
    [[nodiscard]] engine::Node* effects() const { return m_effects; }

    std::size_t moves = 0;

private:
    bench_scene::RunningScene m_running;
    engine::Layer* m_level = nullptr;
    engine::Node* m_effects = nullptr;
};

// One move of a finger that is down, in a scene of `state.range(0)` sprites.
void touchMove(benchmark::State& state) {
    TouchScene touch(static_cast<int>(state.range(0)));
    bool back = false;
    for (auto _ : state) {
        touch.input().touchMove(kFinger, back ? kHeldAt : kHeldAt + kNudge);
        back = !back;
    }
    benchmark::DoNotOptimize(touch.moves);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

/// A finger as plain data, and the handler that heard its start.
struct PlainFinger {
    engine::Vec2 location;
    engine::Vec2 previous;
};

// The bare minimum for a move: update the finger and call the one handler that follows it.
void touchMove_bare(benchmark::State& state) {
    std::size_t moves = 0;
    const std::vector<std::function<void(const std::vector<PlainFinger*>&)>> followers{
        [&moves](const std::vector<PlainFinger*>& fingers) { moves += fingers.size(); }};
    PlainFinger finger{kHeldAt, kHeldAt};
    bool back = false;
    for (auto _ : state) {
        finger.previous = finger.location;
        finger.location = back ? kHeldAt : kHeldAt + kNudge;
        back = !back;
        const std::vector<PlainFinger*> fingers{&finger};
        for (const auto& follower : followers) follower(fingers);
    }
    benchmark::DoNotOptimize(moves);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

// A move while the level changes under it: an effect sprite goes and another comes each time.
void touchMoveWhileEffectsComeAndGo(benchmark::State& state) {
    TouchScene touch(static_cast<int>(state.range(0)));
    bool back = false;
    int next = 0;
    for (auto _ : state) {
        touch.effects()->removeChild(touch.effects()->getChildren().front());
        touch.running().addSprite(touch.effects(), next++);
        engine::AutoreleasePool::current().drain();  // the new effect is held by the scene alone
        touch.input().touchMove(kFinger, back ? kHeldAt : kHeldAt + kNudge);
        back = !back;
    }
    benchmark::DoNotOptimize(touch.moves);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

/// The effect as plain data.
struct PlainEffect {
    virtual ~PlainEffect() = default;
    bench_scene::PlainQuad quad;
};

// The bare minimum: one plain effect freed and one made, then the move.
void touchMoveWhileEffectsComeAndGo_bare(benchmark::State& state) {
    std::size_t moves = 0;
    const std::vector<std::function<void(const std::vector<PlainFinger*>&)>> followers{
        [&moves](const std::vector<PlainFinger*>& fingers) { moves += fingers.size(); }};
    std::vector<std::unique_ptr<PlainEffect>> effects(kEffects);
    for (auto& effect : effects) effect = std::make_unique<PlainEffect>();
    std::size_t oldest = 0;
    PlainFinger finger{kHeldAt, kHeldAt};
    bool back = false;
    for (auto _ : state) {
        effects[oldest] = std::make_unique<PlainEffect>();
        oldest = (oldest + 1) % effects.size();
        finger.previous = finger.location;
        finger.location = back ? kHeldAt : kHeldAt + kNudge;
        back = !back;
        const std::vector<PlainFinger*> fingers{&finger};
        for (const auto& follower : followers) follower(fingers);
    }
    benchmark::DoNotOptimize(moves);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

BENCHMARK(touchMove)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(touchMove_bare)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(touchMoveWhileEffectsComeAndGo)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(touchMoveWhileEffectsComeAndGo_bare)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
