/*
 * Reads and writes single digits of a per-level string, turning the level, counted from 1, into an
 * index counted from 0.
 */
#include "app/LevelDigitString.h"

namespace LevelDigitString {

std::string filled(std::size_t count, char digit) { return std::string(count, digit); }

int digitOf(std::string_view digits, int level) {
    if (level < 1 || static_cast<std::size_t>(level) > digits.size()) return 0;
    const char c = digits[static_cast<std::size_t>(level - 1)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

void setDigit(std::string& digits, int level, int digit) {
    if (level < 1 || digit < 0 || digit > 9) return;
    const auto index = static_cast<std::size_t>(level - 1);
    // Writing 3 for level 5 into "12" first pads it to "12000", then gives "12003".
    if (digits.size() <= index) digits.resize(index + 1, '0');
    digits[index] = static_cast<char>('0' + digit);
}

}  // namespace LevelDigitString
