/*
 * Serves two clocks, wall time and steady time, each of which can be pinned to a chosen value that
 * then moves only when it is advanced or pinned again. The wall-clock pin lives in an optional
 * under g_clockMutex. The steady pin is a flag and a value in two atomics, so steadyTime reads it
 * without a lock. Advancing a clock that is not pinned changes nothing and logs a warning.
 */
#include <engine/Clock.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include <engine/Log.h>

namespace engine {
namespace {

std::mutex g_clockMutex;
std::optional<std::time_t> g_pinned;

// Read once per posted item while a frame drains its posted work, so no lock.
std::atomic<bool> g_steadyPinned{false};
std::atomic<std::int64_t> g_steadyNanoseconds{0};

}  // namespace

std::time_t currentTime() {
    {
        std::lock_guard lock(g_clockMutex);
        if (g_pinned) return *g_pinned;
    }
    return std::time(nullptr);
}

std::tm localTime(std::time_t time) {
    // localtime_r may keep the zone it read first; tzset picks up a changed TZ and is cheap when
    // nothing changed.
    ::tzset();
    std::tm broken{};
    if (!::localtime_r(&time, &broken))
        logWarn("clock", "no local time for %lld", static_cast<long long>(time));
    return broken;
}

std::time_t makeTime(std::tm& broken) {
    ::tzset();
    // mktime also normalises the caller's struct in place: 32 January comes back as 1 February. It
    // returns -1 for a time it cannot represent.
    return std::mktime(&broken);
}

double diffTime(std::time_t end, std::time_t start) { return std::difftime(end, start); }

void pinTime(std::time_t time) {
    std::lock_guard lock(g_clockMutex);
    g_pinned = time;
}

void advancePinnedTime(std::time_t seconds) {
    std::lock_guard lock(g_clockMutex);
    if (!g_pinned) {
        logWarn("clock", "advancePinnedTime(%lld) on a clock that is not pinned; ignored",
                static_cast<long long>(seconds));
        return;
    }
    *g_pinned += seconds;
}

void unpinTime() {
    std::lock_guard lock(g_clockMutex);
    g_pinned.reset();
}

bool isTimePinned() {
    std::lock_guard lock(g_clockMutex);
    return g_pinned.has_value();
}

std::chrono::nanoseconds steadyTime() {
    // This acquire pairs with the release in pinSteadyTime: a reader that sees the flag set also
    // sees the value stored before it, so the relaxed load is enough.
    if (g_steadyPinned.load(std::memory_order_acquire))
        return std::chrono::nanoseconds(g_steadyNanoseconds.load(std::memory_order_relaxed));
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void pinSteadyTime(std::chrono::nanoseconds time) {
    // The value must be stored before the flag, or a reader could see the clock pinned and still
    // get the previous value.
    g_steadyNanoseconds.store(time.count(), std::memory_order_relaxed);
    g_steadyPinned.store(true, std::memory_order_release);
}

void advancePinnedSteadyTime(std::chrono::nanoseconds by) {
    if (!g_steadyPinned.load(std::memory_order_acquire)) {
        logWarn("clock", "advancePinnedSteadyTime(%lld ns) on a steady clock that is not pinned; ignored",
                static_cast<long long>(by.count()));
        return;
    }
    g_steadyNanoseconds.fetch_add(by.count(), std::memory_order_relaxed);
}

void unpinSteadyTime() { g_steadyPinned.store(false, std::memory_order_release); }

}  // namespace engine
