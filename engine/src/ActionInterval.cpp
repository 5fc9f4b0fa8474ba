/*
 * Resets elapsed time and the done flag at each start so interval actions can run again, and
 * provides a wait with only a duration.
 */
#include <engine/ActionInterval.h>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_done = false;
}

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

}  // namespace engine
