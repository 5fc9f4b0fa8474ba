#pragma once

#include <engine/FiniteTimeAction.h>

namespace engine {

/// An action that runs over its duration. Each step adds the frame's time and applies
/// update(elapsed / duration), clamped to [0, 1]. The first step already counts its frame, so a
/// 0.5 s action ends on the 30th frame at 60 fps; the step that reaches the end applies exactly 1,
/// and a zero duration ends on its first step. Subclasses take their start values in
/// startWithTarget() and set the node in update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final;
    [[nodiscard]] bool isDone() const override { return m_done; }
    /// Seconds stepped since the start.
    [[nodiscard]] double getElapsed() const { return m_elapsed; }
    [[nodiscard]] ActionInterval* clone() const override = 0;

protected:
    ActionInterval() = default;

private:
    double m_elapsed = 0.0;
    bool m_done = false;
};

/// Waits; changes nothing. The usual first step of a sequence.
class DelayTime final : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);
    [[nodiscard]] DelayTime* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    DelayTime() = default;
    bool init(float duration);
};

}  // namespace engine
