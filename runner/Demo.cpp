/*
 * Plays two small scenes built from coloured layers. The start function sets the design size and
 * runs the walking scene, which schedules its own movement, blinking and a one-shot callback; that
 * callback builds the finishing scene and replaces the walking one. The scenes share no state, and
 * each moves its own child through a plain pointer.
 */
#include "runner/Demo.h"

#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/LayerGradient.h>
#include <engine/Scene.h>
#include <engine/TransitionFade.h>
#include <engine/View.h>

namespace runner {
namespace {

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
constexpr float kFirstSceneSeconds = 1.0f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kBlinkSeconds = 0.1f;
// Distance and angle are counted per frame, not per second: at 60 frames a second the walker
// covers 120 units and the star turns 180 degrees.
constexpr float kWalkUnitsPerFrame = 2.0f;
constexpr float kSpinDegreesPerFrame = 3.0f;
constexpr float kGroundY = 60.0f;

class DemoFinishScene final : public engine::Scene {
public:
    [[nodiscard]] static DemoFinishScene* create() { return engine::createAutoreleased<DemoFinishScene>(); }
    DemoFinishScene() = default;

    bool init() override {
        if (!Scene::init()) return false;
        setName("DemoFinishScene");
        const engine::Size visible = getContentSize();
        addChild(engine::LayerColor::create({20, 20, 40, 255}));
        m_star = engine::LayerColor::create({255, 220, 0, 255}, 24, 24);
        // With the anchor in the middle and used for the position, the star is centred in the
        // scene and spins in place.
        m_star->setIgnoreAnchorPointForPosition(false);
        m_star->setAnchorPoint({0.5f, 0.5f});
        m_star->setPosition(visible.width / 2, visible.height / 2);
        addChild(m_star, 1);
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        (void)dt;  // motion per frame, as the game counts it
        m_star->setRotation(m_star->getRotation() + kSpinDegreesPerFrame);
    }

private:
    engine::LayerColor* m_star = nullptr;  // a child
};

class DemoWalkScene final : public engine::Scene {
public:
    [[nodiscard]] static DemoWalkScene* create() { return engine::createAutoreleased<DemoWalkScene>(); }
    DemoWalkScene() = default;

    bool init() override {
        if (!Scene::init()) return false;
        setName("DemoWalkScene");
        const engine::Size visible = getContentSize();
        addChild(engine::LayerGradient::create({41, 186, 246, 255}, {255, 255, 255, 255}, {0, 1}), -1);
        engine::LayerColor* ground = engine::LayerColor::create({255, 255, 255, 255}, visible.width, 1);
        ground->setIgnoreAnchorPointForPosition(false);
        // Anchored at mid height, the one-unit line lies from 59.5 to 60.5.
        ground->setAnchorPoint({0, 0.5f});
        ground->setPosition(0, kGroundY);
        addChild(ground);
        m_walker = engine::LayerColor::create({200, 60, 40, 255}, 20, 30);
        m_walker->setPosition(0, kGroundY);
        addChild(m_walker, 2);
        m_lamp = engine::LayerColor::create({255, 255, 0, 255}, 10, 10);
        m_lamp->setPosition(visible.width - 20, visible.height - 20);
        addChild(m_lamp, 2);

        scheduleUpdate();
        schedule([this](float) { m_lamp->setVisible(!m_lamp->isVisible()); }, "blink", kBlinkSeconds);
        scheduleOnce([](float) { handOver(); }, kFirstSceneSeconds, "handOver");
        return true;
    }
    void update(float dt) override {
        (void)dt;
        const float width = getContentSize().width;
        const float x = m_walker->getPositionX() + kWalkUnitsPerFrame;
        // At a width of 480 the walker still stands at 480 after 240 frames; the next step gives
        // 482 and puts it back at 0.
        m_walker->setPositionX(x > width ? 0.0f : x);
    }

private:
    static void handOver() {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(kFadeSeconds, DemoFinishScene::create()));
    }

    engine::LayerColor* m_walker = nullptr;  // children
    engine::LayerColor* m_lamp = nullptr;
};

}  // namespace

void startDemo() {
    engine::Director& director = engine::Director::getInstance();
    // This comes before the scene is created, since init places its nodes by the content size.
    // Without a view the scene still runs.
    if (engine::View* view = director.getView())
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
    director.runWithScene(DemoWalkScene::create());
}

}  // namespace runner
