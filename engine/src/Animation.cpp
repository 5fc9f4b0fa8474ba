/*
 * Keeps a list of sprite frames with a delay and a loop count, and plays it on a sprite by turning
 * progress into a frame index. Animate takes the settings over in init() and works from its own
 * members after that, so a later change to the Animation's delay or loop count does not reach it.
 * startWithTarget() resets the playback state, update() swaps frames, and stop() puts the original
 * frame back if asked to.
 */
#include <engine/Animation.h>

#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/TextureCache.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kTag = "action";

}  // namespace

// --- Animation -------------------------------------------------------------------------------

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Null entries are dropped on the way in, which also shortens the duration: four entries with
    // one null at 0.1 seconds each last 0.3 seconds.
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    setDelayPerUnit(delayPerUnit);
    m_loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) m_frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (texture == nullptr || texture->isEmpty()) return;
    addSpriteFrame(SpriteFrame::create(texture, Rect{Vec2{}, texture->getContentSize()}));
}

void Animation::setDelayPerUnit(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        logWarn(kTag, "animation delay %g unusable, using 0", static_cast<double>(seconds));
        seconds = 0.0f;
    }
    m_delay = seconds;
}

// One pass only, without the loops; Animate::init() multiplies those in.
float Animation::getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }

Animation* Animation::clone() const {
    Animation* copy = create();
    if (copy == nullptr) return nullptr;
    // The copy gets its own list, but the entries point to the same frame objects.
    copy->m_frames = m_frames;
    copy->m_delay = m_delay;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

// --- Animate ---------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (animation == nullptr) {
        logError(kTag, "animate: null animation");
        return false;
    }
    m_animation.reset(animation);
    m_frames = animation->getFrames();
    m_delay = animation->getDelayPerUnit();
    m_loops = animation->getLoops();
    m_restore = animation->getRestoreOriginalFrame();
    // Four frames at 0.25 seconds with 2 loops last 2 seconds. Zero loops give a duration of 0,
    // and update() then shows nothing.
    setDuration(static_cast<float>(m_delay * static_cast<double>(m_frames.size()) * m_loops));
    return true;
}

Animate* Animate::clone() const {
    Animation* animation = Animation::create();
    if (animation == nullptr) return nullptr;
    for (const auto& frame : m_frames) animation->addSpriteFrame(frame.get());
    animation->setDelayPerUnit(static_cast<float>(m_delay));
    animation->setLoops(m_loops);
    animation->setRestoreOriginalFrame(m_restore);
    return create(animation);
}

Sprite* Animate::sprite() const {
    // Asked every frame: the cast is redone only when the target changes.
    if (m_target == nullptr) return nullptr;
    // A null result is remembered too, so a target that is not a sprite costs one cast per start.
    if (m_target != m_castTarget) {
        m_castTarget = m_target;
        m_sprite = dynamic_cast<Sprite*>(m_target);
    }
    return m_sprite;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_castTarget = nullptr;  // a node made where a freed one was is cast afresh
    // No index matches -1, so the first update() after a start sets its frame.
    m_shownIndex = -1;
    m_originalFrame.reset();
    Sprite* shown = sprite();
    if (target != nullptr && shown == nullptr && !m_warnedTarget) {
        m_warnedTarget = true;
        logWarn(kTag, "animate: target is not a sprite, nothing to animate");
    }
    if (shown != nullptr && m_restore) m_originalFrame.reset(shown->getSpriteFrame());
}

void Animate::update(float progress) {
    Sprite* shown = sprite();
    const std::size_t count = m_frames.size();
    if (shown == nullptr || count == 0 || m_loops == 0) return;
    // The last frame is the answer at the end and for a zero delay; the modulo below would
    // otherwise wrap a finished run back to frame 0.
    std::size_t index = count - 1;
    if (progress < 1.0f && m_delay > 0.0) {
        // Whole frames since the start; the tolerance keeps a frame that starts exactly on a
        // frame boundary from showing one step late.
        const double time =
            static_cast<double>(std::max(progress, 0.0f)) * static_cast<double>(getDuration());
        const auto unit = static_cast<std::size_t>(std::floor((time + kActionEndToleranceSeconds) / m_delay));
        // The cap keeps the unit within the last loop, and the modulo folds the loops onto the
        // list. With 4 frames of 0.25 seconds and 2 loops, progress 0.7 is 1.4 seconds, unit 5,
        // frame 1.
        index = std::min(unit, count * m_loops - 1) % count;
    }
    if (static_cast<int>(index) == m_shownIndex) return;
    m_shownIndex = static_cast<int>(index);
    shown->setSpriteFrame(m_frames[index].get());
}

void Animate::stop() {
    if (m_restore && m_originalFrame) {
        // sprite() needs m_target, so the frame goes back before control passes to the base class.
        if (Sprite* shown = sprite()) shown->setSpriteFrame(m_originalFrame.get());
    }
    m_originalFrame.reset();
    ActionInterval::stop();
}

}  // namespace engine
