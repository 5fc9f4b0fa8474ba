#pragma once

/// The first start's gems, granted once per install. Their marker "CoinStart" is written as the
/// integer 1; stores from earlier versions may hold it as the text "1", which reads the same.
namespace startGems {

/// Whether the start gems were granted: "CoinStart" reads as a number other than 0.
[[nodiscard]] bool granted();
/// Marks the start gems granted.
void markGranted();

/// Credits the start gems, a base the Lite build goes without plus `lookShare`, and marks them
/// granted. The caller flushes the store.
void credit(int lookShare);
/// What every first start writes before level 1: the map's entrance animation, level 1 chosen,
/// no boost chosen, the tutorial done.
void writeFirstLevelStart();
/// The start gems of a first start that goes to its level with two of each boost: 100 gems (50
/// in the Lite build), the first level's start, level 1 reached, the boosts available. Flushed.
void grantWithBoosts(const char* who);

}  // namespace startGems
