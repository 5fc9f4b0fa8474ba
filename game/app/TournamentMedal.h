#pragma once

// The tournament medal a score earns, as the main menu and the lobby show it.

#include <string>

namespace engine {
class Action;
}

namespace TournamentMedal {

/// Rank 1 below 400 points, then one rank more for every 200 points, at most 7.
[[nodiscard]] int rankOf(int score);
/// How far the score bar is filled, 0 to 1: the share of the rank's 200-point band (of the first
/// 400 points below rank 2), full from rank 7 on.
[[nodiscard]] float barFraction(int score);
/// The sheet frame "medalTournament_<rank>_<frame>.png" (frames 0 to 6, from "medals.plist").
[[nodiscard]] std::string frameName(int rank, int frame);
/// The medal's shine for ever: frames 0 to 6 and back, one every 1/12 s. Null when the sheet
/// has none of the rank's frames.
[[nodiscard]] engine::Action* shine(int rank);

}  // namespace TournamentMedal
