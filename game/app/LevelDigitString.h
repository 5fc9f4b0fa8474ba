#pragma once

#include <string>
#include <string_view>

/// A settings string that holds one decimal digit per level, the character at index level - 1
/// ("ultMedalArray", "ultGoldtoepfe", "ultLevelTrys"). Strings written by other versions may be
/// short or hold other characters, so reads and writes check the place.
namespace LevelDigitString {

/// `count` digits `digit`.
[[nodiscard]] std::string filled(std::size_t count, char digit = '0');
/// The digit of `level` (from 1); 0 for a level beyond the string, below 1, or a character that
/// is not a digit.
[[nodiscard]] int digitOf(std::string_view digits, int level);
/// Writes `digit` (0-9) for `level` (from 1), padding a short string with '0'. A level below 1
/// or a digit out of range leaves the string as it is.
void setDigit(std::string& digits, int level, int digit);

}  // namespace LevelDigitString
