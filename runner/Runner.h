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
    /// The settings file the game keeps its progress in; empty keeps it in memory (a fresh
    /// install every run).
    std::string settingsPath;
    /// The system language the platform reports.
    std::string language = "en";
    /// The running app's package id, which decides the edition.
    std::string packageId;
};

/// Reads --frames N, --seconds S (game time at 60 frames a second), --size WxH, --settings FILE,
/// --language CODE and --package ID; a later option overrides an earlier one. Null with `error`
/// set for anything else.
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
    /// What the game's launch handler answered.
    bool launched = false;
    /// The host calls made during the run, in order, one readable line each.
    std::vector<std::string> hostRequests;
};

/// Hosts the game headless, standing in for the platform glue and the host activity: makes the
/// view of the window size, registers the host's methods on the native host table, calls the
/// game's start-up entry and launches it, steps frames at the director's animation interval
/// until the frame count is reached or the director ends, and notes each scene as it starts and
/// every host call. Ends by destroying the application object; leaves the engine reset.
[[nodiscard]] Report run(const Options& options);

void printReport(const Report& report, std::FILE* out);

/// The whole program: options, run, account. Returns the exit code.
int runMain(int argc, const char* const* argv);

}  // namespace runner
