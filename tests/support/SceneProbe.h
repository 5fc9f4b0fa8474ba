#pragma once

#include <engine/Action.h>
#include <engine/Director.h>
#include <engine/Scene.h>

#include <string>
#include <vector>

namespace testing_support {

/// Lines like "7 B enter": the director frame, the scene's name and what happened to it.
struct SceneEvents {
    std::vector<std::string> lines;
    void add(const std::string& name, const std::string& what) {
        lines.push_back(std::to_string(engine::Director::getInstance().getTotalFrames()) + " " + name + " " +
                        what);
    }
};

/// A scene that tells its life to a SceneEvents and counts its per-frame updates.
class ProbeScene final : public engine::Scene {
public:
    [[nodiscard]] static ProbeScene* create(const std::string& name, SceneEvents& events) {
        return engine::createAutoreleased<ProbeScene>(name, &events);
    }
    using Scene::init;
    bool init(const std::string& name, SceneEvents* events) {
        if (!Scene::init()) return false;
        setName(name);
        m_events = events;
        scheduleUpdate();
        return true;
    }
    ProbeScene() = default;
    ~ProbeScene() override { m_events->add(getName(), "freed"); }

    void onEnter() override {
        Scene::onEnter();
        // Entering, a scene is already the one game code finds running.
        const bool reported = engine::Director::getInstance().getRunningScene() == this;
        m_events->add(getName(), reported ? "enter" : "enter while another is reported running");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_events->add(getName(), "entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        m_events->add(getName(), "leaving");
    }
    void onExit() override {
        Scene::onExit();
        m_events->add(getName(), "exit");
    }
    void update(float dt) override {
        (void)dt;
        ++updates;
    }

    int updates = 0;

private:
    SceneEvents* m_events = nullptr;
};

/// An action that never ends and counts its steps.
class CountingAction final : public engine::Action {
public:
    [[nodiscard]] static CountingAction* create() { return engine::createAutoreleased<CountingAction>(); }
    bool init() { return true; }
    CountingAction() = default;
    void step(float dt) override {
        (void)dt;
        ++steps;
    }
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] engine::Action* clone() const override { return create(); }

    int steps = 0;
};

}  // namespace testing_support
