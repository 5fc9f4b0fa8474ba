/*
 * Changes a node's opacity, colour and visibility over time. Starting a fade or tint reads the
 * node's current value, and each update blends from that value to the end value for the given
 * progress, so startWithTarget must come before update. TintBy reuses TintTo's blending and works
 * out its end colour at the start. Blink keeps the visibility it found and puts it back in stop,
 * so it relies on stop being called.
 */
#include <engine/ActionAppearance.h>

#include <engine/Log.h>
#include <engine/Node.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kChannelMax = 255;

std::uint8_t checkedChannel(int value, const char* what) {
    if (value >= 0 && value <= kChannelMax) return static_cast<std::uint8_t>(value);
    const int clamped = std::clamp(value, 0, kChannelMax);
    logWarn("action", "%s %d is outside 0-255, using %d", what, value, clamped);
    return static_cast<std::uint8_t>(clamped);
}

// Straight line between two channel values, rounded; exactly `end` at the end. Eases that
// overshoot are held inside 0-255.
std::uint8_t blendChannel(std::uint8_t start, std::uint8_t end, float t) {
    // From 200 to 100 at t = 0.25 this gives 175. From 0 to 250 with an eased t of 1.1 the line
    // reaches 275, which is held at 255.
    if (t == 1.0f) return end;
    const float value = static_cast<float>(start) + (static_cast<float>(end) - static_cast<float>(start)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, static_cast<long>(kChannelMax)));
}

}  // namespace

// --- FadeTo / FadeIn / FadeOut ---------------------------------------------------------------

FadeTo* FadeTo::create(float duration, int opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, int opacity) {
    setDuration(duration);
    // An opacity of 300 is stored as 255 and one of -5 as 0, each with a warning, so update only
    // blends between valid channel values.
    m_end = checkedChannel(opacity, "opacity");
    return true;
}

FadeTo* FadeTo::clone() const { return create(getDuration(), m_end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so the fade begins from whatever opacity the node has by
    // then, also when the action is run again.
    if (target) m_start = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_target) m_target->setOpacity(blendChannel(m_start, m_end, progress));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }

// --- TintTo / TintBy -------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, int red, int green, int blue) {
    const Color3B color{checkedChannel(red, "red"), checkedChannel(green, "green"),
                        checkedChannel(blue, "blue")};
    return create(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    setDuration(duration);
    m_end = color;
    return true;
}

TintTo* TintTo::clone() const { return create(getDuration(), m_end); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getColor();
}

void TintTo::update(float progress) {
    if (m_target == nullptr) return;
    m_target->setColor({blendChannel(m_start.r, m_end.r, progress),
                        blendChannel(m_start.g, m_end.g, progress),
                        blendChannel(m_start.b, m_end.b, progress)});
}

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    m_deltaRed = deltaRed;
    m_deltaGreen = deltaGreen;
    m_deltaBlue = deltaBlue;
    // White only fills the end colour until startWithTarget knows the node's colour and replaces
    // it.
    return TintTo::init(duration, Color3B::kWhite);
}

// Copies the deltas, not the end colour worked out for one node, so the clone shifts from the
// colour of its own target.
TintBy* TintBy::clone() const { return create(getDuration(), m_deltaRed, m_deltaGreen, m_deltaBlue); }

void TintBy::startWithTarget(Node* target) {
    // The base call records the start colour, and the end colour below comes from the same
    // unchanged node colour, so the two differ by the clamped deltas.
    TintTo::startWithTarget(target);
    if (target == nullptr) return;
    // Running off either end is a normal use (tint "by +100" a bright node), so no warning.
    const auto shifted = [](std::uint8_t channel, int delta) {
        // The sum is made in int so it can't wrap: 200 + 100 gives 300, held at 255, and 30 - 50
        // gives -20, held at 0.
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(channel) + delta, 0, kChannelMax));
    };
    const Color3B& from = target->getColor();
    setEndColor({shifted(from.r, m_deltaRed), shifted(from.g, m_deltaGreen), shifted(from.b, m_deltaBlue)});
}

// --- Blink -----------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) { return createAutoreleased<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    setDuration(duration);
    if (times < 0) logWarn("action", "blink count %d is negative, using 0", times);
    m_times = std::max(0, times);
    return true;
}

Blink* Blink::clone() const { return create(getDuration(), m_times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_originalVisible = target->isVisible();
}

void Blink::update(float progress) {
    if (m_target == nullptr || m_times == 0) return;
    // Which half of its slice `progress` falls in, counted in slices so rounding stays small.
    const float slices = progress * static_cast<float>(m_times);
    // The first half of a slice hides the node and the second half shows it. With 2 blinks,
    // progress 0.1 is 0.2 slices in, so hidden; 0.3 is 0.6 in, so shown. Progress 1 lands on 2.0,
    // which reads as hidden, and stop then restores the original state.
    const float inSlice = slices - std::floor(slices);
    m_target->setVisible(inSlice >= 0.5f);
}

void Blink::stop() {
    // Has to come before the base stop, which lets go of the target.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

}  // namespace engine
