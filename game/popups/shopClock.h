#pragma once

// The day's offer of the shops: which of the three offer pictures the week shows, and the
// countdown to local midnight.

#include <ctime>
#include <string>

namespace shopClock {

/// 0, 1 or 2 by the day of the year (counted from 0): ((day + 6) / 7) mod 3.
[[nodiscard]] int offerWeek(const std::tm& localNow);
/// Seconds until the next local midnight; 0 when the time reads midnight or later.
[[nodiscard]] int secondsToMidnight(const std::tm& localNow);
/// "%d:%02d:%02d" of hours, minutes and seconds.
[[nodiscard]] std::string countdownText(int seconds);

}  // namespace shopClock
