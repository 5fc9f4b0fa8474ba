#pragma once

#include <optional>
#include <string_view>

/// Which of a level's three gold pots were taken, as the level's digit in "ultGoldtoepfe": 0 none,
/// 1 the first, 2 the first and second, 3 all three, 4 the second, 5 the third, 6 the second and
/// third, 7 the first and third.
namespace GoldPotCode {

/// Pots taken, one bit each: bit 0 the first pot, bit 1 the second, bit 2 the third.
inline constexpr int kFirstPot = 1;
inline constexpr int kSecondPot = 2;
inline constexpr int kThirdPot = 4;

/// The pots of a code; nullopt for a code outside 0-7.
[[nodiscard]] std::optional<int> potsOf(int code);
/// The code of a set of pots (bits as above); every set has one.
[[nodiscard]] int codeOf(int pots);
/// Number of pots of a code: 1, 2, 3, 1, 1, 2, 2 for codes 1 to 7; 0 for 0 and unknown codes.
[[nodiscard]] int potCount(int code);
/// Pots collected over levels 1 to `levels` of a per-level digit string ("ultGoldtoepfe"): each
/// level's code counted as above; a level beyond the string or a character that is no code adds
/// nothing.
[[nodiscard]] int potsCollected(std::string_view digits, int levels);

}  // namespace GoldPotCode
