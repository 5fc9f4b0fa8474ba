#pragma once

// Counters the player earns (coins, gems, points, hearts, stocks) grow by credits; a credit that
// would pass the counter's limit leaves it at the limit instead of wrapping it round.

#include <limits>
#include <type_traits>

namespace credit {

/// `total` with `amount` added, held at the type's largest (or smallest) value.
template <class Int>
[[nodiscard]] constexpr Int added(Int total, std::type_identity_t<Int> amount) {
    static_assert(std::is_integral_v<Int>);
    Int sum{};
    if (!__builtin_add_overflow(total, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace credit
