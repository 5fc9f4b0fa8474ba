#pragma once

#include <engine/Geometry.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace runner {

/// A touch or key the runner feeds in, as a player would, before the frame it names.
struct InputEvent {
    enum class Kind { Tap, Back };
    Kind kind = Kind::Tap;
    int frame = 0;
    engine::Vec2 at;  ///< design units, for a tap
};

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
    /// In the order given; several may share a frame.
    std::vector<InputEvent> inputs;
    /// --help (or -h) was asked for: print the help and run nothing.
    bool help = false;
};

/// Reads --frames N, --seconds S (game time at 60 frames a second), --size WxH, --settings FILE,
/// --language CODE and --package ID (a later one overrides an earlier one), any number of
/// --tap FRAME:X,Y (a touch down and up at design coordinates) and --back FRAME (the back key,
/// Escape on a desktop), and --help. Null with `error` set for anything else: an unknown option,
/// a missing value, or a value out of its range, each stated with what the option wants.
[[nodiscard]] std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

/// The usage line and every option with what it wants, for --help.
[[nodiscard]] std::string helpText();

/// One line for each input scheduled after the last frame the options step: it would never be fed.
[[nodiscard]] std::vector<std::string> inputWarnings(const Options& options);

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

/// Feeds the events due before frame `frame` (1 = the first frame stepped) to the director's
/// event dispatcher.
void feedInputs(const std::vector<InputEvent>& inputs, std::uint64_t frame);

void printReport(const Report& report, std::FILE* out);

/// The whole program: options (the help, or warnings about them on `err`), run, account on `out`.
/// Returns the exit code: 0, or 2 for options it refuses.
int runMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace runner
