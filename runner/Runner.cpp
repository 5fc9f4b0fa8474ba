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

constexpr const char* kUsage =
    "usage: runner [--frames N] [--seconds S] [--size WxH] [--settings FILE] [--language CODE] [--package "
    "ID]\n"
    "              [--tap FRAME:X,Y]... [--back FRAME]...";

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
        if (i + 1 >= argc) {
            error = option + " needs a value\n" + kUsage;
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (option == "--frames") {
            if (!parseFrame(value, options.frames)) {
                error = std::string("--frames wants a whole number from 1 to ") + std::to_string(kMaxFrames);
                return std::nullopt;
            }
        } else if (option == "--seconds") {
            char* end = nullptr;
            const double seconds = std::strtod(value, &end);
            const double frames = std::round(seconds * kOptionFramesPerSecond);
            if (end == value || *end != '\0' || !std::isfinite(seconds) || frames < 1.0 ||
                frames > static_cast<double>(kMaxFrames)) {
                error = "--seconds wants a positive number of seconds";
                return std::nullopt;
            }
            options.frames = static_cast<int>(frames);
        } else if (option == "--settings") {
            options.settingsPath = value;
        } else if (option == "--language") {
            options.language = value;
        } else if (option == "--package") {
            options.packageId = value;
        } else if (option == "--tap") {
            InputEvent event;
            if (!parseTap(value, event)) {
                error = "--tap wants FRAME:X,Y with a frame from 1 and design coordinates, e.g. 30:240,160";
                return std::nullopt;
            }
            options.inputs.push_back(event);
        } else if (option == "--back") {
            InputEvent event{InputEvent::Kind::Back, 0, {}};
            if (!parseFrame(value, event.frame)) {
                error = "--back wants the frame to press it before, from 1";
                return std::nullopt;
            }
            options.inputs.push_back(event);
        } else if (option == "--size") {
            if (!parseSize(value, options.windowSize)) {
                error = "--size wants WIDTHxHEIGHT in pixels, e.g. 1280x720";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + option + "\n" + kUsage;
            return std::nullopt;
        }
    }
    return options;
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

int runMain(int argc, const char* const* argv) {
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "runner: %s\n", error.c_str());
        return 2;
    }
    printReport(run(*options), stdout);
    return 0;
}

}  // namespace runner
