/*
 * Bends the progress of an inner interval action along a curve without changing its duration.
 * ActionEase starts, updates and stops the inner action along with itself, and a subclass supplies
 * only the curve through ease and a clone that copies the inner action. The inner action gets its
 * progress straight from update and isn't stepped, so its own clock plays no part.
 */
#include <engine/ActionEase.h>

#include <engine/Log.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual back-out overshoot: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

// --- ActionEase ------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        logError("action", "ease: null action");
        return false;
    }
    m_inner.reset(action);
    setDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_inner->startWithTarget(target);
}

void ActionEase::update(float progress) {
    // Progress 1 bypasses the curve, because float sine, cosine or power results may miss 1
    // slightly and the inner action must end exactly.
    if (m_target) m_inner->update(progress == 1.0f ? 1.0f : ease(progress));
}

void ActionEase::stop() {
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

bool EaseRateAction::initWithRate(ActionInterval* action, float rate) {
    // The negated test also catches NaN. The rate must be above 0 because EaseOut divides by it.
    if (!(rate > 0.0f) || std::isinf(rate)) {
        logWarn("action", "ease rate %g is not positive, using 1", static_cast<double>(rate));
        rate = 1.0f;
    }
    m_rate = rate;
    return initWithAction(action);
}

// --- rate eases ------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}
EaseIn* EaseIn::clone() const { return create(getInnerAction()->clone(), getRate()); }
// Rates above 1 start slowly: with rate 2, t = 0.5 gives 0.25.
float EaseIn::ease(float t) const { return std::pow(t, getRate()); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const { return create(getInnerAction()->clone(), getRate()); }
// The inverse curve of EaseIn for the same rate: with rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / getRate()); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const { return create(getInnerAction()->clone(), getRate()); }
float EaseInOut::ease(float t) const {
    // Each half is an EaseIn curve at half size, the second one turned round, and they meet at
    // 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return 0.5f * std::pow(2.0f * t, getRate());
    return 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), getRate());
}

// --- fixed curves ----------------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createAutoreleased<EaseSineIn>(action); }
EaseSineIn* EaseSineIn::clone() const { return create(getInnerAction()->clone()); }
float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi / 2.0f); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createAutoreleased<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return create(getInnerAction()->clone()); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.0f); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}
EaseSineInOut* EaseSineInOut::clone() const { return create(getInnerAction()->clone()); }
float EaseSineInOut::ease(float t) const { return 0.5f * (1.0f - std::cos(t * kPi)); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createAutoreleased<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(getInnerAction()->clone()); }
float EaseBackOut::ease(float t) const {
    // Shifted so that u runs from -1 to 0. At t = 0 the terms cancel to 0, at t = 0.5 the result
    // is already about 1.088, and it settles back to 1. Inner actions must therefore accept
    // progress above 1.
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

}  // namespace engine
