/*
 * Translates between a level's gold pot digit and the set of pots it stands for, using two tables
 * indexed by the code. The two must agree: each count is the number of bits set in the pots entry
 * at the same index.
 */
#include "app/GoldPotCode.h"

#include "app/LevelDigitString.h"

#include <array>

namespace GoldPotCode {
namespace {

// Index: code; value: the pots it stands for.
constexpr std::array<int, 8> kPotsOfCode = {
    0,          kFirstPot, kFirstPot | kSecondPot, kFirstPot | kSecondPot | kThirdPot,
    kSecondPot, kThirdPot, kSecondPot | kThirdPot, kFirstPot | kThirdPot,
};

constexpr std::array<int, 8> kPotCountOfCode = {0, 1, 2, 3, 1, 1, 2, 2};

}  // namespace

std::optional<int> potsOf(int code) {
    if (code < 0 || code >= static_cast<int>(kPotsOfCode.size())) return std::nullopt;
    return kPotsOfCode[static_cast<std::size_t>(code)];
}

int codeOf(int pots) {
    // Bits above the three pots are dropped, so the search compares pots only. First and third pot
    // together are 5, found at index 7, so the code is 7.
    const int wanted = pots & (kFirstPot | kSecondPot | kThirdPot);
    for (std::size_t code = 0; code < kPotsOfCode.size(); ++code)
        if (kPotsOfCode[code] == wanted) return static_cast<int>(code);
    // Not reached while the table holds all eight combinations.
    return 0;
}

int potCount(int code) {
    if (code < 0 || code >= static_cast<int>(kPotCountOfCode.size())) return 0;
    return kPotCountOfCode[static_cast<std::size_t>(code)];
}

int potsCollected(std::string_view digits, int levels) {
    int pots = 0;
    for (int level = 1; level <= levels; ++level) pots += potCount(LevelDigitString::digitOf(digits, level));
    return pots;
}

}  // namespace GoldPotCode
