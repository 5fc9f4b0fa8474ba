/*
 * Moves, jumps, scales, rotates and skews a node as progress runs from 0 to 1. create() stores the
 * settings through init(), startWithTarget() reads the node's state and works out the path, and
 * update() writes the value for one progress, so a start must come before the first update. The
 * move, jump and RotateBy actions add changes made by other code to their own path; the scale,
 * skew and RotateTo actions overwrite them.
 */
#include <engine/ActionTransform.h>

#include <engine/Log.h>
#include <engine/Node.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kFullTurnDegrees = 360.0f;
constexpr float kHalfTurnDegrees = 180.0f;

// Straight line from `start` by `delta`; exactly `end` at the end.
float along(float start, float delta, float end, float t) { return t == 1.0f ? end : start + delta * t; }

int checkedJumps(int jumps) {
    if (jumps >= 0) return jumps;
    logWarn("action", "jump count %d is negative, using 0", jumps);
    return 0;
}

}  // namespace

// --- MoveBy / MoveTo -------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return create(getDuration(), m_delta); }

void MoveBy::startWithTarget(Node* target) {
    // The base call comes first because beginPath() reads m_target, not the argument.
    ActionInterval::startWithTarget(target);
    if (target) beginPath(m_delta, target->getPosition() + m_delta);
}

void MoveBy::beginPath(const Vec2& delta, const Vec2& end) {
    m_start = m_target->getPosition();
    m_pathDelta = delta;
    m_end = end;
    m_previous = m_start;
    m_drift = {};
}

void MoveBy::update(float progress) {
    if (m_target == nullptr) return;
    // Whatever moved the node since the last write is kept as drift, so two moves on one node add
    // up. On a path from x 0 to 10, a node written at 5 and pushed to 8 gains a drift of 3 and
    // ends at 13.
    m_drift += m_target->getPosition() - m_previous;
    const Vec2 onPath{along(m_start.x, m_pathDelta.x, m_end.x, progress),
                      along(m_start.y, m_pathDelta.y, m_end.y, progress)};
    // The drift is part of the remembered position; without it the next update() would count the
    // same push again.
    m_previous = onPath + m_drift;
    m_target->setPosition(m_previous);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_endPosition = position;
    // The distance is unknown until a node is given, so the base gets a zero delta, which MoveTo's
    // start does not read.
    return MoveBy::init(duration, Vec2{});
}

MoveTo* MoveTo::clone() const { return create(getDuration(), m_endPosition); }

void MoveTo::startWithTarget(Node* target) {
    // Goes past MoveBy's start, which would lay a path from the zero m_delta. From x 30 to a
    // position of 100 the path delta is 70, measured anew at each start.
    ActionInterval::startWithTarget(target);
    if (target) beginPath(m_endPosition - target->getPosition(), m_endPosition);
}

// --- JumpBy / JumpTo -------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    setDuration(duration);
    m_delta = delta;
    m_height = height;
    m_jumps = checkedJumps(jumps);
    return true;
}

JumpBy* JumpBy::clone() const { return create(getDuration(), m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) beginPath(m_delta, target->getPosition() + m_delta);
}

void JumpBy::beginPath(const Vec2& delta, const Vec2& end) {
    m_start = m_target->getPosition();
    m_pathDelta = delta;
    m_end = end;
    m_previous = m_start;
    m_drift = {};
}

void JumpBy::update(float progress) {
    if (m_target == nullptr) return;
    m_drift += m_target->getPosition() - m_previous;
    // At exactly 1 the stored end is used, free of rounding and of any leftover lift.
    Vec2 onPath = m_end;
    if (progress != 1.0f) {
        // The fraction of the current hop feeds a parabola that is 0 at both ends and m_height in
        // the middle. With 2 jumps and a height of 50, progress 0.25 gives hop 0.5 and lift 50;
        // progress 0.5 gives hop 0 and lift 0, between the jumps.
        const float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
        const float lift = m_height * 4.0f * hop * (1.0f - hop);
        onPath = {m_start.x + m_pathDelta.x * progress, m_start.y + lift + m_pathDelta.y * progress};
    }
    m_previous = onPath + m_drift;
    m_target->setPosition(m_previous);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    m_endPosition = position;
    return JumpBy::init(duration, Vec2{}, height, jumps);
}

JumpTo* JumpTo::clone() const { return create(getDuration(), m_endPosition, getHeight(), getJumps()); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) beginPath(m_endPosition - target->getPosition(), m_endPosition);
}

// --- ScaleTo / ScaleBy -----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    setEndScale(scaleX, scaleY);
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (m_target == nullptr) return;
    // No drift is kept: a scale set by other code lasts only until the next update().
    m_target->setScale(along(m_startX, m_endX - m_startX, m_endX, progress),
                       along(m_startY, m_endY - m_startY, m_endY, progress));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createAutoreleased<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    m_factorX = factorX;
    m_factorY = factorY;
    return ScaleTo::init(duration, 1.0f, 1.0f);
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), m_factorX, m_factorY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The factor applies to the scale at the start, so a rerun compounds: scale 2 with factor 1.5
    // ends at 3, and a second run from there at 4.5.
    if (target) setEndScale(target->getScaleX() * m_factorX, target->getScaleY() * m_factorY);
}

// --- RotateBy / RotateTo ---------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    setDuration(duration);
    m_angle = degrees;
    return true;
}

RotateBy* RotateBy::clone() const { return create(getDuration(), m_angle); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    m_start = target->getRotation();
    m_previous = m_start;
    m_drift = 0.0f;
}

void RotateBy::update(float progress) {
    if (m_target == nullptr) return;
    m_drift += m_target->getRotation() - m_previous;
    // The angle is not wrapped, so 720 degrees makes two full turns.
    m_previous = along(m_start, m_angle, m_start + m_angle, progress) + m_drift;
    m_target->setRotation(m_previous);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    m_end = degrees;
    return true;
}

RotateTo* RotateTo::clone() const { return create(getDuration(), m_end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    // fmod keeps the sign of the difference; the two steps below then pick the shorter way round,
    // above -180 and up to 180. From 350 to 10 the difference of -340 becomes 20, and an exact
    // half turn goes the positive way.
    float turn = std::fmod(m_end - target->getRotation(), kFullTurnDegrees);
    if (turn > kHalfTurnDegrees) turn -= kFullTurnDegrees;
    if (turn <= -kHalfTurnDegrees) turn += kFullTurnDegrees;
    m_turn = turn;
}

void RotateTo::update(float progress) {
    if (m_target == nullptr) return;
    // Counted back from the end, so the node finishes on the requested angle itself. From 350 to
    // 10 the values run from -10 to 10: the first is a full turn away from 350 but looks the same.
    m_target->setRotation(progress == 1.0f ? m_end : m_end - m_turn * (1.0f - progress));
}

// --- SkewTo / SkewBy -------------------------------------------------------------------------

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createAutoreleased<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    setDuration(duration);
    setEndSkew(skewX, skewY);
    return true;
}

SkewTo* SkewTo::clone() const { return create(getDuration(), m_endX, m_endY); }

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
}

void SkewTo::update(float progress) {
    if (m_target == nullptr) return;
    m_target->setSkewX(along(m_startX, m_endX - m_startX, m_endX, progress));
    m_target->setSkewY(along(m_startY, m_endY - m_startY, m_endY, progress));
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return createAutoreleased<SkewBy>(duration, deltaX, deltaY);
}

bool SkewBy::init(float duration, float deltaX, float deltaY) {
    m_deltaX = deltaX;
    m_deltaY = deltaY;
    return SkewTo::init(duration, 0.0f, 0.0f);
}

SkewBy* SkewBy::clone() const { return create(getDuration(), m_deltaX, m_deltaY); }

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // The deltas add to the skew found at the start: 10 with a delta of 5 ends at 15.
    if (target) setEndSkew(target->getSkewX() + m_deltaX, target->getSkewY() + m_deltaY);
}

}  // namespace engine
