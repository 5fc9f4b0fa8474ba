/*
 * Derives a check value from a score and stores the two together; matches recomputes the value
 * from the score it is given.
 */
#include "app/EloScoreCheck.h"

#include <engine/SettingsStore.h>

#include <algorithm>
#include <cstdint>

#include "app/gameSupport.h"

namespace EloScoreCheck {
namespace {

// Unsigned arithmetic: the mix wraps instead of overflowing.
constexpr std::uint32_t kMultiplier = 2654435761U;
constexpr std::uint32_t kSalt = 0x5EED1234U;

}  // namespace

// The multiplier is odd, so different scores get different check values.
int checkValueOf(int score) {
    const std::uint32_t mixed = (static_cast<std::uint32_t>(score) * kMultiplier) ^ kSalt;
    return static_cast<int>(mixed);
}

bool matches(int score, int checkValue) { return checkValueOf(score) == checkValue; }

int writeScore(engine::SettingsStore& store, int score) {
    // Clamp first: 6000 is stored as 5000, and the check value must belong to 5000.
    const int kept = std::clamp(score, kLowestScore, kHighestScore);
    store.setInt("pimEloScore", kept);
    store.setInt("pimEloScoreCheckVar", checkValueOf(kept));
    gameSupport::saveNow("EloScoreCheck", "the tournament score");
    return kept;
}

}  // namespace EloScoreCheck
