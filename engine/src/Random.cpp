/*
 * Draws random numbers from system sources or, while pinned, from a caller's script that starts
 * over when used up. Both draw functions ask the script first and share one position in it, so a
 * call to either advances the other. The mutex guards script and position; the atomic flag spares
 * unpinned draws the lock.
 */
#include <engine/Random.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <random>

#include <engine/Clock.h>

namespace engine {
namespace {

// Added as unsigned, since RAND_MAX may be the largest int; the modulo then yields 0 to RAND_MAX.
constexpr std::uint32_t kRandRange = static_cast<std::uint32_t>(RAND_MAX) + 1U;

std::atomic<bool> g_pinned{false};
std::mutex g_scriptMutex;
std::vector<std::uint32_t> g_script;
std::size_t g_next = 0;

std::optional<std::uint32_t> nextScripted() {
    if (!g_pinned.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard lock(g_scriptMutex);
    if (g_script.empty()) return std::nullopt;  // unpinned meanwhile
    const std::uint32_t value = g_script[g_next];
    g_next = (g_next + 1) % g_script.size();
    return value;
}

#if !ENGINE_HAVE_ARC4RANDOM_UNIFORM
/// Unbiased draw in [0, bound) for a C library without arc4random_uniform.
std::uint32_t uniformDraw(std::uint32_t bound) {
    thread_local std::mt19937 generator = [] {
        try {
            std::random_device device;
            return std::mt19937(device());
        } catch (const std::exception&) {
            return std::mt19937(static_cast<std::uint32_t>(currentTime()));
        }
    }();
    // Values below 2^32 mod bound would make the low results more likely; draw again instead.
    const std::uint32_t floor = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
        const auto value = static_cast<std::uint32_t>(generator());
        if (value >= floor) return value % bound;
    }
}
#endif

}  // namespace

int random() {
    if (const auto scripted = nextScripted()) return static_cast<int>(*scripted % kRandRange);
    return std::rand();
}

// Affects random() only while unpinned; randomUniform() never reads this seed.
void seedRandom(unsigned seed) { std::srand(seed); }

std::uint32_t randomUniform(std::uint32_t bound) {
    // Uses up a script entry even when bound is below 2; entry 7 with bound 5 gives 2.
    if (const auto scripted = nextScripted()) return bound < 2 ? 0 : *scripted % bound;
    if (bound < 2) return 0;
#if ENGINE_HAVE_ARC4RANDOM_UNIFORM
    return ::arc4random_uniform(bound);
#else
    return uniformDraw(bound);
#endif
}

void pinRandom(std::vector<std::uint32_t> script) {
    std::lock_guard lock(g_scriptMutex);
    // An empty script becomes a single 0, so a pinned script always has an entry to read.
    g_script = script.empty() ? std::vector<std::uint32_t>{0} : std::move(script);
    g_next = 0;
    g_pinned.store(true, std::memory_order_release);
}

void unpinRandom() {
    std::lock_guard lock(g_scriptMutex);
    g_pinned.store(false, std::memory_order_release);
    g_script.clear();
    g_next = 0;
}

bool isRandomPinned() { return g_pinned.load(std::memory_order_acquire); }

}  // namespace engine
