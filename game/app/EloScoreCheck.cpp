#include "app/EloScoreCheck.h"

#include <cstdint>

namespace EloScoreCheck {
namespace {

// Unsigned arithmetic: the mix wraps instead of overflowing.
constexpr std::uint32_t kMultiplier = 2654435761U;
constexpr std::uint32_t kSalt = 0x5EED1234U;

}  // namespace

int checkValueOf(int score) {
    const std::uint32_t mixed = (static_cast<std::uint32_t>(score) * kMultiplier) ^ kSalt;
    return static_cast<int>(mixed);
}

bool matches(int score, int checkValue) { return checkValueOf(score) == checkValue; }

}  // namespace EloScoreCheck
