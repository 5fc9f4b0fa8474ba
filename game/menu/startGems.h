#pragma once

/// The first start's gems, granted once per install. Their marker "CoinStart" is written as the
/// integer 1; stores from earlier versions may hold it as the text "1", which reads the same.
namespace startGems {

/// Whether the start gems were granted: "CoinStart" reads as a number other than 0.
[[nodiscard]] bool granted();
/// Marks the start gems granted.
void markGranted();

}  // namespace startGems
