/*
 * Drives a scheduler by hand, one update() per simulated frame of 1/60 s, and compares what ran,
 * and on which frame, with what was expected. Within a frame posted work comes first, then the
 * per-frame updates by priority, then the timers. Timers are registered under an owner and a key,
 * updates under an owner alone; posted work has neither, may come from another thread and is
 * limited by a time budget per frame. Callbacks log the fixture's current `frame` with a label
 * into `calls`, and most checks read that log.
 */
#include <engine/Scheduler.h>

#include <engine/Clock.h>
#include <engine/Ref.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Callback owners for a scheduler of our own.
struct Target final : engine::Ref {};

class Scheduler : public ::testing::Test {
protected:
    /// Steps `frames` frames and returns the (1-based) frames on which `key` fired.
    std::vector<int> firingFrames(int frames) {
        std::vector<int> fired;
        // The loop variable is the fixture's member, because the callbacks read it while update()
        // runs.
        for (frame = 1; frame <= frames; ++frame) {
            const std::size_t before = calls.size();
            scheduler.update(kFrame);
            if (calls.size() != before) fired.push_back(frame);
        }
        return fired;
    }
    // The label is copied into the callback, but `frame` is read when it fires, giving entries
    // such as "6 tick".
    engine::Scheduler::Callback record(const std::string& what) {
        return [this, what](float) { calls.push_back(std::to_string(frame) + " " + what); };
    }

    engine::Scheduler scheduler;
    Target owner;
    Target other;
    int frame = 0;
    std::vector<std::string> calls;
};

using Frames = std::vector<int>;
constexpr unsigned kForever = engine::Scheduler::kRepeatForever;

// 0.1 s is six frames of 1/60 s. Rounding in the summed frame times must not push a call to frame
// 7, nor add up over the ten calls.
TEST_F(Scheduler, TenthOfASecondFiresEverySixFramesAtSixtyPerSecond) {
    scheduler.schedule(record("tick"), &owner, "tick", 0.1f, kForever, 0.0f, false);
    EXPECT_EQ(firingFrames(60), (Frames{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
}

// The second call replaces the 0.1 s interval for the same owner and key, so nothing fires at
// frame 6. The same key under `other` is a separate timer, hence a count of 2 and two entries at
// frame 60.
TEST_F(Scheduler, SchedulingAKeyAgainChangesItsIntervalWithoutDuplicating) {
    scheduler.schedule(record("tick"), &owner, "tick", 0.1f, kForever, 0.0f, false);
    scheduler.schedule(record("tick"), &owner, "tick", 0.5f, kForever, 0.0f, false);
    scheduler.schedule(record("tick"), &other, "tick", 1.0f, kForever, 0.0f, false);  // another owner's own
    EXPECT_EQ(scheduler.count(), 2U);
    EXPECT_EQ(firingFrames(60), (Frames{30, 60}));
    EXPECT_EQ(calls, (std::vector<std::string>{"30 tick", "60 tick", "60 tick"}));
}

// `repeat` counts the calls after the first, so 2 gives three calls. A delay takes the place of
// the first interval: 0.5 s fires at frame 30, and an interval of 0.1 s then gives 36. An interval
// of 0 means every frame.
TEST_F(Scheduler, RepeatAndDelayCountCallsAfterTheFirst) {
    const struct {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        Frames frames;
    } rows[] = {
        {"twice more", 0.1f, 2, 0.0f, {6, 12, 18}},
        {"once, after a delay", 0.1f, 0, 0.5f, {30}},
        {"delay then interval", 0.1f, 1, 0.5f, {30, 36}},
        {"every frame, three more", 0.0f, 3, 0.0f, {1, 2, 3, 4}},
        {"every frame after a delay", 0.0f, kForever, 0.25f, {15, 16, 17, 18, 19, 20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Scheduler fresh;
        // Each row has its own scheduler, but record() writes to the fixture's log, which must be
        // emptied in between.
        calls.clear();
        fresh.schedule(record("t"), &owner, "t", row.interval, row.repeat, row.delay, false);
        Frames fired;
        // Rows with an interval need up to 60 frames; the every-frame rows stop at 20, where the
        // expected list of the endless one ends.
        for (frame = 1; frame <= 20 || (row.interval > 0 && frame <= 60); ++frame) {
            const std::size_t before = calls.size();
            fresh.update(kFrame);
            if (calls.size() != before) fired.push_back(frame);
        }
        EXPECT_EQ(fired, row.frames);
        // A timer that has used up its repeats is removed without an unschedule call; an endless
        // one stays.
        EXPECT_EQ(fresh.isScheduled("t", &owner), row.repeat == kForever);
    }
}

// The timer list changes while it is being run: the callback removes its own entry and one that is
// still due in the same frame.
TEST_F(Scheduler, CallbackMayUnscheduleItselfAndOthers) {
    scheduler.schedule(
        [&](float) {
            calls.push_back(std::to_string(frame) + " once");
            scheduler.unschedule("once", &owner);
            scheduler.unscheduleAllForTarget(&other);
        },
        &owner, "once", 0.0f, kForever, 0.0f, false);
    scheduler.schedule(record("other"), &other, "other", 0.0f, kForever, 0.0f, false);
    scheduler.scheduleUpdate(record("other update"), &other, 0, false);
    EXPECT_EQ(firingFrames(3), (Frames{1}));
    // The other owner's update ran before the timers that frame; its timer never did.
    EXPECT_EQ(calls, (std::vector<std::string>{"1 other update", "1 once"}));
    EXPECT_FALSE(scheduler.isScheduled("once", &owner));
    EXPECT_EQ(scheduler.count(), 0U);
}

TEST_F(Scheduler, UpdatesRunByPriorityThenInOrderScheduled) {
    Target a, b, c;
    scheduler.scheduleUpdate(record("b"), &b, 0, false);
    scheduler.scheduleUpdate(record("c"), &c, 5, false);
    scheduler.scheduleUpdate(record("a"), &a, -1, false);
    scheduler.scheduleUpdate(record("owner"), &owner, 0, false);
    // The first registration wins: neither the new callback nor the priority of -9 takes effect,
    // so "owner" still runs after "b".
    scheduler.scheduleUpdate(record("owner again"), &owner, -9, false);  // one update per owner
    firingFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 a", "1 b", "1 owner", "1 c"}));
}

TEST_F(Scheduler, WhatACallbackSchedulesStartsNextFrame) {
    scheduler.scheduleUpdate(
        [&](float) {
            // Without this the callback would schedule the pair again on each later frame.
            if (frame != 1) return;
            scheduler.schedule(record("timer"), &other, "timer", 0.0f, kForever, 0.0f, false);
            scheduler.scheduleUpdate(record("update"), &other, 0, false);
        },
        &owner, 0, false);
    firingFrames(2);
    // Timers run after updates, yet the timer added during frame 1's updates still waits for frame
    // 2, as the new update does.
    EXPECT_EQ(calls, (std::vector<std::string>{"2 update", "2 timer"}));
}

// The paused frames are not saved up: after the resume the first call comes six full frames later,
// not at once.
TEST_F(Scheduler, PausedOwnersDoNotAdvance) {
    scheduler.schedule(record("tick"), &owner, "tick", 0.1f, kForever, 0.0f, true);  // owner not running yet
    Frames fired = firingFrames(12);
    EXPECT_TRUE(fired.empty());
    scheduler.resumeTarget(&owner);
    EXPECT_EQ(firingFrames(12), (Frames{6, 12}));
}

TEST_F(Scheduler, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    scheduler.scheduleUpdate(record("update"), &owner, 0, false);
    std::thread host([&] {
        scheduler.post([&] {
            calls.push_back(std::to_string(frame) + " posted");
            // Posted by posted work: that waits for the frame after.
            scheduler.post([&] { calls.push_back(std::to_string(frame) + " posted again"); });
        });
    });
    host.join();
    // A zero timeout turns the wait into a plain question: is posted work waiting?
    EXPECT_TRUE(scheduler.waitForPosted(std::chrono::milliseconds(0)));
    firingFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 posted", "1 update", "2 posted again", "2 update"}));
    EXPECT_FALSE(scheduler.waitForPosted(std::chrono::milliseconds(0)));
}

/// Posted items that take a given time on the pinned steady clock and say when they ran.
class PostedWork : public Scheduler {
protected:
    // Nominal cost of one item; running it moves the pinned clock on by this much, so the budget
    // is used up without real waiting.
    static constexpr std::chrono::milliseconds kItemTime{1};

    // With the clock pinned, time passes only when an item advances it, so the number of items per
    // frame does not depend on the machine.
    void SetUp() override { engine::pinSteadyTime(std::chrono::seconds(100)); }
    void TearDown() override { engine::unpinSteadyTime(); }

    void postItem(const std::string& name, std::chrono::nanoseconds takes = kItemTime) {
        scheduler.post([this, name, takes] {
            calls.push_back(std::to_string(frame) + " " + name);
            engine::advancePinnedSteadyTime(takes);
        });
    }
};

TEST_F(PostedWork, AFrameStopsAtItsBudgetAndTheRestFollowsInOrder) {
    const int perFrame = static_cast<int>(engine::Scheduler::kPostedWorkBudget / kItemTime);
    // Frame 3 begins with one leftover item, and "early" must still fit in behind it, which takes
    // room for at least two.
    ASSERT_GE(perFrame, 2);
    const int items = perFrame * 2 + 1;
    for (int i = 0; i < items; ++i) postItem(std::to_string(i));
    // Posted during the first frame: after everything posted before it.
    scheduler.post([this] {
        calls.push_back(std::to_string(frame) + " early");
        scheduler.post([this] { calls.push_back(std::to_string(frame) + " late"); });
    });
    std::vector<std::string> expected;
    for (int i = 0; i < items; ++i)
        expected.push_back(std::to_string(i / perFrame + 1) + " " + std::to_string(i));
    expected.push_back("3 early");
    expected.push_back("4 late");
    firingFrames(5);
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(scheduler.waitForPosted(std::chrono::milliseconds(0)));
}

TEST_F(PostedWork, WorkLeftForTheNextFrameStillWakesTheHost) {
    // Each item uses up a whole budget, so the first frame runs one and leaves two waiting.
    for (int i = 0; i < 3; ++i) postItem(std::to_string(i), engine::Scheduler::kPostedWorkBudget);
    firingFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 0"}));  // one item always runs, however long
    EXPECT_TRUE(scheduler.waitForPosted(std::chrono::milliseconds(0)));
}

// Shutting down discards what is queued and refuses what is posted later. Restarting accepts new
// work but brings neither back, so only "restarted" is logged.
TEST_F(PostedWork, ShutDownDropsWaitingAndLaterWorkUntilRestarted) {
    postItem("before");
    scheduler.shutDownPosted();
    postItem("after");
    EXPECT_TRUE(scheduler.isPostedShutDown());
    EXPECT_FALSE(scheduler.waitForPosted(std::chrono::milliseconds(0)));
    firingFrames(2);
    EXPECT_TRUE(calls.empty());
    scheduler.restartPosted();
    postItem("restarted");
    firingFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 restarted"}));
}

// Here the shut-down is called by the very item that is running, so it must return without waiting
// for that item to end.
TEST_F(PostedWork, ShutDownFromPostedWorkStopsTheRest) {
    scheduler.post([this] { scheduler.shutDownPosted(); });
    postItem("next");
    firingFrames(1);
    EXPECT_TRUE(calls.empty());
}

// The item runs in runPosted() while a second thread calls shutDownPosted(). If that call waits as
// it must, shutDownReturned is still false when the item reads it at its end.
TEST(PostedWorkThreads, ShutDownWaitsForTheItemRunning) {
    engine::Scheduler scheduler;
    std::atomic<bool> running{false};
    std::atomic<bool> shutDownReturned{false};
    // Starts as true, so the test passes only if the item ran and saw the shut-down still waiting.
    bool returnedWhileRunning = true;
    scheduler.post([&] {
        running = true;
        // Long enough for a shut-down that does not wait to come back.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!scheduler.isPostedShutDown() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        // Gives a shut-down that does not wait time to return and set its flag before the flag is
        // read.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        returnedWhileRunning = shutDownReturned.load();
    });
    std::thread ending([&] {
        while (!running) std::this_thread::yield();
        scheduler.shutDownPosted();
        shutDownReturned = true;
    });
    scheduler.runPosted();
    ending.join();
    EXPECT_TRUE(scheduler.isPostedShutDown());
    EXPECT_FALSE(returnedWhileRunning);
}

// Each callback replaces its own entry while that entry is running. In the last row the first call
// comes at frame 60, the 2 s delay leads to frame 180, and 0.5 s steps then give 210 and 240: 1 +
// 3 calls. The third row fires at frames 60 and 90 and is then gone.
TEST_F(Scheduler, CallbackMayScheduleItsOwnKeyAgain) {
    // A once-callback that re-arms itself, and a slow tick that speeds itself up on its first call
    // (shorter than a frame, so it catches up: 0.0125 s is 80 calls a second at 60 frames).
    const struct {
        const char* name;
        float firstInterval;
        unsigned firstRepeat;
        float nextInterval;
        unsigned nextRepeat;
        float nextDelay;
        int framesRun;
        std::size_t calls;
        bool stillScheduled;
    } rows[] = {
        {"once, re-armed after 1/61 s", 1.0f / 61.0f, 0, 1.0f / 61.0f, 0, 0.0f, 30, 30, true},
        {"one second, then every 0.0125 s", 1.0f, kForever, 0.0125f, kForever, 0.0f, 120, 1 + 80, true},
        {"one second, then once more after 0.5 s", 1.0f, kForever, 0.5f, 0, 0.0f, 120, 2, false},
        {"one second, then every 0.5 s after a 2 s delay", 1.0f, kForever, 0.5f, kForever, 2.0f, 240, 1 + 3,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Scheduler fresh;
        std::size_t count = 0;
        bool first = true;
        // Declared before it is assigned so that the lambda can capture it by reference and pass
        // itself on; it has to outlive the updates below.
        engine::Scheduler::Callback callback;
        callback = [&](float) {
            ++count;
            // A once-callback re-arms on every call; the endless ones change their timing on the
            // first call only.
            if (row.firstRepeat == 0 || first)
                fresh.schedule(callback, &owner, "self", row.nextInterval, row.nextRepeat, row.nextDelay,
                               false);
            first = false;
        };
        fresh.schedule(callback, &owner, "self", row.firstInterval, row.firstRepeat, 0.0f, false);
        for (int i = 0; i < row.framesRun; ++i) fresh.update(kFrame);
        EXPECT_EQ(count, row.calls);
        EXPECT_EQ(fresh.isScheduled("self", &owner), row.stillScheduled);
        // Scheduling again under the same key must leave one entry, not a second one beside it.
        EXPECT_LE(fresh.count(), 1U);
    }
}

}  // namespace
