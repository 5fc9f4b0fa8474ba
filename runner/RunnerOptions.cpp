/*
 * Reads the command line into an Options value, builds the help text and checks the result against
 * the file system. Two tables of OptionRow drive the work: parseOptions looks a name up in them
 * and lets the row's reader parse the value, while helpText prints the same rows, so a new option
 * needs only a new row. The readers judge the text of a value alone. Whether folders exist, files
 * can be written or a snapshot is too large is left to checkPaths, and events that fall after the
 * last frame are reported by inputWarnings without stopping the run.
 */
#include "runner/Runner.h"

#include "runner/RunnerHost.h"
#include "runner/Snapshot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace runner {
namespace {

constexpr double kOptionFramesPerSecond = 60.0;
// Small enough that a checked frame number fits an int, which parseFrame and parseSeconds rely on
// when they narrow the value.
constexpr long kMaxFrames = 10'000'000;
// Limits each side on its own. The area has a tighter limit in checkPaths, which applies only when
// snapshots are asked for.
constexpr long kMaxWindowSide = 16384;
// The world map's levels: tournament and tutorial levels are numbered above it.
constexpr long kMaxLevel = 799;
// Where the help text's descriptions start.
constexpr std::size_t kHelpColumn = 28;

constexpr const char* kUsage = "usage: runner [--help] [OPTION VALUE]...";
constexpr const char* kAbout =
    "Boots the game headless as the host activity would, steps its frames and prints which scenes\n"
    "ran and what the host was asked; with --level, starts that level from the world map and gives\n"
    "an account of it.";

#ifndef RUNNER_SAMPLE_CONTENT
// Takes effect only when the build has not defined the macro itself. contentFolder falls back to
// this value when no --content was given.
#define RUNNER_SAMPLE_CONTENT ""
#endif

// Accepts the text only when the whole of it is one decimal number: "12" passes, while "12x", an
// empty text and a number too big for a long fail. The value may be overwritten even on failure,
// so callers look at it only after true.
bool parseLong(const char* text, long& value) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number look bad.
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

// Splits at the first 'x': "1280x720" gives "1280" and "720". The size is written only once both
// sides have passed, so a refused value leaves the old one in place.
bool parseSize(const char* text, engine::Size& size) {
    const char* x = std::strchr(text, 'x');
    if (x == nullptr) return false;
    const std::string width(text, x);
    long w = 0;
    long h = 0;
    if (!parseLong(width.c_str(), w) || !parseLong(x + 1, h)) return false;
    if (w <= 0 || h <= 0 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// The range is checked while the value is still a long. Narrowing first could wrap a huge number
// into the valid range.
bool parseFrame(const std::string& text, int& frame) {
    long value = 0;
    if (!parseLong(text.c_str(), value) || value < 1 || value > kMaxFrames) return false;
    frame = static_cast<int>(value);
    return true;
}

// Converts to frames and rounds to the nearest: 2.5 gives 150, 0.01 gives 0.6 and so 1 frame,
// while 0.008 gives 0.48, rounds to 0 and is refused.
bool parseSeconds(const char* text, int& frames) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // strtod also reads "inf" and "nan", which the finite check turns away.
    if (end == text || *end != '\0' || !std::isfinite(seconds)) return false;
    const double rounded = std::round(seconds * kOptionFramesPerSecond);
    // Compared as doubles before the cast, because casting a double that does not fit an int is
    // undefined. A product that overflows to infinity is refused here too.
    if (rounded < 1.0 || rounded > static_cast<double>(kMaxFrames)) return false;
    frames = static_cast<int>(rounded);
    return true;
}

// Level 0 is refused, which leaves 0 free to mean that no level was asked for; parseOptions tests
// for that.
bool parseLevel(const char* text, int& level) {
    long value = 0;
    if (!parseLong(text, value) || value < 1 || value > kMaxLevel) return false;
    level = static_cast<int>(value);
    return true;
}

/// X,Y in design units.
bool parsePoint(const char* text, engine::Vec2& at) {
    char* end = nullptr;
    const float x = std::strtof(text, &end);
    // The first number has to end exactly at the comma, so "240 ,160" fails. Negative coordinates
    // are accepted, as only the form and finiteness are checked.
    if (end == text || *end != ',') return false;
    const char* yText = end + 1;
    const float y = std::strtof(yText, &end);
    if (end == yText || *end != '\0' || !std::isfinite(x) || !std::isfinite(y)) return false;
    at = {x, y};
    return true;
}

/// FRAME:X,Y.
bool parseTap(const char* text, InputEvent& event) {
    // "30:240,160" splits at the colon into frame 30 and the point 240,160.
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return false;
    // Resets the whole event before the parts are filled in. On failure it can be left half
    // filled, so the caller stores it only after true.
    event = {InputEvent::Kind::Tap, 0, {}, 0};
    return parsePoint(colon + 1, event.at) && parseFrame(std::string(text, colon), event.frame);
}

/// FROM-TO:X,Y with FROM no later than TO.
bool parseHold(const char* text, InputEvent& event) {
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return false;
    const std::string frames(text, colon);
    // The first dash separates the two frames: "200-500" gives 200 and 500. A leading minus leaves
    // the first part empty, which parseFrame refuses.
    const std::size_t dash = frames.find('-');
    if (dash == std::string::npos) return false;
    event = {InputEvent::Kind::Hold, 0, {}, 0};
    // The && order matters: both frames must have been read before they are compared. FROM equal
    // to TO passes and makes a hold of a single frame.
    return parsePoint(colon + 1, event.at) && parseFrame(frames.substr(0, dash), event.frame) &&
           parseFrame(frames.substr(dash + 1), event.until) && event.frame <= event.until;
}

// The suffix counts in either case, so "level.PNG" passes. A bare ".png" and "shots/.png" fail,
// because a file name must stand before the suffix.
bool endsWithPng(const std::string& path) {
    constexpr std::string_view kSuffix = ".png";
    if (path.size() <= kSuffix.size()) return false;
    std::string tail = path.substr(path.size() - kSuffix.size());
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == kSuffix && path[path.size() - kSuffix.size() - 1] != '/';
}

/// FRAME:FILE.png.
bool parseSnapshot(const char* text, SnapshotRequest& request) {
    // Only the first colon separates, so the path itself may contain further colons.
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return false;
    request.path = colon + 1;
    return parseFrame(std::string(text, colon), request.frame) && endsWithPng(request.path);
}

// Must stay above the option tables. They build their texts from it while the program starts, and
// objects in one source file are initialized from top to bottom.
const std::string kFrameRange = "from 1 to " + std::to_string(kMaxFrames);

/// The host's doings that take a frame, as options.
struct HostEventRow {
    const char* name;
    HostEvent::Kind kind;
    const char* what;
};

constexpr HostEventRow kHostEventRows[] = {
    {"--background", HostEvent::Kind::Background,
     "the app goes to the background before frame FRAME; may repeat"},
    {"--foreground", HostEvent::Kind::Foreground, "the app comes back before frame FRAME; may repeat"},
    {"--kill", HostEvent::Kind::Kill,
     "the process is killed before frame FRAME, without any teardown, and the run ends"},
    {"--reward", HostEvent::Kind::Reward, "the host says a rewarded video was watched; may repeat"},
    {"--rewarded-closed", HostEvent::Kind::RewardedClosed,
     "the host says a rewarded video closed; may repeat"},
    {"--purchase-error", HostEvent::Kind::PurchaseError, "the host says a purchase failed; may repeat"},
    {"--purchase-ended", HostEvent::Kind::PurchaseEnded,
     "the host says a purchase ended without an error; may repeat"},
    {"--interstitial-closed", HostEvent::Kind::InterstitialClosed,
     "the host says an interstitial closed; may repeat"},
};

// Reads the frame into a local event and appends it only when it is valid, so repeated options
// pile up in the order given.
bool parseHostEvent(const char* text, HostEvent::Kind kind, Options& options) {
    HostEvent event{kind, 0};
    if (!parseFrame(text, event.frame)) return false;
    options.hostEvents.push_back(event);
    return true;
}

/// One option that takes a value: how the help shows it, what a good value is (stated in the
/// help and in every complaint about the value) and how it is read.
struct OptionRow {
    const char* name;
    const char* valueName;
    std::string what;
    // Phrased to follow both "needs a value:" and "wants", since parseOptions and helpText put it
    // after those words.
    std::string wants;
    // Returns false to refuse the value; the complaint is then made from the texts above. A reader
    // may already have changed the options by then, which does no harm because parseOptions drops
    // them on a refusal.
    std::function<bool(const char* value, Options& options)> read;
};

// Readers of single values overwrite their field, so the last use wins; --frames and --seconds
// write the same field and override each other. Readers of repeatable options append instead.
const OptionRow kOptionRows[] = {
    {"--frames", "N", "frames to step (default 300)", "a whole number " + kFrameRange,
     [](const char* value, Options& options) { return parseFrame(value, options.frames); }},
    {"--seconds", "S", "game seconds to step instead, at 60 frames a second",
     "a number of seconds that makes 1 to " + std::to_string(kMaxFrames) + " frames at 60 a second",
     [](const char* value, Options& options) { return parseSeconds(value, options.frames); }},
    {"--size", "WxH", "the window size in pixels (default 1280x720)",
     "WIDTHxHEIGHT with each side a whole number from 1 to " + std::to_string(kMaxWindowSide) +
         " (e.g. 2400x1080)",
     [](const char* value, Options& options) { return parseSize(value, options.windowSize); }},
    {"--settings", "FILE", "the settings file, kept between runs (default: none, a fresh install)",
     "a file path in a folder that exists",
     [](const char* value, Options& options) {
         // Only an empty path is refused here. Whether the file can be written is asked later, in
         // checkPaths.
         options.settingsPath = value;
         return *value != '\0';
     }},
    {"--language", "CODE", "the system language the platform reports (default en)",
     "a language code (e.g. de)",
     [](const char* value, Options& options) {
         options.language = value;
         return true;
     }},
    {"--package", "ID",
     std::string("the app's package id, which decides the edition (default ") + kDefaultPackageId + ")",
     "a package id (e.g. at.qor.pimvale2)",
     [](const char* value, Options& options) {
         options.packageId = value;
         return *value != '\0';
     }},
    {"--level", "N",
     "start level N from the world map, its popup's Play pressed once the map takes taps,\n"
     "                            and give its account (default: the main menu); the level counts\n"
     "                            as reached for the run only",
     "a level number from 1 to " + std::to_string(kMaxLevel) + " whose map the content holds",
     [](const char* value, Options& options) { return parseLevel(value, options.level); }},
    {"--screen", "NAME", "the screen to start on: the main menu, or the world map as the menu opens it",
     "menu or map",
     [](const char* value, Options& options) {
         const std::string screen = value;
         // Assigned on each use, so a later "--screen menu" takes back an earlier "--screen map".
         options.map = screen == "map";
         return screen == "map" || screen == "menu";
     }},
    {"--content", "DIR", "the folder of the game's resource folders (default: the sample content)",
     "an existing folder",
     [](const char* value, Options& options) {
         options.contentDir = value;
         return *value != '\0';
     }},
    {"--tap", "FRAME:X,Y", "a touch down and up before frame FRAME, at design coordinates; may repeat",
     "FRAME:X,Y with FRAME a whole number " + kFrameRange + " and X, Y numbers (e.g. 30:240,160)",
     [](const char* value, Options& options) {
         // Parsed into a local first, so a malformed tap never reaches the list of inputs.
         InputEvent event;
         if (!parseTap(value, event)) return false;
         options.inputs.push_back(event);
         return true;
     }},
    {"--hold", "FROM-TO:X,Y",
     "a touch held down from frame FROM to frame TO at design coordinates, moving in place\n"
     "                            each frame as a resting finger does; may repeat",
     "FROM-TO:X,Y with FROM and TO whole numbers " + kFrameRange +
         ", FROM no later than TO, and X, Y numbers (e.g. 200-500:300,100)",
     [](const char* value, Options& options) {
         InputEvent event;
         if (!parseHold(value, event)) return false;
         options.inputs.push_back(event);
         return true;
     }},
    {"--back", "FRAME", "the back key (Escape on a desktop) before frame FRAME; may repeat",
     "a whole number " + kFrameRange,
     [](const char* value, Options& options) {
         InputEvent event{InputEvent::Kind::Back, 0, {}, 0};
         if (!parseFrame(value, event.frame)) return false;
         options.inputs.push_back(event);
         return true;
     }},
    {"--trace", "FILE", "write one CSV row per frame of play: hero, speeds, state, camera",
     "a file path in a folder that exists",
     [](const char* value, Options& options) {
         options.tracePath = value;
         return *value != '\0';
     }},
    {"--snapshot", "FRAME:FILE.png", "write a picture of the scene as frame FRAME drew it; may repeat",
     "FRAME:FILE.png with FRAME a whole number " + kFrameRange + " (e.g. 400:level.png)",
     [](const char* value, Options& options) {
         SnapshotRequest request;
         if (!parseSnapshot(value, request)) return false;
         options.snapshots.push_back(request);
         return true;
     }},
};

/// The host's doings as options: each takes a frame.
const std::vector<OptionRow> kHostEventOptions = [] {
    // Turns the compact host event rows into full option rows once, at start-up, so that lookup
    // and help treat them like the others.
    std::vector<OptionRow> rows;
    for (const HostEventRow& event : kHostEventRows) {
        // The lambda captures this copy by value. It outlives the loop, so a reference to a loop
        // variable would dangle.
        const HostEvent::Kind kind = event.kind;
        rows.push_back(
            {event.name, "FRAME", event.what, "a whole number " + kFrameRange,
             [kind](const char* value, Options& options) { return parseHostEvent(value, kind, options); }});
    }
    return rows;
}();

// Names must match exactly: "--frame" and "--frames=5" are both unknown. The returned pointer
// stays valid, as it points into a constant table that lives as long as the program; null means
// there is no such option.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptionRows)
        if (name == row.name) return &row;
    for (const OptionRow& row : kHostEventOptions)
        if (name == row.name) return &row;
    return nullptr;
}

// Kept out of the tables because their rows all take a value and help takes none.
bool isHelp(const std::string& option) { return option == "--help" || option == "-h"; }

/// Why the run could not write `path`, or nullopt when it can: the folder must exist and take
/// files, and the path must not be a folder.
std::optional<std::string> unwritable(const std::string& what, const std::string& path) {
    namespace fs = std::filesystem;
    // Passed so that the file system calls report trouble through their result instead of
    // throwing. Its content is not read: a failed query simply counts as "no".
    std::error_code error;
    const fs::path file(path);
    // Asked before the write check, since a writable folder would otherwise pass as a writable
    // file.
    if (fs::is_directory(file, error)) return "cannot write the " + what + " " + path + ": it is a folder";
    // A bare name such as "trace.csv" has no parent path, so the current folder is checked.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error))
        return "cannot write the " + what + " " + path + ": no folder " + folder.string();
    // An existing file needs write permission itself; a new one needs it on the folder in which it
    // will be created.
    const bool exists = fs::exists(file, error);
    if (::access(exists ? file.c_str() : folder.c_str(), W_OK) != 0)
        return "cannot write the " + what + " " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace

// Stops at the first problem, with `error` set and nullopt returned. The element at index 0 is the
// program's name and is skipped.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (isHelp(option)) {
            // Help ends the parsing at once: later arguments are not looked at, but a mistake
            // before it has already been reported.
            options.help = true;
            return options;
        }
        const OptionRow* row = findOption(option);
        if (row == nullptr) {
            error = "unknown option " + option + " (runner --help lists the options)";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value: " + row->wants;
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like. In "--frames --help" the
        // text "--help" is the value and is refused as a frame count.
        const char* value = argv[++i];
        if (!row->read(value, options)) {
            error = option + " wants " + row->wants + ", not \"" + value + "\"";
            return std::nullopt;
        }
    }
    // Tested after the loop because the two options may come in either order and a later one may
    // have replaced an earlier one.
    if (options.map && options.level != 0) {
        error = "--level starts a level, --screen map the world map: ask for one of them";
        return std::nullopt;
    }
    return options;
}

// Lists the tables in their own order, with two entries for each row: what the option does, then
// what its value must look like.
std::string helpText() {
    std::string text = std::string(kUsage) + "\n" + kAbout +
                       "\n\nOptions (a later --frames, --seconds, --size, --settings, --language,\n" +
                       "--package, --level, --screen, --content or --trace overrides an earlier one):\n";
    // Pads the head up to the description column. "  --frames N" has 12 characters and gets 16
    // spaces. "  --interstitial-closed FRAME" has 29, so it gets a single space; subtracting there
    // would wrap around, as the sizes are unsigned.
    const auto line = [&text](const std::string& head, const std::string& says) {
        text +=
            head + std::string(head.size() < kHelpColumn ? kHelpColumn - head.size() : 1, ' ') + says + "\n";
    };
    const auto describe = [&line](const OptionRow& row) {
        line(std::string("  ") + row.name + " " + row.valueName, row.what);
        // An empty head is padded to the full column, which puts this text right under the
        // description.
        line("", "wants " + row.wants);
    };
    for (const OptionRow& row : kOptionRows) describe(row);
    for (const OptionRow& row : kHostEventOptions) describe(row);
    line("  --help, -h", "this text");
    return text;
}

// Lists what was asked for beyond the last frame. With 300 frames an event at 300 still counts as
// reached and one at 301 is warned about.
std::vector<std::string> inputWarnings(const Options& options) {
    std::vector<std::string> warnings;
    const std::string end = ": the run ends after frame " + std::to_string(options.frames);
    for (const InputEvent& event : options.inputs) {
        // A hold is judged by its first frame alone, so one that starts in time but ends after the
        // run gives no warning.
        if (event.frame <= options.frames) continue;
        const char* what = event.kind == InputEvent::Kind::Tap    ? "a tap"
                           : event.kind == InputEvent::Kind::Hold ? "a hold"
                                                                  : "a back press";
        warnings.push_back(std::string(what) + " before frame " + std::to_string(event.frame) +
                           " is never fed" + end);
    }
    for (const HostEvent& event : options.hostEvents) {
        if (event.frame <= options.frames) continue;
        warnings.push_back(std::string(hostEventText(event.kind)) + " before frame " +
                           std::to_string(event.frame) + " never happens" + end);
    }
    for (const SnapshotRequest& snapshot : options.snapshots) {
        if (snapshot.frame <= options.frames) continue;
        warnings.push_back("the snapshot of frame " + std::to_string(snapshot.frame) + " is never taken" +
                           end);
    }
    return warnings;
}

// Returns the first problem found, or nullopt when there is none. It works on the finished
// options, so a path that a later option replaced is not checked.
std::optional<std::string> checkPaths(const Options& options) {
    std::error_code error;
    const std::string content = contentFolder(options);
    if (!std::filesystem::is_directory(content, error)) return "no content folder " + content;
    // An empty path means that the option was not used, and there is nothing to check.
    if (!options.settingsPath.empty()) {
        if (auto why = unwritable("settings file", options.settingsPath)) return why;
    }
    if (!options.tracePath.empty()) {
        if (auto why = unwritable("trace", options.tracePath)) return why;
    }
    for (const SnapshotRequest& snapshot : options.snapshots) {
        if (auto why = unwritable("snapshot", snapshot.path)) return why;
    }
    // Each side may be up to 16384, but a picture may hold only 4096 x 4096 = 16777216 pixels. A
    // window of 16384x1024 just fits and 16384x2048 does not. Without snapshots the area is not
    // limited.
    const double pixels = static_cast<double>(options.windowSize.width) * options.windowSize.height;
    if (!options.snapshots.empty() && pixels > static_cast<double>(kMaxSnapshotPixels))
        return "--snapshot wants a window of at most " + std::to_string(kMaxSnapshotPixels) +
               " pixels (e.g. 4096x4096), not " + std::to_string(static_cast<long long>(pixels));
    return std::nullopt;
}

std::string contentFolder(const Options& options) {
    return options.contentDir.empty() ? std::string(RUNNER_SAMPLE_CONTENT) : options.contentDir;
}

}  // namespace runner
