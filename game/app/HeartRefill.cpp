/*
 * Brings the heart count up to date from stored values whenever a screen asks, with no timer of
 * its own. catchUp reads hearts, maximum and reference date from the store, turns the elapsed time
 * into whole periods, and writes hearts and date back together before saving.
 */
#include "app/HeartRefill.h"

#include <engine/Clock.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include <algorithm>
#include <cmath>

#include "app/DateGroup.h"
#include "app/gameSupport.h"

namespace HeartRefill {
namespace {

constexpr const char* kTag = "hearts";
constexpr const char* kDate = "savedDate";
constexpr int kGhoulTownSeconds = 300;
constexpr int kPremiumSeconds = 600;
constexpr int kPlainSeconds = 1800;

void stamp(engine::SettingsStore& store, std::time_t when) {
    DateGroup::write(store, kDate, engine::localTime(when));
}

}  // namespace

int periodSeconds(const engine::SettingsStore& store) {
    // The order decides: with both flags set, the 300 seconds win over the 600.
    if (store.getBool("ghoulTownEnabled")) return kGhoulTownSeconds;
    if (store.getBool("PremiumSub")) return kPremiumSeconds;
    return kPlainSeconds;
}

State catchUp(engine::SettingsStore& store, std::time_t now) {
    State state;
    state.hearts = store.getInt("iHerzLifes");
    state.maximum = store.getInt("availableHearts");
    if (state.hearts >= state.maximum) return state;

    const int period = periodSeconds(store);
    std::time_t since = DateGroup::toTime(store, kDate);
    if (since == -1 || since > now) {
        if (since == -1) engine::logWarn(kTag, "\"savedDate\" unreadable, counting from now");
        since = now;
        stamp(store, since);
        gameSupport::saveNow(kTag, "the refill date");
    }
    // Seconds, not wall-clock minutes: a period across a daylight-saving change is still a period.
    const double elapsed = engine::diffTime(now, since);
    // Only whole periods count. With a period of 1800, 2 of 5 hearts and 4000 seconds gone, 2 are
    // due; the date moves on by 3600, and the 400 seconds left over make remaining 1400.
    const double due = std::floor(elapsed / period);
    // Limited to the missing hearts while still a double, so a very long absence cannot overflow
    // the int.
    state.credited = static_cast<int>(std::min<double>(due, state.maximum - state.hearts));
    if (state.credited > 0) {
        state.hearts += state.credited;
        since += static_cast<std::time_t>(state.credited) * period;
        store.setInt("iHerzLifes", state.hearts);
        stamp(store, since);
        gameSupport::saveNow(kTag, "the hearts that came back");
    }
    if (state.hearts < state.maximum)
        state.remaining = std::max(1, period - static_cast<int>(engine::diffTime(now, since)));
    return state;
}

}  // namespace HeartRefill
