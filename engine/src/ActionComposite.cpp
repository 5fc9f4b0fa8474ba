/*
 * Builds actions out of other actions: in a row, side by side, repeated a number of times or
 * endlessly, or at another speed. The finite ones turn their progress into seconds and hand each
 * inner action its own progress, while RepeatForever and Speed pass on frame time through step. An
 * inner action goes through start, updates and stop in that order. Flags record which ones are
 * running, so stop reaches those still under way. Inner calls may stop the composite itself, so
 * m_target is tested again after them.
 */
#include <engine/ActionComposite.h>

#include <engine/Log.h>
#include <engine/Node.h>

#include <algorithm>

namespace engine {
namespace {

// A frame of many seconds replays at most this many rounds of a repeat-forever; the rest of the
// time is dropped rather than stalling the frame.
constexpr int kMaxRoundsPerStep = 64;

// Keeps the order of the remaining actions. A list of nulls only, or an empty one, gives an empty
// result, which makes a composite of zero duration.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.push_back(action);
        } else {
            logWarn("action", "%s: null action skipped", kind);
        }
    }
    return kept;
}

// Time into the action at `progress`: exactly the duration at the end.
double timeAt(float progress, double duration) {
    // Progress below 0 counts as the start and progress above 1 as the end, so an ease that
    // overshoots never yields a time outside the action.
    return progress >= 1.0f ? duration : static_cast<double>(std::max(progress, 0.0f)) * duration;
}

// Progress of a part that runs from `start` for `length` seconds, at `time`.
float partProgress(double time, double start, double length) {
    // A part without length is complete as soon as it is asked about, which also avoids dividing
    // by zero.
    if (length <= 0.0) return 1.0f;
    return std::clamp(static_cast<float>((time - start) / length), 0.0f, 1.0f);
}

// The tolerance lets a time that rounding left just short of an end count as having reached it, so
// the part isn't held over for another frame.
bool reached(double time, double end) { return time + kActionEndToleranceSeconds >= end; }

}  // namespace

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double end = 0.0;
    const std::vector<FiniteTimeAction*> kept = withoutNulls(actions, "sequence");
    m_steps.reserve(kept.size());
    for (FiniteTimeAction* action : kept) {
        end += action->getDuration();
        // Stores the running total, not the step's own length: durations 1, 2 and 0.5 give ends 1,
        // 3 and 3.5. A step's start is therefore the end of the one before.
        m_steps.push_back({RefPtr<FiniteTimeAction>(action), end});
    }
    m_end = end;
    setDuration(static_cast<float>(end));
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_steps.size());
    // Clones each step, since an action holds the state of one run and can't be shared between two
    // sequences.
    for (std::size_t i = 0; i < m_steps.size(); ++i) copies.push_back(m_steps[i].action->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
    if (target && !m_steps.empty()) {
        // Only the first step starts here. Later ones start when their turn comes, so they read
        // the node as the earlier steps left it.
        m_steps.front().action->startWithTarget(target);
        m_currentStarted = true;
    }
}

void Sequence::update(float progress) {
    // The node's own duration may have been rounded to float; the last end is the true one.
    const double time = timeAt(progress, m_end);
    // Most frames only carry the running step on.
    if (m_currentStarted && m_target != nullptr) {
        const Step& step = m_steps[m_current];
        const double start = m_current == 0 ? 0.0 : m_steps[m_current - 1].end;
        if (!reached(time, step.end)) {
            // With ends 1 and 3, time 2 in the second step gives (2 - 1) / 2 = 0.5.
            step.action->update(partProgress(time, start, step.end - start));
            return;
        }
    }
    runSteps(time);
}

void Sequence::runSteps(double time) {
    // One long frame may pass several steps, and each still gets its start, final update and stop.
    // With ends 1, 3 and 3.5, a jump to 3.2 completes the first two and puts the third at 0.2 /
    // 0.5 = 0.4.
    while (m_target != nullptr && m_current < m_steps.size()) {
        FiniteTimeAction* action = m_steps[m_current].action.get();
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const double start = m_current == 0 ? 0.0 : m_steps[m_current - 1].end;
        const double end = m_steps[m_current].end;
        if (!reached(time, end)) {
            action->update(partProgress(time, start, end - start));
            return;
        }
        // Any of these calls may stop this sequence (remove-self, a call-back); then m_target is
        // null and the loop ends without touching the node again.
        action->update(1.0f);
        // Stopping the sequence has already stopped this step, so it must not be stopped again
        // here or counted as passed.
        if (m_target == nullptr) return;
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_steps.size()) {
        // Cleared before the call, so if the step's stop leads back here the step isn't stopped
        // twice.
        m_currentStarted = false;
        m_steps[m_current].action->stop();
    }
    ActionInterval::stop();
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : withoutNulls(actions, "spawn")) {
        m_parts.push_back({RefPtr<FiniteTimeAction>(action), false});
        // The spawn lasts as long as its longest part; shorter parts finish early and are then
        // left alone.
        longest = std::max(longest, action->getDuration());
    }
    setDuration(longest);
    return true;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_parts.size());
    for (const Part& part : m_parts) copies.push_back(part.action->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : m_parts) {
        part.finished = false;
        if (target) part.action->startWithTarget(target);
    }
}

void Spawn::update(float progress) {
    const double time = timeAt(progress, getDuration());
    for (Part& part : m_parts) {
        if (m_target == nullptr) return;
        if (part.finished) continue;
        const double length = part.action->getDuration();
        // At progress 1 each remaining part ends, whatever the rounding. With parts of 1 and 3
        // seconds, progress 0.5 is time 1.5: the first part finishes and the second gets 0.5.
        if (progress < 1.0f && !reached(time, length)) {
            part.action->update(partProgress(time, 0.0, length));
            continue;
        }
        // Marked first, so later frames skip this part and a stop from within its last update
        // passes over it.
        part.finished = true;
        part.action->update(1.0f);
        if (m_target == nullptr) return;
        part.action->stop();
    }
}

void Spawn::stop() {
    for (Part& part : m_parts) {
        if (part.finished) continue;
        part.finished = true;
        part.action->stop();
    }
    ActionInterval::stop();
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (action == nullptr) {
        logError("action", "repeat: null action");
        return false;
    }
    if (times < 0) logWarn("action", "repeat count %d is negative, using 0", times);
    m_inner.reset(action);
    m_times = std::max(0, times);
    // With a count of 0 the duration is 0 and the inner action is never started.
    setDuration(action->getDuration() * static_cast<float>(m_times));
    return true;
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerStarted = false;
    if (target && m_times > 0) {
        m_inner->startWithTarget(target);
        m_innerStarted = true;
    }
}

void Repeat::update(float progress) {
    const double round = m_inner->getDuration();
    // Multiplied out again in double, so the total matches the round starts worked out below and
    // not the float duration.
    const double time = timeAt(progress, round * m_times);
    // Catches up on all rounds passed. With 4 rounds of 0.5 seconds, time 1.2 completes two and
    // puts the third at 0.2 / 0.5 = 0.4. A time exactly on a round's end goes on to start the next
    // round at 0.
    while (m_target != nullptr && m_completed < m_times) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        const double start = round * m_completed;
        if (!reached(time, start + round)) {
            m_inner->update(partProgress(time, start, round));
            return;
        }
        m_inner->update(1.0f);
        if (m_target == nullptr) return;
        m_inner->stop();
        m_innerStarted = false;
        ++m_completed;
    }
}

void Repeat::stop() {
    if (m_innerStarted) {
        m_innerStarted = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (action == nullptr) {
        logError("action", "repeat-forever: null action");
        return false;
    }
    m_inner.reset(action);
    // Null when the inner action is finite but not an interval, such as an instant one.
    m_interval = dynamic_cast<ActionInterval*>(action);
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_roundTime = 0.0;
    if (target) m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (m_target == nullptr) return;
    // A negative frame time counts as 0, so a round never runs backwards.
    const double frame = std::max(0.0, static_cast<double>(dt));
    m_roundTime += frame;
    stepInner(static_cast<float>(frame));
    for (int round = 1; m_target != nullptr && innerDone(); ++round) {
        // Taken before the restart, so the time past the round's end isn't lost. With a 1 second
        // action at 0.9, a frame of 0.25 leaves 0.15, which the next round begins with.
        const double left = m_roundTime - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        m_roundTime = 0.0;
        // A zero-length action runs once a frame, not endlessly within one.
        if (m_inner->getDuration() <= 0.0f || round >= kMaxRoundsPerStep) break;
        if (left <= kActionEndToleranceSeconds) {
            // A round that ended on this frame shows the next round's start, as Repeat does.
            stepInner(0.0f);
            break;
        }
        // The new round has already used the leftover time, so the loop's test can tell whether
        // that finished this round as well.
        m_roundTime = left;
        stepInner(static_cast<float>(left));
    }
}

void RepeatForever::stop() {
    // The inner action is started only with a target, so a target here means it has to be stopped.
    // The base call comes last because it clears the target.
    if (m_target) m_inner->stop();
    Action::stop();
}

// --- Speed -----------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) { return createAutoreleased<Speed>(action, speed); }

bool Speed::init(ActionInterval* action, float speed) {
    if (action == nullptr) {
        logError("action", "speed: null action");
        return false;
    }
    m_inner.reset(action);
    setSpeed(speed);
    return true;
}

void Speed::setSpeed(float speed) {
    // Written as a negated test so that NaN is caught too. Speed 0 is allowed and holds the inner
    // action where it is.
    if (!(speed >= 0.0f)) {
        logWarn("action", "speed %g is negative, using 0", static_cast<double>(speed));
        speed = 0.0f;
    }
    m_speed = speed;
}

Speed* Speed::clone() const { return create(m_inner->clone(), m_speed); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target) m_inner->startWithTarget(target);
}

void Speed::step(float dt) {
    // Scales the frame time, not the duration: at speed 2 a frame of 0.016 seconds moves the inner
    // action on by 0.032. A speed changed midway takes effect from the next step without a jump.
    if (m_target) m_inner->step(dt * m_speed);
}

// There is no clock of its own here; the end comes when the inner action reports it.
bool Speed::isDone() const { return m_inner->isDone(); }

void Speed::stop() {
    if (m_target) m_inner->stop();
    Action::stop();
}

}  // namespace engine
