#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The random source the game reads, in place of the C library, so tests can script it.
// All of these may be called from any thread.

/// As rand(): a value in [0, RAND_MAX].
[[nodiscard]] int random();
/// As srand(): restarts the sequence of random(). While pinned it only takes effect after unpinning.
void seedRandom(unsigned seed);
/// As arc4random_uniform: uniform in [0, bound), without modulo bias; 0 when bound is 0 or 1.
/// Not affected by seedRandom.
[[nodiscard]] std::uint32_t randomUniform(std::uint32_t bound);

/// Test seam: random() and randomUniform() take their values from `script`, one per call, in order
/// (random() gives value % (RAND_MAX + 1), randomUniform(bound) gives value % bound). When the
/// script runs out it starts again from the first value, so a one-value script pins a constant.
/// An empty script counts as {0}.
void pinRandom(std::vector<std::uint32_t> script);
/// Back to the real sources.
void unpinRandom();
[[nodiscard]] bool isRandomPinned();

}  // namespace engine
