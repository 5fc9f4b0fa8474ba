#pragma once

#include <engine/ActionInterval.h>
#include <engine/InlineList.h>
#include <engine/Ref.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// Runs actions one after another; its duration is their sum. Each starts when its turn comes
/// (the first when the sequence starts), takes its start values from the node then, and gets
/// exactly 1 on the frame it ends; zero-length ones (call-backs, show, remove-self) run on the
/// frame they are reached. A step may end several of them. Safe when one removes the node or
/// stops the sequence. Eases that overshoot are clamped at the ends: a sequence never runs back.
class Sequence final : public ActionInterval {
public:
    /// Null entries are skipped with a warning; an empty list makes an action that ends at once.
    [[nodiscard]] static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    [[nodiscard]] static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...), "Sequence of actions only");
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Sequence* clone() const override;
    [[nodiscard]] std::size_t getActionCount() const { return m_steps.size(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    /// Runs the steps from the current one up to `time`, starting and ending them on the way.
    void runSteps(double time);

    struct Step {
        RefPtr<FiniteTimeAction> action;
        double end = 0.0;  // seconds from the start at which the action ends
    };
    InlineList<Step, 2> m_steps;
    double m_end = 0.0;  // the last step's end
    std::uint32_t m_current = 0;
    bool m_currentStarted = false;
};

/// Runs actions at the same time, in the order given within a frame. Its duration is the longest
/// one's; shorter ones end (get 1 and stop) at their own time and the spawn waits out the rest.
class Spawn final : public ActionInterval {
public:
    /// Null entries are skipped with a warning; an empty list makes an action that ends at once.
    [[nodiscard]] static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    [[nodiscard]] static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...), "Spawn of actions only");
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Spawn* clone() const override;
    [[nodiscard]] std::size_t getActionCount() const { return m_parts.size(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> m_parts;
};

/// Runs an action `times` times in a row, restarting it (fresh start values) each time; its
/// duration is times x the action's. Instant actions run `times` times on the first step.
class Repeat final : public ActionInterval {
public:
    /// Null when `action` is null. A negative count counts as 0, with a warning.
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Repeat* clone() const override;
    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    [[nodiscard]] int getTimes() const { return m_times; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Repeat() = default;
    bool init(FiniteTimeAction* action, int times);

    RefPtr<FiniteTimeAction> m_inner;
    int m_times = 0;
    int m_completed = 0;
    bool m_innerStarted = false;
};

/// Runs an action again and again; never done, so only stopping ends it. Time left over when a
/// round ends starts the next. A zero-length action runs once a frame.
class RepeatForever final : public Action {
public:
    /// Null when `action` is null.
    [[nodiscard]] static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] RepeatForever* clone() const override;
    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RepeatForever() = default;
    bool init(FiniteTimeAction* action);

    void stepInner(float dt) {
        if (m_interval != nullptr) {
            m_interval->step(dt);
        } else {
            m_inner->step(dt);
        }
    }
    [[nodiscard]] bool innerDone() const {
        return m_interval != nullptr ? m_interval->isDone() : m_inner->isDone();
    }

    RefPtr<FiniteTimeAction> m_inner;
    ActionInterval* m_interval = nullptr;  // the inner action when it is an interval, stepped directly
    double m_roundTime = 0.0;
};

/// Runs an action with its time scaled: speed 2 plays it twice as fast, 0 holds it.
class Speed final : public Action {
public:
    /// Null when `action` is null. A negative speed counts as 0, with a warning.
    [[nodiscard]] static Speed* create(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] Speed* clone() const override;
    [[nodiscard]] float getSpeed() const { return m_speed; }
    void setSpeed(float speed);
    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Speed() = default;
    bool init(ActionInterval* action, float speed);

    RefPtr<ActionInterval> m_inner;
    float m_speed = 1.0f;
};

}  // namespace engine
