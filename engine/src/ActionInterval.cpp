#include <engine/ActionInterval.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Only the step that ends the action applies exactly 1.
const float kLastProgressBeforeEnd = std::nextafter(1.0f, 0.0f);

}  // namespace

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_done = false;
}

void ActionInterval::step(float dt) {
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

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

}  // namespace engine
