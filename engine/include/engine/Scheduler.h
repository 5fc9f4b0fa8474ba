#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

/// Per-frame updates and interval callbacks of targets, plus work posted from other threads.
/// A frame runs: posted work, then per-frame updates by priority (lower first, then in the order
/// scheduled), then interval callbacks in the order scheduled. Callbacks may schedule and
/// unschedule anything, their own target included. Everything but the functions marked
/// thread-safe is engine thread only.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEU;
    /// Steady-clock time (engine/Clock.h) a frame may spend on posted work; the rest waits.
    static constexpr std::chrono::milliseconds kPostedWorkBudget{4};

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Calls `callback` every `interval` seconds (0: every frame), first after `delay` when it is
    /// positive, `repeat` more times after the first. The same key on the same target changes the
    /// existing one instead of adding another: its callback, interval and repeats (counted anew
    /// from then), and, when a delay is given, its next call comes after that delay; without one
    /// it keeps its place in the current interval.
    void schedule(Callback callback, const Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    /// Calls `callback(dt)` every frame; ignored when the target already has an update.
    void scheduleUpdate(Callback callback, const Ref* target, int priority, bool paused);
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleUpdate(const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    [[nodiscard]] bool isScheduled(const std::string& key, const Ref* target) const;
    [[nodiscard]] bool hasUpdate(const Ref* target) const;
    /// Callbacks (interval ones and updates) still scheduled.
    [[nodiscard]] std::size_t count() const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    [[nodiscard]] bool isTargetPaused(const Ref* target) const;

    /// Thread-safe: runs `work` on the engine thread at the start of a coming frame, after all
    /// work posted before it. Dropped once posted work is shut down.
    void post(std::function<void()> work);
    /// Runs the work posted so far, in the order posted, until kPostedWorkBudget has passed (one
    /// item always runs). What does not fit waits for the next call, ahead of work posted
    /// meanwhile (also by that work).
    void runPosted();
    /// Thread-safe: blocks until work is posted or `timeout` has passed. True when work waits.
    bool waitForPosted(std::chrono::milliseconds timeout);
    /// Drops posted work that has not run.
    void discardPosted();
    /// Thread-safe: shut-down has begun. Waiting work is dropped, later posts are dropped and no
    /// posted work runs any more; returns once an item running on another thread has ended.
    void shutDownPosted();
    /// As shutDownPosted(), but returns at once: an item running on another thread may be inside
    /// a host call that never comes back.
    void stopPosted();
    /// Posted work is taken and run again (a new start, a fresh engine).
    void restartPosted();
    [[nodiscard]] bool isPostedShutDown() const;

    /// One frame of `dt` seconds: posted work, then tick(dt).
    void update(float dt);
    /// One frame of callbacks without the posted work. Callbacks scheduled during it, by any
    /// callback, first run in the next frame.
    void tick(float dt);

private:
    struct Timer {
        const Ref* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool delayDone = false;
        bool dead = false;
    };
    struct Update {
        const Ref* target = nullptr;
        Callback callback;
        int priority = 0;
        bool dead = false;
    };

    [[nodiscard]] Timer* findTimer(const std::string& key, const Ref* target) const;
    void insertUpdate(std::unique_ptr<Update> update);
    void runTimer(Timer& timer, float dt);
    void sweep();
    [[nodiscard]] bool paused(const Ref* target) const;
    /// Runs the oldest posted item; false when there is none or posted work is shut down.
    bool runOnePosted();

    std::vector<std::unique_ptr<Update>> m_updates;
    std::vector<std::unique_ptr<Update>> m_pendingUpdates;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::unordered_map<const Ref*, bool> m_pausedTargets;
    int m_updating = 0;
    bool m_needsSweep = false;

    mutable std::mutex m_postedMutex;
    std::condition_variable m_postedSignal;
    std::deque<std::function<void()>> m_posted;
    bool m_postedShutDown = false;
    // Held while a posted item runs, so shut-down can wait for it; recursive, as the item itself
    // may begin the shut-down.
    std::recursive_mutex m_runningPosted;
};

}  // namespace engine
