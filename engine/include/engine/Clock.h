#pragma once

#include <chrono>
#include <ctime>

namespace engine {

// The wall clock the game reads, in place of the C library, so tests can pin it.
// All of these may be called from any thread.

/// Seconds since the epoch, as time(nullptr); the pinned value while pinned.
[[nodiscard]] std::time_t currentTime();
/// Broken-down local time, as localtime_r, in the time zone TZ names at the time of the call.
[[nodiscard]] std::tm localTime(std::time_t time);
/// As mktime: reads `broken` as local time, normalises its fields in place (minute 75 becomes
/// 15 past the next hour, and so on) and returns the time; -1 when it cannot be represented.
[[nodiscard]] std::time_t makeTime(std::tm& broken);
/// `end` - `start` in seconds, as difftime.
[[nodiscard]] double diffTime(std::time_t end, std::time_t start);

/// Test seam: currentTime() returns `time` until unpinned or advanced.
void pinTime(std::time_t time);
/// Moves a pinned clock on by `seconds` (may be negative); does nothing (logged) when not pinned.
void advancePinnedTime(std::time_t seconds);
/// Back to the real clock.
void unpinTime();
[[nodiscard]] bool isTimePinned();

/// A steady clock for measuring spans (a frame's budget), since an arbitrary start; never jumps
/// with the wall clock. The pinned value while pinned.
[[nodiscard]] std::chrono::nanoseconds steadyTime();
/// Test seam: steadyTime() returns `time` until unpinned or advanced.
void pinSteadyTime(std::chrono::nanoseconds time);
/// Moves a pinned steady clock on by `by`; does nothing (logged) when not pinned.
void advancePinnedSteadyTime(std::chrono::nanoseconds by);
void unpinSteadyTime();

}  // namespace engine
