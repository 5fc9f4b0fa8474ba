#include <engine/Clock.h>

#include <mutex>
#include <optional>

#include <engine/Log.h>

namespace engine {
namespace {

std::mutex g_clockMutex;
std::optional<std::time_t> g_pinned;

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

}  // namespace engine
