#pragma once

namespace engine {
class SettingsStore;
}

/// The tournament score "pimEloScore" travels with a check value "pimEloScoreCheckVar" computed
/// from it; every writer of the score writes the check value with this function, and a score
/// whose check value does not match counts as tampered with.
namespace EloScoreCheck {

inline constexpr int kLowestScore = 0;
inline constexpr int kHighestScore = 5000;

[[nodiscard]] int checkValueOf(int score);
[[nodiscard]] bool matches(int score, int checkValue);

/// Stores the score, kept within its range, together with its check value and flushes, so no
/// kill can leave one without the other. Returns the score stored.
int writeScore(engine::SettingsStore& store, int score);

}  // namespace EloScoreCheck
