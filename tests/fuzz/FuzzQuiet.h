#pragma once

// The fuzz targets' log stays silent: a damaged input logs on almost every run, and writing the
// lines out would cost more than reading the input.

#include <cstdint>
#include <string>

#include <engine/Log.h>

namespace fuzz_support {

inline void silenceLog() {
    static const bool silenced = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)silenced;
}

/// Cells a fuzzed map may hold: enough for every seed, small enough that a mutated size cannot
/// make one run take milliseconds.
inline constexpr std::int64_t kFuzzMaxCells = 1 << 14;

}  // namespace fuzz_support
