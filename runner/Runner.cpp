#include "runner/Runner.h"

#include "runner/LevelReport.h"
#include "runner/RunnerHost.h"
#include "runner/Snapshot.h"

#include <engine/Application.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/FileUtils.h>
#include <engine/Host.h>
#include <engine/Log.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/TransitionFade.h>
#include <engine/View.h>

#include <cxxabi.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include <stdlib.h>

#include "app/GameApplication.h"
#include "app/callIns.h"
#include "app/formatted.h"
#include "map/MapScene.h"
#include "map/hubScreens.h"

namespace runner {
namespace {

constexpr const char* kWindowTitle = "Pimvale v4";
// A stopped loop waits for the host to post work; with no host yet, give up after this long.
constexpr std::chrono::milliseconds kStoppedWait{10};
constexpr int kMaxStoppedWaits = 20;
constexpr int kTapTouchId = 0;
constexpr int kFirstHoldTouchId = 1;

// Exit codes.
constexpr int kExitRefused = 2;
constexpr int kExitNotWritten = 1;
constexpr int kExitLevelNotStarted = 3;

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
/// `storePath` is the player's settings file, or one in the run's scratch folder.
bool boot(const Options& options, const std::string& storePath) {
    engine::resetNativeHost();
    registerRunnerHost(options.packageId.empty() ? kDefaultPackageId : options.packageId);
    engine::Application::setCurrentLanguageCode(options.language);
    engine::SettingsStore::close();
    if (!storePath.empty()) engine::SettingsStore::open(storePath);
    appStartUp(engine::nativeCallInEnv());
    engine::Application* app = engine::Application::getInstance();
    const bool launched = app != nullptr && app->run();
    // The activity's first resume comes with its start.
    Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRealKestrelResume(engine::nativeCallInEnv(), nullptr);
    return launched;
}

/// The host's side of a run: the app in the background or not, and what the host does when.
class HostSide {
public:
    HostSide(const Options& options, Report& report) : m_options(options), m_report(report) {}

    /// Does what the host does before frame `frame`; false once the process is killed.
    bool beforeFrame(std::uint64_t frame) {
        for (const HostEvent& event : m_options.hostEvents) {
            if (static_cast<std::uint64_t>(event.frame) != frame) continue;
            m_report.hostEvents.push_back("before frame " + std::to_string(frame) + ": " +
                                          hostEventText(event.kind));
            if (!happen(event.kind)) {
                m_report.killedBefore = frame;
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] bool inBackground() const { return m_inBackground; }

    /// Whether the host still has something to do after frame `frame`.
    [[nodiscard]] bool busyAfter(std::uint64_t frame) const {
        return std::any_of(
            m_options.hostEvents.begin(), m_options.hostEvents.end(),
            [frame](const HostEvent& event) { return static_cast<std::uint64_t>(event.frame) > frame; });
    }

private:
    bool happen(HostEvent::Kind kind) {
        engine::Application* app = engine::Application::getInstance();
        switch (kind) {
            case HostEvent::Kind::Background:
                m_inBackground = true;
                if (app != nullptr) app->applicationDidEnterBackground();
                return true;
            case HostEvent::Kind::Foreground:
                m_inBackground = false;
                if (app != nullptr) app->applicationWillEnterForeground();
                Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRealKestrelResume(engine::nativeCallInEnv(),
                                                                                  nullptr);
                return true;
            case HostEvent::Kind::Kill:
                // Nothing more reaches the store file: it keeps what the game flushed.
                engine::SettingsStore::shared().simulateKillForTests();
                return false;
            default:
                callInFromHost(kind);
                return true;
        }
    }

    const Options& m_options;
    Report& m_report;
    bool m_inBackground = false;
};

/// Why level `level` cannot be played on this content and edition, or "" when it can.
std::string levelRefusal(int level, const std::string& content) {
    const int last = engine::SettingsStore::shared().getInt("maxLevels");
    if (level > last)
        return "--level " + std::to_string(level) + ": this edition's levels run from 1 to " +
               std::to_string(last);
    const std::string map = formatted("Level%d.tmx", level);
    if (!engine::FileUtils::shared().isFileExist(map))
        return "--level " + std::to_string(level) + ": no map " + map + " in the content folder " + content;
    return {};
}

/// --level N from the world map: once the map takes taps, level N's popup opens and its Play is
/// pressed, as a player's taps would. The level counts as reached for the run only: the map's
/// lock is the player's progress, and the stored progress is left as it is.
class MapLevelRoute {
public:
    explicit MapLevelRoute(int level) : m_level(level) {}

    /// After frame `frame`; why the map did not start the level, or "".
    std::string afterFrame(std::uint64_t frame) {
        if (m_done) return {};
        MapScene* map = MapScene::sharedInstance();
        if (map == nullptr || !map->ready || map->busy || map->levelPopup != nullptr) return {};
        m_done = true;
        m_pressedAt = frame;
        map->highestLevel = std::max(map->highestLevel, m_level);
        map->pushLevel(m_level, 0.0f);
        const std::string level = "--level " + std::to_string(m_level);
        if (map->popupPlay == nullptr)
            return level + ": the world map opened no level popup with a Play button";
        map->popupPlay->activate();
        if (map->popupLevel == hubScreens::kStartedLevel) return {};
        return level + (map->busy ? ": no heart is left; the world map opened the hearts popup instead"
                                  : ": the world map refused to start it");
    }

    /// One line for the account: when the map started the level, or that it never took taps.
    [[nodiscard]] std::string account() const {
        const std::string level = "level " + std::to_string(m_level);
        if (!m_done) return "the world map never took taps in the run, so " + level + " was not started";
        return "the world map opened " + level + "'s popup and pressed its Play after frame " +
               std::to_string(m_pressedAt);
    }

private:
    int m_level;
    bool m_done = false;
    std::uint64_t m_pressedAt = 0;
};

/// The world map behind the fade the main menu opens it with; the menu's music plays on.
void startMap() {
    engine::SettingsStore::shared().setBool("comeFromMain", true);
    engine::Scene* map = MapScene::scene();
    if (map != nullptr)
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(0.2f, map));
}

/// The end of the process: the application object goes, the scenes leave (a level saves the
/// store as it goes), the store is written.
void shutDown() {
    appShutDown();
    engine::Director::reset();
    engine::SettingsStore::close();
}

/// The scene the game went to from the level's scene, when the level never went live; "" when
/// it did, or the run ended during its loading.
std::string sceneLeftForUnstartedLevel(const Report& report) {
    if (!report.level || report.level->liveFrom != 0) return {};
    const auto level = std::find_if(report.scenes.begin(), report.scenes.end(),
                                    [](const SceneStart& scene) { return scene.name == "gameEngine"; });
    if (level == report.scenes.end()) return {};
    const auto next = std::find_if(level, report.scenes.end(),
                                   [](const SceneStart& scene) { return scene.name != "gameEngine"; });
    return next == report.scenes.end() ? std::string() : next->name;
}

/// What the host was asked during the run, one line each.
std::vector<std::string> hostRequestLines() {
    std::vector<std::string> lines;
    for (const engine::HostCall& call : engine::hostCallLog())
        lines.push_back(engine::describeHostCall(call));
    return lines;
}

/// Without a settings file of the player's, the game keeps its store in a folder that goes with
/// the run: every run is a fresh install, flushed as on a device, and nothing is left behind.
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

    /// A settings file in the folder; "" without a folder.
    [[nodiscard]] std::string storePath() const {
        return m_folder.empty() ? std::string() : m_folder + "/settings.store";
    }

private:
    std::string m_folder;
};

/// The trace, the snapshots and the level account of one run, fed frame by frame.
class RunOutputs {
public:
    RunOutputs(const Options& options, Report& report) : m_options(options), m_report(report) {
        if (options.level != 0) m_watch.emplace(options.level);
        if (!options.tracePath.empty()) {
            std::string error;
            if (!m_trace.open(options.tracePath, error)) fail(error);
        }
        engine::Director::getInstance().setRenderer(&m_snapshots);
    }

    /// Before frame `frame` is stepped.
    void beforeFrame(std::uint64_t frame) {
        if (!snapshotDue(frame)) return;
        engine::Director& director = engine::Director::getInstance();
        const engine::View* view = director.getView();
        m_snapshots.setLabelRoot(director.getRunningScene());
        m_snapshots.captureNextFrame(m_options.windowSize, view != nullptr ? view->getScale() : 1.0f);
    }

    /// After frame `frame` was stepped.
    void afterFrame(std::uint64_t frame) {
        m_menuWatch.afterFrame(frame);
        // A level the menu started (a first start's comic leads to level 1) is watched from its
        // first live frame, as one started by --level is.
        if (!m_watch && sampleLevel(frame))
            m_watch.emplace(engine::SettingsStore::shared().getInt("selectedLevel"));
        if (m_watch) m_watch->afterFrame(frame);
        if (m_trace.isOpen()) {
            if (const std::optional<HeroSample> sample = sampleLevel(frame)) m_trace.write(*sample);
        }
        if (snapshotDue(frame)) writeSnapshots(frame);
    }

    /// At the end of the run, before the game shuts down.
    void finish() {
        engine::Director::getInstance().setRenderer(nullptr);
        std::string error;
        if (!m_trace.close(error)) fail(error);
        for (const SnapshotRequest& request : m_options.snapshots) {
            if (request.frame <= static_cast<int>(m_report.frames) || !m_report.failure.empty() ||
                m_report.killedBefore != 0)
                continue;
            // A frame the loop never reached was warned about before the run.
            if (request.frame <= m_options.frames)
                fail("frame " + std::to_string(request.frame) + " was never drawn; no snapshot " +
                     request.path);
        }
        m_report.menu = m_menuWatch.account();
        if (m_watch) {
            m_watch->finish();
            m_report.level = m_watch->account();
        }
    }

private:
    [[nodiscard]] bool snapshotDue(std::uint64_t frame) const {
        for (const SnapshotRequest& request : m_options.snapshots)
            if (static_cast<std::uint64_t>(request.frame) == frame) return true;
        return false;
    }

    void writeSnapshots(std::uint64_t frame) {
        m_snapshots.setLabelRoot(nullptr);
        for (const SnapshotRequest& request : m_options.snapshots) {
            if (static_cast<std::uint64_t>(request.frame) != frame) continue;
            if (!m_snapshots.hasPicture()) {
                fail("frame " + std::to_string(frame) + " drew nothing (the loop was stopped); no snapshot " +
                     request.path);
                continue;
            }
            std::string error;
            if (writePng(request.path, m_snapshots.picture(), error))
                m_report.snapshotsWritten.push_back(request.path);
            else
                fail(error);
        }
    }

    void fail(const std::string& why) {
        if (m_report.failure.empty()) m_report.failure = why;
    }

    const Options& m_options;
    Report& m_report;
    std::optional<LevelWatch> m_watch;
    MenuWatch m_menuWatch;
    TraceWriter m_trace;
    SnapshotRenderer m_snapshots;
};

}  // namespace

void feedInputs(const std::vector<InputEvent>& inputs, std::uint64_t frame) {
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    int holdId = kFirstHoldTouchId;
    for (const InputEvent& event : inputs) {
        const auto from = static_cast<std::uint64_t>(event.frame);
        switch (event.kind) {
            case InputEvent::Kind::Back:
                if (from == frame) input.keyReleased(engine::KeyCode::Back);
                break;
            case InputEvent::Kind::Tap:
                if (from == frame) {
                    input.touchDown(kTapTouchId, event.at);
                    input.touchUp(kTapTouchId, event.at);
                }
                break;
            case InputEvent::Kind::Hold: {
                // Each hold is a finger of its own, so holds may overlap.
                const int id = holdId++;
                const auto until = static_cast<std::uint64_t>(event.until);
                if (from == frame) input.touchDown(id, event.at);
                // A resting finger still reports a move every frame, as a phone's screen does.
                if (frame > from && frame <= until) input.touchMove(id, event.at);
                if (until + 1 == frame) input.touchUp(id, event.at);
                break;
            }
        }
    }
}

Report run(const Options& options) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.reset();
    const ScratchWritableFolder scratch(options.settingsPath.empty());
    files.addResourceRoot(contentFolder(options));
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    Report report;
    report.windowSize = options.windowSize;
    director.setSceneListener([&](engine::Scene* scene) {
        if (scene != nullptr) report.scenes.push_back({director.getTotalFrames(), sceneName(scene)});
    });
    director.setView(engine::View::create(kWindowTitle, options.windowSize));
    RunOutputs outputs(options, report);
    report.launched =
        boot(options, options.settingsPath.empty() ? scratch.storePath() : options.settingsPath);
    std::optional<MapLevelRoute> route;
    if (options.level != 0 && report.failure.empty()) {
        report.failure = levelRefusal(options.level, contentFolder(options));
        if (report.failure.empty()) route.emplace(options.level);
    }
    if ((options.map || route) && report.failure.empty()) startMap();

    HostSide host(options, report);
    int stoppedWaits = 0;
    std::uint64_t frame = 0;
    while (report.failure.empty() && frame < static_cast<std::uint64_t>(options.frames) &&
           !director.isEnded()) {
        ++frame;
        if (!host.beforeFrame(frame)) break;
        // In the background the host draws nothing: a step runs only what was posted.
        if (!director.isAnimating() && !host.inBackground() && !host.busyAfter(frame)) {
            if (stoppedWaits++ >= kMaxStoppedWaits) {
                report.loopStayedStopped = true;
                break;
            }
            director.waitForWork(kStoppedWait);
        }
        const std::uint64_t next = director.getTotalFrames() + 1;
        outputs.beforeFrame(next);
        feedInputs(options.inputs, frame);
        const auto began = std::chrono::steady_clock::now();
        director.step(static_cast<float>(director.getAnimationInterval()));
        if (options.onStepTimed) options.onStepTimed(next, std::chrono::steady_clock::now() - began);
        if (director.getTotalFrames() >= next) outputs.afterFrame(director.getTotalFrames());
        if (route && report.failure.empty()) report.failure = route->afterFrame(director.getTotalFrames());
    }

    report.frames = director.getTotalFrames();
    report.gameSeconds = director.getTotalGameTime();
    report.visibleSize = director.getVisibleSize();
    report.directorEnded = director.isEnded();
    if (options.map) report.map = mapAccount();
    if (route) report.mapStart = route->account();
    outputs.finish();
    if (report.killedBefore == 0) report.levelLeftFor = sceneLeftForUnstartedLevel(report);
    shutDown();
    report.hostRequests = hostRequestLines();
    engine::Director::reset();
    engine::resetNativeHost();
    files.reset();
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
    for (const std::string& line : report.hostEvents) std::fprintf(out, "host: %s\n", line.c_str());
    if (report.killedBefore != 0)
        std::fprintf(out,
                     "the process was killed before frame %llu: no teardown ran, the store file keeps what "
                     "was flushed\n",
                     static_cast<unsigned long long>(report.killedBefore));
    if (!report.launched) std::fprintf(out, "the game did not launch\n");
    if (report.menu) printMenu(*report.menu, out);
    if (!report.mapStart.empty()) std::fprintf(out, "%s\n", report.mapStart.c_str());
    if (report.level) printLevel(*report.level, out);
    if (report.map) printMap(*report.map, out);
    if (!report.levelLeftFor.empty())
        std::fprintf(out, "the game left the level for %s before it started\n", report.levelLeftFor.c_str());
    for (const std::string& path : report.snapshotsWritten)
        std::fprintf(out, "snapshot written: %s\n", path.c_str());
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
        return kExitRefused;
    }
    if (options->help) {
        std::fputs(helpText().c_str(), out);
        return 0;
    }
    if (const std::optional<std::string> refused = checkPaths(*options)) {
        std::fprintf(err, "runner: %s\n", refused->c_str());
        return kExitRefused;
    }
    for (const std::string& warning : inputWarnings(*options))
        std::fprintf(err, "runner: warning: %s\n", warning.c_str());
    const Report report = run(*options);
    if (!report.failure.empty() && report.frames == 0) {
        // Refused before a frame ran: nothing to account for.
        std::fprintf(err, "runner: %s\n", report.failure.c_str());
        return kExitRefused;
    }
    printReport(report, out);
    if (!report.failure.empty()) {
        std::fprintf(err, "runner: %s\n", report.failure.c_str());
        return kExitNotWritten;
    }
    if (!report.levelLeftFor.empty()) {
        std::fprintf(err, "runner: level %d never started: the game left it for %s\n", options->level,
                     report.levelLeftFor.c_str());
        return kExitLevelNotStarted;
    }
    return 0;
}

}  // namespace runner
