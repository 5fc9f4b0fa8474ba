#pragma once

/// The tournament score "pimEloScore" travels with a check value "pimEloScoreCheckVar" computed
/// from it; every writer of the score writes the check value with this function, and a score
/// whose check value does not match counts as tampered with.
namespace EloScoreCheck {

[[nodiscard]] int checkValueOf(int score);
[[nodiscard]] bool matches(int score, int checkValue);

}  // namespace EloScoreCheck
