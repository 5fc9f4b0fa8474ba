#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runner {

/// Every key of the settings store with its value as text.
using StoreValues = std::map<std::string, std::string>;

/// One key whose value differs between two looks at the store.
struct StoreChange {
    std::string key;
    /// nullopt: the key was not there.
    std::optional<std::string> before;
    std::optional<std::string> after;
};

/// The shared settings store as it is now.
[[nodiscard]] StoreValues readStore();

/// The keys added, removed or changed from `before` to `after`, by key.
[[nodiscard]] std::vector<StoreChange> storeChanges(const StoreValues& before, const StoreValues& after);

/// The change in one line: `"Levels" "1" -> "2"`. A long string that keeps its length, as the
/// per-level digit strings do, is told by the characters that changed, counted from 1 (the
/// level's number in those strings): `"ultGoldtoepfe" character 1: "0" -> "3"`.
[[nodiscard]] std::string describeStoreChange(const StoreChange& change);

}  // namespace runner
