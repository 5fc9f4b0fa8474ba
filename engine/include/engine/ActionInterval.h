#pragma once

#include <engine/FiniteTimeAction.h>

#include <algorithm>
#include <limits>

namespace engine {

/// An action that runs over its duration. Each step adds the frame's time and applies
/// update(elapsed / duration), clamped to [0, 1]. The first step already counts its frame, so a
/// 0.5 s action ends on the 30th frame at 60 fps; the step that reaches the end applies exactly 1,
/// and a zero duration ends on its first step. Subclasses take their start values in
/// startWithTarget() and set the node in update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Inline, and final, so the composites that run an interval step it without a call.
    void step(float dt) final {
        if (m_done) return;
        // Summed in double so long actions do not drift; a negative frame never runs time back.
        m_elapsed += std::max(0.0, static_cast<double>(dt));
        const double duration = getDuration();
        float progress = 1.0f;
        if (duration > 0.0 && m_elapsed + kActionEndToleranceSeconds < duration) {
            progress = std::clamp(static_cast<float>(m_elapsed / duration), 0.0f, kLastProgressBeforeEnd);
        } else {
            m_done = true;
        }
        update(progress);
    }
    [[nodiscard]] bool isDone() const final { return m_done; }
    /// Seconds stepped since the start.
    [[nodiscard]] double getElapsed() const { return m_elapsed; }
    [[nodiscard]] ActionInterval* clone() const override = 0;

protected:
    ActionInterval() = default;

private:
    // Only the step that ends the action applies exactly 1.
    static constexpr float kLastProgressBeforeEnd = 1.0f - std::numeric_limits<float>::epsilon() / 2.0f;

    bool m_done = false;  // first: it fills the room the duration leaves
    double m_elapsed = 0.0;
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
