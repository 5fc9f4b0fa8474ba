#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

/// A point in local time kept as eight integer settings keys that share a prefix and end in
/// "Sec", "Min", "Hour", "Mday", "Mon", "Year", "Wday" and "Yday" ("savedDateSec" ...). The
/// fields are those of the broken-down time as the C library gives them (month 0-11, year since
/// 1900), so a group read back converts to calendar time the same way it was written.
namespace DateGroup {

/// The keys' endings, in the order they are written.
inline constexpr std::string_view kFieldSuffixes[] = {"Sec", "Min",  "Hour", "Mday",
                                                      "Mon", "Year", "Wday", "Yday"};

/// The local time now, through the engine's clock.
[[nodiscard]] std::tm now();

void write(engine::SettingsStore& store, std::string_view prefix, const std::tm& time);
/// Missing keys read as 0; the daylight-saving flag is left to the C library.
[[nodiscard]] std::tm read(const engine::SettingsStore& store, std::string_view prefix);
/// The group as calendar time; -1 when it cannot be represented.
[[nodiscard]] std::time_t toTime(const engine::SettingsStore& store, std::string_view prefix);
/// `now` minus the group, in seconds (negative when the group lies ahead).
[[nodiscard]] double secondsSince(const engine::SettingsStore& store, std::string_view prefix,
                                  std::time_t now);

[[nodiscard]] std::string key(std::string_view prefix, std::string_view suffix);

}  // namespace DateGroup
