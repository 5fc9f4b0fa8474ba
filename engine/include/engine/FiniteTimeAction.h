#pragma once

#include <engine/Action.h>

namespace engine {

/// A step that brings an action within this many seconds of its end completes it. Frame times such
/// as 1/60 s are not exact in binary, so without it a 0.5 s action could need a 31st frame to end.
inline constexpr double kActionEndToleranceSeconds = 1e-5;

/// An action that ends after a known time (seconds, 0 for instant ones). Sequences, spawns and
/// repeats are built from these.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return m_duration; }
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    /// Negative or not-a-number durations become 0, with a warning.
    void setDuration(float seconds);

private:
    float m_duration = 0.0f;
};

}  // namespace engine
