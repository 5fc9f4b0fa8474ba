/*
 * Finds what changed between two copies of the settings store and puts each change into one line
 * of text. readStore takes a copy, storeChanges compares two of them key by key, and
 * describeStoreChange words a single change. Long values that keep their length are described by
 * their differing characters, others by the old and new value.
 */
#include "runner/StoreChanges.h"

#include <engine/SettingsStore.h>

#include <cstddef>

namespace runner {
namespace {

// A string this long that keeps its length is told character by character.
constexpr std::size_t kPerCharacterFrom = 16;
// Changed characters told one by one before the rest are counted.
constexpr std::size_t kCharactersTold = 8;
// Longer values are cut, so that one change stays one line.
constexpr std::size_t kValueShown = 60;

// A missing value reads (none), which keeps it apart from an empty one, shown as "".
std::string quoted(const std::optional<std::string>& value) {
    if (!value) return "(none)";
    if (value->size() <= kValueShown) return '"' + *value + '"';
    return '"' + value->substr(0, kValueShown) + "\"... (" + std::to_string(value->size()) + " characters)";
}

// Both strings must have the same length, since one index runs over both; describeStoreChange
// makes sure of that.
std::string describeCharacters(const std::string& key, const std::string& before, const std::string& after) {
    std::string line = '"' + key + "\"";
    std::size_t told = 0;
    std::size_t more = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        // With ten differences, eight are spelled out and the line ends in "and 2 more".
        if (told == kCharactersTold) {
            ++more;
            continue;
        }
        // Positions are told from 1, so index 0 is character 1.
        line += (told == 0 ? " character " : ", character ") + std::to_string(i + 1) + ": \"" + before[i] +
                "\" -> \"" + after[i] + '"';
        ++told;
    }
    if (more > 0) line += " and " + std::to_string(more) + " more";
    return line;
}

}  // namespace

StoreValues readStore() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    StoreValues values;
    for (const std::string& key : store.keys()) values[key] = store.getString(key);
    return values;
}

std::vector<StoreChange> storeChanges(const StoreValues& before, const StoreValues& after) {
    std::vector<StoreChange> changes;
    auto was = before.begin();
    auto is = after.begin();
    // Both are sorted by key: one walk through the two.
    while (was != before.end() || is != after.end()) {
        // The smaller key exists only in the old copy, so it was removed.
        if (is == after.end() || (was != before.end() && was->first < is->first)) {
            changes.push_back({was->first, was->second, std::nullopt});
            ++was;
        } else if (was == before.end() || is->first < was->first) {
            // Here the key is only in the new copy: it was added.
            changes.push_back({is->first, std::nullopt, is->second});
            ++is;
        } else {
            // Equal keys advance both sides, and equal values leave no entry.
            if (was->second != is->second) changes.push_back({is->first, was->second, is->second});
            ++was;
            ++is;
        }
    }
    return changes;
}

std::string describeStoreChange(const StoreChange& change) {
    if (change.before && change.after && change.before->size() == change.after->size() &&
        change.before->size() >= kPerCharacterFrom)
        return describeCharacters(change.key, *change.before, *change.after);
    return '"' + change.key + "\" " + quoted(change.before) + " -> " + quoted(change.after);
}

}  // namespace runner
