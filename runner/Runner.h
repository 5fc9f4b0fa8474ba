#pragma once

#include "runner/LevelWatch.h"
#include "runner/MenuWatch.h"
#include "runner/MapReport.h"

#include <engine/Geometry.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace runner {

/// A touch or key the runner feeds in, as a player would, before the frame it names.
struct InputEvent {
    enum class Kind { Tap, Back, Hold };
    Kind kind = Kind::Tap;
    int frame = 0;
    engine::Vec2 at;  ///< design units, for a tap or a hold
    /// The last frame a hold stays down for; it lifts before the next one.
    int until = 0;
};

/// What the host activity does to the app, or answers it, before the frame it names, as on a
/// device: the answers come from a thread of the host's, whether the game asked for them or not.
struct HostEvent {
    enum class Kind {
        Background,          ///< the app leaves the screen: frames stop until it is back
        Foreground,          ///< the app is back on the screen
        Kill,                ///< the process is killed without any teardown; the run ends
        Reward,              ///< a rewarded video was watched to its end
        RewardedClosed,      ///< a rewarded video closed
        PurchaseError,       ///< a purchase failed or was cancelled
        PurchaseEnded,       ///< a purchase ended without an error
        InterstitialClosed,  ///< an interstitial closed
    };
    Kind kind = Kind::Background;
    int frame = 0;
};

/// A picture of the scene as drawn at the end of a frame.
struct SnapshotRequest {
    int frame = 0;
    std::string path;
};

/// What the command line asks for.
struct Options {
    /// Frames of 1/60 s of the host's clock the run lasts, and the clock every FRAME counts on:
    /// the frames the app spends in the background count too, though the game steps none.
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
    /// In the order given; several may share a frame.
    std::vector<HostEvent> hostEvents;
    /// The level to start from the world map, its popup's Play pressed once the map takes taps;
    /// 0 boots to the main menu.
    int level = 0;
    /// Start on the world map, opened as the main menu opens it.
    bool map = false;
    /// The folder the game's resource folders are found under; empty: the sample content.
    std::string contentDir;
    /// A CSV file of one row per frame of play; empty: none.
    std::string tracePath;
    std::vector<SnapshotRequest> snapshots;
    /// Told how long each frame's step took (wall time), for a program that measures frames;
    /// empty: frames are not timed.
    std::function<void(std::uint64_t frame, std::chrono::nanoseconds took)> onStepTimed;
    /// --help (or -h) was asked for: print the help and run nothing.
    bool help = false;
};

/// Reads --frames N, --seconds S (game time at 60 frames a second), --size WxH, --settings FILE,
/// --language CODE, --package ID, --level N, --content DIR and --trace FILE (a later one
/// overrides an earlier one), any number of --tap FRAME:X,Y (a touch down and up at design
/// coordinates), --hold FROM-TO:X,Y (a touch kept down over those frames, moving in place),
/// --back FRAME (the back key, Escape on a desktop), --snapshot FRAME:FILE.png, the host's doings
/// at a frame (--background, --foreground, --kill, --reward, --rewarded-closed, --purchase-error,
/// --purchase-ended, --interstitial-closed FRAME), and --help. Null with `error` set for anything
/// else: an unknown option, a missing value, or a value out of its range, each stated with what
/// the option wants. Files and folders are not looked at here.
[[nodiscard]] std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

/// The usage line and every option with what it wants, for --help.
[[nodiscard]] std::string helpText();

/// One line for each input or snapshot scheduled after the last frame the options step: it
/// would never happen.
[[nodiscard]] std::vector<std::string> inputWarnings(const Options& options);

/// The content folder must be a folder and every file the run will write must be writable;
/// the first that is not, stated in one line, or nullopt.
[[nodiscard]] std::optional<std::string> checkPaths(const Options& options);

/// The content folder a run reads: the option's, else the sample content made with the runner.
[[nodiscard]] std::string contentFolder(const Options& options);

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
    /// How the first main menu loaded and what it showed, when one ran.
    std::optional<MenuAccount> menu;
    /// With --level: how the level went.
    std::optional<LevelAccount> level;
    /// With --screen map: what the world map built.
    std::optional<MapAccount> map;
    /// The snapshots written, in frame order.
    std::vector<std::string> snapshotsWritten;
    /// What the host did, in frame order, one readable line each.
    std::vector<std::string> hostEvents;
    /// With --level: the game left the level's scene before the level ever started (its map
    /// could not be played); the scene it went to.
    std::string levelLeftFor;
    /// With --level: how the world map started it ("" when the level was refused before the run).
    std::string mapStart;
    /// The frame before which the process was killed (--kill); 0 when it ran to its end.
    std::uint64_t killedBefore = 0;
    /// Why the run could not do what it was asked (an unknown level, a file it could not
    /// write); empty when it could.
    std::string failure;
};

/// Hosts the game headless, standing in for the platform glue and the host activity: makes the
/// view of the window size, registers the host's methods on the native host table, calls the
/// game's start-up entry and launches it, starts the level from the world map when one is asked
/// for, steps frames
/// at the director's animation interval until the frame count is reached or the director ends,
/// and notes each scene as it starts and every host call. Writes the trace and the snapshots as
/// it goes. Ends by destroying the application object; leaves the engine reset.
[[nodiscard]] Report run(const Options& options);

/// Feeds the events due before frame `frame` (1 = the first frame stepped) to the director's
/// event dispatcher: taps go down and up, holds go down before their first frame, report a move
/// at their place before each later one, as a resting finger does on a phone, and go up after
/// their last.
void feedInputs(const std::vector<InputEvent>& inputs, std::uint64_t frame);

void printReport(const Report& report, std::FILE* out);

/// The whole program: options (the help, or warnings about them on `err`), run, account on `out`.
/// Returns the exit code: 0; 2 for options it refuses or a level the content does not hold; 1
/// when a trace or snapshot could not be written or the world map did not start the level asked
/// for; 3 when the level asked for never started.
int runMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace runner
