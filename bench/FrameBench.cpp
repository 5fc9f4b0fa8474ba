#include <benchmark/benchmark.h>

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Node.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/Texture2D.h>

#include <cstdint>
#include <vector>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kActionNodes = 5000;
constexpr int kCallbackNodes = 1000;
constexpr float kCallbackIntervalSeconds = 0.1f;
constexpr int kPuffsPerFrame = 50;
constexpr int kSpriteFrames = 8;
constexpr int kFramePixels = 16;
constexpr float kAnimationDelaySeconds = 0.1f;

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

// One drawn frame of a running scene of sprites cut from one texture, each running either a frame
// animation or a looping move, as a busy level does.
void frameWithRunningSprites(benchmark::State& state) {
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(kFrameSeconds);

    const int width = kFramePixels * kSpriteFrames;
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(
        width, kFramePixels,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width * kFramePixels) * 4, 0xFF));
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < kSpriteFrames; ++i)
        frames.push_back(engine::SpriteFrame::create(
            texture, {static_cast<float>(i * kFramePixels), 0, kFramePixels, kFramePixels}));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kAnimationDelaySeconds);

    for (int i = 0; i < kActionNodes; ++i) {
        engine::Sprite* sprite =
            engine::Sprite::createWithSpriteFrame(frames[static_cast<std::size_t>(i % kSpriteFrames)]);
        sprite->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 10);
        scene->addChild(sprite);
        if (i % 2 == 0) {
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        } else {
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.5f, {20, 10}), engine::MoveBy::create(0.5f, {-20, -10}))));
        }
    }
    director.step(kFrameSeconds);
    for (auto _ : state) director.step(kFrameSeconds);
    state.counters["sprites"] = kActionNodes;
    engine::Director::reset();
}
BENCHMARK(frameWithRunningSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
