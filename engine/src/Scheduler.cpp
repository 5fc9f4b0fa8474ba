#include <engine/Scheduler.h>

#include <engine/Clock.h>

#include <algorithm>

namespace engine {
namespace {

// Frame times summed in floating point fall a hair short of an interval (6 x 1/60 < 0.1);
// a tolerance keeps an interval firing on the frame it is due.
constexpr double kDueTolerance = 1e-6;
// A huge frame fires a callback at most this many times, so a stall cannot loop for ever.
constexpr int kMaxCatchUpPerFrame = 64;

}  // namespace

Scheduler::~Scheduler() = default;

bool Scheduler::paused(const Ref* target) const {
    const auto it = m_pausedTargets.find(target);
    return it != m_pausedTargets.end() && it->second;
}

void Scheduler::schedule(Callback callback, const Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool pausedTarget) {
    if (Timer* timer = findTimer(key, target)) {
        // Keeps its phase unless given a new delay; the repeats count from here.
        timer->interval = std::max(0.0f, interval);
        timer->callback = std::move(callback);
        timer->repeat = repeat;
        timer->fired = 0;
        if (delay > 0.0f) {
            timer->delay = delay;
            timer->delayDone = false;
            timer->elapsed = 0.0;
        }
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->delayDone = delay <= 0.0f;
    timer->repeat = repeat;
    m_timers.push_back(std::move(timer));
    m_pausedTargets.try_emplace(target, pausedTarget);
}

void Scheduler::scheduleUpdate(Callback callback, const Ref* target, int priority, bool pausedTarget) {
    if (hasUpdate(target)) return;
    auto update = std::make_unique<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    if (m_updating > 0) {
        // Inserting would shift what this frame is walking; new updates start next frame.
        m_pendingUpdates.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
    m_pausedTargets.try_emplace(target, pausedTarget);
}

void Scheduler::insertUpdate(std::unique_ptr<Update> update) {
    // Keep the list ordered by priority; equal priorities keep the order scheduled.
    const auto at = std::upper_bound(m_updates.begin(), m_updates.end(), update->priority,
                                     [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    m_updates.insert(at, std::move(update));
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->dead = true;
        m_needsSweep = true;
    }
    if (m_updating == 0) sweep();
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (const auto& update : m_updates) {
        if (!update->dead && update->target == target) {
            update->dead = true;
            m_needsSweep = true;
        }
    }
    for (const auto& update : m_pendingUpdates)
        if (update->target == target) update->dead = true;
    if (m_updating == 0) sweep();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (const auto& timer : m_timers) {
        if (timer->target == target && !timer->dead) {
            timer->dead = true;
            m_needsSweep = true;
        }
    }
    unscheduleUpdate(target);
    m_pausedTargets.erase(target);
    if (m_updating == 0) sweep();
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : m_timers) timer->dead = true;
    for (const auto& update : m_updates) update->dead = true;
    for (const auto& update : m_pendingUpdates) update->dead = true;
    m_pausedTargets.clear();
    m_needsSweep = true;
    if (m_updating == 0) sweep();
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    // Scheduling a key again updates its timer, so a target has at most one live timer per key.
    for (const auto& timer : m_timers)
        if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

bool Scheduler::hasUpdate(const Ref* target) const {
    const auto live = [&](const std::unique_ptr<Update>& u) { return !u->dead && u->target == target; };
    return std::any_of(m_updates.begin(), m_updates.end(), live) ||
           std::any_of(m_pendingUpdates.begin(), m_pendingUpdates.end(), live);
}

std::size_t Scheduler::count() const {
    const auto live = [](const auto& item) { return !item->dead; };
    return static_cast<std::size_t>(std::count_if(m_timers.begin(), m_timers.end(), live) +
                                    std::count_if(m_updates.begin(), m_updates.end(), live) +
                                    std::count_if(m_pendingUpdates.begin(), m_pendingUpdates.end(), live));
}

void Scheduler::pauseTarget(const Ref* target) { m_pausedTargets[target] = true; }

void Scheduler::resumeTarget(const Ref* target) {
    const auto it = m_pausedTargets.find(target);
    if (it != m_pausedTargets.end()) it->second = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const { return paused(target); }

void Scheduler::post(std::function<void()> work) {
    {
        std::lock_guard lock(m_postedMutex);
        if (m_postedShutDown) return;  // `work` goes outside the lock: its captures may post
        m_posted.push_back(std::move(work));
    }
    m_postedSignal.notify_all();
}

bool Scheduler::waitForPosted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_postedMutex);
    return m_postedSignal.wait_for(lock, timeout, [this] { return !m_posted.empty(); });
}

void Scheduler::discardPosted() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_postedMutex);
        dropped.swap(m_posted);
    }
    // Destroyed outside the lock: a captured object's destructor may post again.
}

void Scheduler::stopPosted() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(m_postedMutex);
    m_postedShutDown = true;
    dropped.swap(m_posted);
}

void Scheduler::shutDownPosted() {
    stopPosted();
    // An item running on the engine thread may still read what shut-down is about to free.
    const std::lock_guard waitForRunning(m_runningPosted);
}

void Scheduler::restartPosted() {
    std::lock_guard lock(m_postedMutex);
    m_postedShutDown = false;
}

bool Scheduler::isPostedShutDown() const {
    std::lock_guard lock(m_postedMutex);
    return m_postedShutDown;
}

void Scheduler::runPosted() {
    const std::chrono::nanoseconds start = steadyTime();
    std::size_t due = 0;
    {
        std::lock_guard lock(m_postedMutex);
        due = m_posted.size();
    }
    for (std::size_t done = 0; done < due; ++done) {
        if (done > 0 && steadyTime() - start >= kPostedWorkBudget) return;
        if (!runOnePosted()) return;
    }
}

bool Scheduler::runOnePosted() {
    const std::lock_guard running(m_runningPosted);
    std::function<void()> work;
    {
        std::lock_guard lock(m_postedMutex);
        if (m_postedShutDown || m_posted.empty()) return false;
        work = std::move(m_posted.front());
        m_posted.pop_front();
    }
    work();
    return true;
}

void Scheduler::update(float dt) {
    runPosted();
    tick(dt);
}

void Scheduler::tick(float dt) {
    ++m_updating;
    // Counted before any callback runs, so a timer scheduled by an update waits a frame too.
    const std::size_t timerCount = m_timers.size();
    const std::size_t updateCount = m_updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Update& update = *m_updates[i];
        if (!update.dead && !paused(update.target)) update.callback(dt);
    }
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *m_timers[i];
        if (!timer.dead && !paused(timer.target)) runTimer(timer, dt);
    }
    --m_updating;
    if (m_updating == 0) sweep();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += static_cast<double>(dt);
    for (int n = 0; n < kMaxCatchUpPerFrame && !timer.dead; ++n) {
        const double due = timer.delayDone ? timer.interval : timer.delay;
        if (timer.elapsed + kDueTolerance < due) return;
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        timer.delayDone = true;
        ++timer.fired;
        const bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
        if (last) {
            timer.dead = true;
            m_needsSweep = true;
        }
        // The callback may unschedule this timer; its storage stays until the sweep.
        Callback callback = timer.callback;
        callback(due > 0.0 ? static_cast<float>(due) : dt);
        if (timer.interval <= 0.0) return;  // every-frame timers fire once per frame
    }
}

void Scheduler::sweep() {
    if (!m_pendingUpdates.empty()) {
        for (auto& update : m_pendingUpdates)
            if (!update->dead) insertUpdate(std::move(update));
        m_pendingUpdates.clear();
    }
    if (!m_needsSweep) return;
    m_needsSweep = false;
    const auto dead = [](const auto& item) { return item->dead; };
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), dead), m_timers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), dead), m_updates.end());
}

}  // namespace engine
