#pragma once

#include <ctime>

namespace engine {
class SettingsStore;
}

/// The one refill clock of the hearts, shared by the hearts popup and the hub screens: a heart
/// comes back one period after the reference date "savedDate", and each heart that comes back is
/// written to "iHerzLifes" in the same step that moves the date on by a period, then flushed, so
/// whoever counts first credits it and nobody credits it again.
namespace HeartRefill {

/// Seconds a heart takes to come back: 300 in the ghoulTown look, 600 with the subscription,
/// else 1800.
[[nodiscard]] int periodSeconds(const engine::SettingsStore& store);

/// Where the refill stands after catching up.
struct State {
    int hearts = 0;     ///< "iHerzLifes" after the credits
    int maximum = 0;    ///< "availableHearts"
    int credited = 0;   ///< hearts that came back in this call
    int remaining = 0;  ///< seconds until the next heart, at least 1; 0 when the hearts are full
};

/// Credits every heart that has come due by `now` (at most up to the maximum) and moves the
/// reference date on by one period for each. A reference date ahead of `now` (the clock set back,
/// or the date advanced twice) is replaced by `now`. Unlimited hearts are not looked at: callers
/// that show them skip the refill.
State catchUp(engine::SettingsStore& store, std::time_t now);

}  // namespace HeartRefill
