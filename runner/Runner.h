#pragma once

#include <engine/Geometry.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace runner {

/// What the command line asks for.
struct Options {
    int frames = 300;
    engine::Size windowSize{1280.0f, 720.0f};
};

/// Reads --frames N, --seconds S (game time at 60 frames a second) and --size WxH; a later
/// option overrides an earlier one. Null with `error` set for anything else.
[[nodiscard]] std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

struct SceneStart {
    std::uint64_t frame = 0;
    std::string name;
};

/// What a run did, for the account printed at its end.
struct Report {
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;
    engine::Size windowSize;
    engine::Size visibleSize;
    std::vector<SceneStart> scenes;
    bool directorEnded = false;
    bool loopStayedStopped = false;
};

/// Hosts the engine headless, standing in for the platform glue: makes the view of the window
/// size, boots what is to run, steps frames at the director's animation interval until the
/// frame count is reached or the director ends, and notes each scene as it starts. Leaves the
/// engine reset.
[[nodiscard]] Report run(const Options& options);

void printReport(const Report& report, std::FILE* out);

/// The whole program: options, run, account. Returns the exit code.
int runMain(int argc, const char* const* argv);

}  // namespace runner
