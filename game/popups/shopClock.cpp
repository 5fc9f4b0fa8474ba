/*
 * Turns a local clock reading into the shops' weekly offer index and a countdown text, clamping
 * damaged readings instead of failing.
 */
#include "popups/shopClock.h"

#include <algorithm>

#include "app/formatted.h"

namespace shopClock {
namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kOfferPictures = 3;

}  // namespace

int offerWeek(const std::tm& localNow) {
    // A damaged clock reading still picks one of the pictures.
    const int day = std::clamp(localNow.tm_yday, 0, 365);
    // Day 0 stands alone: day 1 gives 1, day 8 gives 2, day 15 gives 0 again.
    return ((day + 6) / 7) % kOfferPictures;
}

int secondsToMidnight(const std::tm& localNow) {
    const int left = kSecondsPerDay - (localNow.tm_hour * 3600 + localNow.tm_min * 60 + localNow.tm_sec);
    return std::max(left, 0);
}

std::string countdownText(int seconds) {
    const int shown = std::max(seconds, 0);
    return formatted("%d:%02d:%02d", shown / 3600, shown / 60 % 60, shown % 60);
}

}  // namespace shopClock
