#include "runner/Runner.h"

#include "runner/RunnerHost.h"

#include <engine/Application.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/FileUtils.h>
#include <engine/Host.h>
#include <engine/Log.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/View.h>

#include <cxxabi.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include <stdlib.h>

#include "app/GameApplication.h"

namespace runner {
namespace {

constexpr const char* kWindowTitle = "Pimvale v4";
constexpr double kOptionFramesPerSecond = 60.0;
constexpr long kMaxFrames = 10'000'000;
constexpr long kMaxWindowSide = 16384;
// A stopped loop waits for the host to post work; with no host yet, give up after this long.
constexpr std::chrono::milliseconds kStoppedWait{10};
constexpr int kMaxStoppedWaits = 20;
// Where the help text's descriptions start.
constexpr std::size_t kHelpColumn = 24;

constexpr const char* kUsage = "usage: runner [--help] [OPTION VALUE]...";
constexpr const char* kAbout =
    "Boots the game headless as the host activity would, steps its frames and prints which scenes\n"
    "ran and what the host was asked.";

bool parseLong(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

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

bool parseFrame(const char* text, int& frame) {
    long value = 0;
    if (!parseLong(text, value) || value < 1 || value > kMaxFrames) return false;
    frame = static_cast<int>(value);
    return true;
}

bool parseSeconds(const char* text, int& frames) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(seconds)) return false;
    const double rounded = std::round(seconds * kOptionFramesPerSecond);
    if (rounded < 1.0 || rounded > static_cast<double>(kMaxFrames)) return false;
    frames = static_cast<int>(rounded);
    return true;
}

/// FRAME:X,Y with X and Y in design units.
bool parseTap(const char* text, InputEvent& event) {
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return false;
    const std::string frame(text, colon);
    char* end = nullptr;
    const float x = std::strtof(colon + 1, &end);
    if (end == colon + 1 || *end != ',') return false;
    const char* yText = end + 1;
    const float y = std::strtof(yText, &end);
    if (end == yText || *end != '\0' || !std::isfinite(x) || !std::isfinite(y)) return false;
    event = {InputEvent::Kind::Tap, 0, {x, y}};
    return parseFrame(frame.c_str(), event.frame);
}

const std::string kFrameRange = "from 1 to " + std::to_string(kMaxFrames);

/// One option that takes a value: how the help shows it, what a good value is (stated in the
/// help and in every complaint about the value) and how it is read.
struct OptionRow {
    const char* name;
    const char* valueName;
    std::string what;
    std::string wants;
    bool (*read)(const char* value, Options& options);
};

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
     "a file path",
     [](const char* value, Options& options) {
         options.settingsPath = value;
         return true;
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
         return true;
     }},
    {"--tap", "FRAME:X,Y", "a touch down and up before frame FRAME, at design coordinates; may repeat",
     "FRAME:X,Y with FRAME a whole number " + kFrameRange + " and X, Y numbers (e.g. 30:240,160)",
     [](const char* value, Options& options) {
         InputEvent event;
         if (!parseTap(value, event)) return false;
         options.inputs.push_back(event);
         return true;
     }},
    {"--back", "FRAME", "the back key (Escape on a desktop) before frame FRAME; may repeat",
     "a whole number " + kFrameRange,
     [](const char* value, Options& options) {
         InputEvent event{InputEvent::Kind::Back, 0, {}};
         if (!parseFrame(value, event.frame)) return false;
         options.inputs.push_back(event);
         return true;
     }},
};

const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptionRows)
        if (name == row.name) return &row;
    return nullptr;
}

bool isHelp(const std::string& option) { return option == "--help" || option == "-h"; }

/// The scene's own name, else its class name without namespaces.
std::string sceneName(const engine::Scene* scene) {
    if (scene == nullptr) return "none";
    if (!scene->getName().empty()) return scene->getName();
    const char* mangled = typeid(*scene).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// What the platform glue does when the library starts and the app has launched.
bool boot(const Options& options) {
    engine::resetNativeHost();
    registerRunnerHost(options.packageId.empty() ? kDefaultPackageId : options.packageId);
    engine::Application::setCurrentLanguageCode(options.language);
    engine::SettingsStore::close();
    if (!options.settingsPath.empty()) engine::SettingsStore::open(options.settingsPath);
    appStartUp(engine::nativeCallInEnv());
    engine::Application* app = engine::Application::getInstance();
    return app != nullptr && app->run();
}

/// The end of the process: the application object goes, the store is written.
void shutDown() {
    appShutDown();
    engine::SettingsStore::close();
}

/// What the host was asked during the run, one line each.
std::vector<std::string> hostRequestLines() {
    std::vector<std::string> lines;
    for (const engine::HostCall& call : engine::hostCallLog())
        lines.push_back(engine::describeHostCall(call));
    return lines;
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (isHelp(option)) {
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
        const char* value = argv[++i];
        if (!row->read(value, options)) {
            error = option + " wants " + row->wants + ", not \"" + value + "\"";
            return std::nullopt;
        }
    }
    return options;
}

std::string helpText() {
    std::string text = std::string(kUsage) + "\n" + kAbout +
                       "\n\nOptions (a later --frames, --seconds, --size, --settings,\n" +
                       "--language or --package overrides an earlier one):\n";
    const auto line = [&text](const std::string& head, const std::string& says) {
        text +=
            head + std::string(head.size() < kHelpColumn ? kHelpColumn - head.size() : 1, ' ') + says + "\n";
    };
    for (const OptionRow& row : kOptionRows) {
        line(std::string("  ") + row.name + " " + row.valueName, row.what);
        line("", "wants " + row.wants);
    }
    line("  --help, -h", "this text");
    return text;
}

std::vector<std::string> inputWarnings(const Options& options) {
    std::vector<std::string> warnings;
    for (const InputEvent& event : options.inputs) {
        if (event.frame <= options.frames) continue;
        const char* what = event.kind == InputEvent::Kind::Tap ? "a tap" : "a back press";
        warnings.push_back(std::string(what) + " before frame " + std::to_string(event.frame) +
                           " is never fed: the run ends after frame " + std::to_string(options.frames));
    }
    return warnings;
}

void feedInputs(const std::vector<InputEvent>& inputs, std::uint64_t frame) {
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    constexpr int kTouchId = 0;
    for (const InputEvent& event : inputs) {
        if (static_cast<std::uint64_t>(event.frame) != frame) continue;
        if (event.kind == InputEvent::Kind::Back) {
            input.keyReleased(engine::KeyCode::Back);
        } else {
            input.touchDown(kTouchId, event.at);
            input.touchUp(kTouchId, event.at);
        }
    }
}

/// Without a settings file of the player's, the game writes its store into a folder that goes
/// with the run: every run is a fresh install and nothing is left behind.
class ScratchWritableFolder {
public:
    explicit ScratchWritableFolder(bool wanted) {
        if (!wanted) return;
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "runner-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) {
            engine::logWarn("runner",
                            "no scratch folder for the settings; using the default writable folder");
            return;
        }
        m_folder = pattern;
        engine::FileUtils::shared().setWritableFolder(m_folder);
    }
    ~ScratchWritableFolder() {
        if (m_folder.empty()) return;
        engine::FileUtils::shared().setWritableFolder({});
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    ScratchWritableFolder(const ScratchWritableFolder&) = delete;
    ScratchWritableFolder& operator=(const ScratchWritableFolder&) = delete;

private:
    std::string m_folder;
};

Report run(const Options& options) {
    const ScratchWritableFolder scratch(options.settingsPath.empty());
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    Report report;
    report.windowSize = options.windowSize;
    director.setSceneListener([&](engine::Scene* scene) {
        if (scene != nullptr) report.scenes.push_back({director.getTotalFrames(), sceneName(scene)});
    });
    director.setView(engine::View::create(kWindowTitle, options.windowSize));
    report.launched = boot(options);

    int stoppedWaits = 0;
    while (director.getTotalFrames() < static_cast<std::uint64_t>(options.frames) && !director.isEnded()) {
        if (!director.isAnimating()) {
            if (stoppedWaits++ >= kMaxStoppedWaits) {
                report.loopStayedStopped = true;
                break;
            }
            director.waitForWork(kStoppedWait);
        }
        feedInputs(options.inputs, director.getTotalFrames() + 1);
        director.step(static_cast<float>(director.getAnimationInterval()));
    }

    report.frames = director.getTotalFrames();
    report.gameSeconds = director.getTotalGameTime();
    report.visibleSize = director.getVisibleSize();
    report.directorEnded = director.isEnded();
    shutDown();
    report.hostRequests = hostRequestLines();
    engine::Director::reset();
    engine::resetNativeHost();
    return report;
}

void printReport(const Report& report, std::FILE* out) {
    std::fprintf(
        out, "runner: %llu frames, %.2f s of game time, window %.0fx%.0f px, visible %.1fx%.1f units\n",
        static_cast<unsigned long long>(report.frames), report.gameSeconds,
        static_cast<double>(report.windowSize.width), static_cast<double>(report.windowSize.height),
        static_cast<double>(report.visibleSize.width), static_cast<double>(report.visibleSize.height));
    std::fprintf(out, "scenes, in the order they ran:\n");
    if (report.scenes.empty()) std::fprintf(out, "  none\n");
    for (const SceneStart& scene : report.scenes)
        std::fprintf(out, "  from frame %llu: %s\n", static_cast<unsigned long long>(scene.frame),
                     scene.name.c_str());
    if (report.directorEnded)
        std::fprintf(out, "the director ended at frame %llu\n",
                     static_cast<unsigned long long>(report.frames));
    if (report.loopStayedStopped) std::fprintf(out, "the frame loop was stopped and nothing woke it\n");
    if (!report.launched) std::fprintf(out, "the game did not launch\n");
    if (report.hostRequests.empty()) {
        std::fprintf(out, "host requests: none\n");
    } else {
        std::fprintf(out, "host requests, in the order asked:\n");
        for (const std::string& line : report.hostRequests) std::fprintf(out, "  %s\n", line.c_str());
    }
}

int runMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(err, "runner: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(helpText().c_str(), out);
        return 0;
    }
    for (const std::string& warning : inputWarnings(*options))
        std::fprintf(err, "runner: warning: %s\n", warning.c_str());
    printReport(run(*options), out);
    return 0;
}

}  // namespace runner
