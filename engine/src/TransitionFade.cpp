/*
 * Fades the outgoing scene out under a coloured cover, swaps scenes at half time, then fades the
 * incoming one in. begin must supply the outgoing scene before onEnter, which notifies it; update
 * then advances the phase from summed frame time, and complete ends the transition and tears it
 * down. The phase decides both which scene is drawn and how opaque the cover is.
 */
#include <engine/TransitionFade.h>

#include <engine/LayerColor.h>
#include <engine/Log.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Frame times summed in floating point fall a hair short of the half and the end.
constexpr double kDueTolerance = 1e-6;
// The transition steps before every other update, so the swap frame is whole for both scenes.
constexpr int kTransitionUpdatePriority = std::numeric_limits<int>::min();
constexpr double kOpaque = 255.0;

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

TransitionFade::~TransitionFade() = default;

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (scene == nullptr) {
        logError("director", "fade transition to a null scene ignored");
        return false;
    }
    if (dynamic_cast<TransitionFade*>(scene) != nullptr) {
        logError("director", "fade transition to another transition ignored");
        return false;
    }
    if (!Scene::init()) return false;
    // A NaN, infinite or negative duration becomes 0, so the first update both swaps and finishes.
    m_duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    m_in.reset(scene);
    LayerColor* cover = LayerColor::create({color.r, color.g, color.b, 0});
    if (cover == nullptr) return false;
    // Over everything the scenes draw, whatever global z their nodes take.
    cover->setGlobalZOrder(std::numeric_limits<float>::max());
    addChild(cover);
    m_cover = cover;
    return true;
}

Scene* TransitionFade::getShownScene() const {
    return m_phase == Phase::FadingOut ? m_out.get() : m_in.get();
}

std::uint8_t TransitionFade::getCoverOpacity() const { return m_cover ? m_cover->getOpacity() : 0; }

// A null outgoing scene is accepted: only the cover is drawn until the swap.
void TransitionFade::begin(Scene* outgoing, bool cleanupOutgoing) {
    m_out.reset(outgoing);
    m_cleanupOut = cleanupOutgoing;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    scheduleUpdate(kTransitionUpdatePriority);
    // Only the start notice goes out here; onExit waits for the swap, so the old scene keeps
    // running while it fades.
    if (m_out) m_out->onExitTransitionDidStart();
}

void TransitionFade::update(float dt) {
    if (m_phase == Phase::Finished) return;
    m_elapsed += static_cast<double>(dt);
    const double half = static_cast<double>(m_duration) * 0.5;
    // Separate ifs let one long frame do both steps: with duration 1, a first dt of 1.2 swaps and
    // finishes.
    if (m_phase == Phase::FadingOut && m_elapsed + kDueTolerance >= half) swapScenes();
    if (m_phase == Phase::FadingIn && m_elapsed + kDueTolerance >= static_cast<double>(m_duration))
        m_phase = Phase::Finished;
    updateCover();
}

void TransitionFade::swapScenes() {
    if (m_out && m_out->isRunning()) m_out->onExit();
    m_phase = Phase::FadingIn;  // the incoming scene is the running one while it enters
    m_in->onEnter();
}

void TransitionFade::updateCover() {
    if (m_cover == nullptr) return;
    const double half = static_cast<double>(m_duration) * 0.5;
    double level = 0.0;
    switch (m_phase) {
        case Phase::FadingOut:
            // With duration 2, elapsed 0.5 and 1.5 both give level 0.5, opacity 128. The clamp
            // below absorbs overshoot from late frames before the narrowing cast.
            level = half > 0.0 ? m_elapsed / half : 1.0;
            break;
        case Phase::FadingIn:
            level = half > 0.0 ? (static_cast<double>(m_duration) - m_elapsed) / half : 0.0;
            break;
        case Phase::Finished:
            level = 0.0;
            break;
    }
    m_cover->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0, 1.0) * kOpaque)));
}

void TransitionFade::complete() {
    // Ending before half time still swaps, so the incoming scene has entered before it is told the
    // transition finished.
    if (m_phase == Phase::FadingOut) swapScenes();
    m_phase = Phase::Finished;
    m_in->onEnterTransitionDidFinish();
    if (m_out && m_cleanupOut) m_out->cleanup();
    m_out.reset();
    onExitTransitionDidStart();
    onExit();
    cleanup();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // The scenes are not children of this node, so the shown one is visited by hand.
    if (Scene* shown = getShownScene()) shown->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);  // the cover, over the scene
}

}  // namespace engine
