/*
 * Stores a broken-down local time as separate integer settings and rebuilds it from them. Writing
 * and reading walk the same suffix list, and the elapsed time is computed from the group read
 * back.
 */
#include "app/DateGroup.h"

#include <engine/Clock.h>
#include <engine/SettingsStore.h>

namespace DateGroup {
namespace {

// The order must match kFieldSuffixes, since the same index picks both key and field; the index
// must stay below eight.
int* fieldOf(std::tm& time, std::size_t index) {
    int* const fields[] = {&time.tm_sec, &time.tm_min,  &time.tm_hour, &time.tm_mday,
                           &time.tm_mon, &time.tm_year, &time.tm_wday, &time.tm_yday};
    return fields[index];
}

}  // namespace

std::tm now() { return engine::localTime(engine::currentTime()); }

std::string key(std::string_view prefix, std::string_view suffix) {
    std::string name(prefix);
    name += suffix;
    return name;
}

void write(engine::SettingsStore& store, std::string_view prefix, const std::tm& time) {
    // fieldOf hands out mutable pointers, so a const time has to be copied first.
    std::tm copy = time;
    for (std::size_t i = 0; i < std::size(kFieldSuffixes); ++i)
        store.setInt(key(prefix, kFieldSuffixes[i]), *fieldOf(copy, i));
}

std::tm read(const engine::SettingsStore& store, std::string_view prefix) {
    std::tm time{};
    for (std::size_t i = 0; i < std::size(kFieldSuffixes); ++i)
        *fieldOf(time, i) = store.getInt(key(prefix, kFieldSuffixes[i]));
    // A negative flag makes the C library work out daylight saving for that date.
    time.tm_isdst = -1;
    return time;
}

std::time_t toTime(const engine::SettingsStore& store, std::string_view prefix) {
    std::tm time = read(store, prefix);
    return engine::makeTime(time);
}

double secondsSince(const engine::SettingsStore& store, std::string_view prefix, std::time_t now) {
    return engine::diffTime(now, toTime(store, prefix));
}

}  // namespace DateGroup
