/*
 * Sets an action's duration, turning unusable values into zero with a warning.
 */
#include <engine/FiniteTimeAction.h>

#include <engine/Log.h>

#include <cmath>

namespace engine {

void FiniteTimeAction::setDuration(float seconds) {
    // The negated comparison also catches NaN.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        logWarn("action", "duration %g is not a time, using 0", static_cast<double>(seconds));
        seconds = 0.0f;
    }
    m_duration = seconds;
}

}  // namespace engine
