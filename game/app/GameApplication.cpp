#include "app/GameApplication.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Localization.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/View.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "app/hostRequests.h"
#include "app/rewardRouting.h"
#include "app/screenRouting.h"
#include "app/storeDelivery.h"

namespace {

constexpr const char* kTag = "app";
constexpr const char* kViewTitle = "Pimvale v4";
constexpr double kFrameSeconds = 0.016666668;

/// Below this aspect ratio the screen counts as 4:3-like and the design width follows it.
constexpr double kWideScreenRatio = 1.3;
constexpr float kSquareDesignHeight = 384.0f;
constexpr double kSquareScaleBase = 768.0;
constexpr double kPhoneScaleBase = 640.0;
using designSize::kTabletDesignHeight;
using designSize::kTabletDesignWidth;
constexpr double kTabletScaleBase = 768.0;
constexpr int kPhone = 1;

constexpr const char* kFallbackLocalisation = "en.json";
constexpr std::size_t kShortestLanguageCode = 2;
constexpr std::size_t kLongestLanguageCode = 3;

constexpr engine::ContextAttributes kContextAttributes{8, 8, 8, 8, 24, 8, 0};

// Every device and language looks in the same folders, in this order.
constexpr std::string_view kSearchPaths[] = {
    "Icons",
    "Images HD",
    "Images HD/CCSUpdate",
    "CCSUpdate",
    "Images HD/CCSUpdate/QX3Things",
    "CCSUpdate/QX3Things",
    "Images HD/CCSUpdate/Map",
    "CCSUpdate/Map",
    "Images HD/CharUpdate",
    "CharUpdate",
    "Images HD/CharUpdate/Characters",
    "CharUpdate/Characters",
    "Images HD/CharUpdate/Intro GUI",
    "CharUpdate/Intro GUI",
    "Images HD/Comic",
    "Comic",
    "Images HD/CSSUpdateThree",
    "CSSUpdateThree",
    "Images HD/DailyLevels",
    "DailyLevels",
    "Images HD/DailyLevels/TMX",
    "DailyLevels/TMX",
    "Images HD/Fonts",
    "Fonts",
    "Images HD/Game",
    "Game",
    "Images HD/Game/Endgegner",
    "Game/Endgegner",
    "Images HD/Game/Feinde_Items",
    "Game/Feinde_Items",
    "Images HD/Game/Major",
    "Game/Major",
    "Images HD/Game/Terrain",
    "Game/Terrain",
    "Images HD/GDC Update",
    "GDC Update",
    "Images HD/levels",
    "levels",
    "Images HD/MainMenu",
    "MainMenu",
    "Images HD/Tasso Update",
    "Tasso Update",
    "Images HD/Promotion",
    "Promotion",
    "Images HD/Rate",
    "Rate",
    "Images HD/Subscripton",
    "Subscripton",
    "Sounds",
    "Images HD/Android",
    "Android",
    "Sounds/Music_Android",
    "Sounds/Effect_Android",
    "Icons/languages",
};

// Read by work posted from the host's threads, and cleared at process end on whichever thread
// ends it.
std::atomic<GameApplication*> g_published{nullptr};

/// The start-up entry's application object. Its end is the process's shut-down: posted work
/// stops first (it reads the published pointer), then the pointer is cleared and the object goes.
/// Only the engine thread takes the object down: from another thread (the host's exit thread,
/// while the engine thread may be inside a host call that never returns) the shut-down waits
/// for nothing and the object stays, so nothing the engine thread touches goes under it.
class ApplicationOwner {
public:
    ApplicationOwner() = default;
    ApplicationOwner(const ApplicationOwner&) = delete;
    ApplicationOwner& operator=(const ApplicationOwner&) = delete;
    ~ApplicationOwner() {
        shutDown();
        // The process ends here: what the engine thread may still use is left to it, held
        // where it stays reachable until the end (volatile: the store is never dropped).
        [[maybe_unused]] static GameApplication* volatile leftAtExit = nullptr;
        if (m_app) leftAtExit = m_app.release();
    }

    [[nodiscard]] bool owns() const { return m_app != nullptr; }

    void start() {
        engine::Director::getInstance().getScheduler().restartPosted();
        m_app = std::make_unique<GameApplication>();
    }

    void shutDown() {
        engine::Director& director = engine::Director::getInstance();
        if (!director.isEngineThread()) {
            director.getScheduler().stopPosted();
            g_published.store(nullptr);
            (void)engine::SettingsStore::shared().sync();
            return;
        }
        // Waits for an item running on the engine thread, so nothing reads the object as it goes.
        director.getScheduler().shutDownPosted();
        g_published.store(nullptr);
        m_app.reset();
    }

private:
    std::unique_ptr<GameApplication> m_app;
};

/// Made after the engine services the application's destructor uses, so that at process end it
/// goes before them.
ApplicationOwner& ownedApplication() {
    (void)engine::Director::getInstance();
    (void)engine::AudioEngine::shared();
    static ApplicationOwner owner;
    return owner;
}

/// Design size and content scale for a window shape and device kind.
struct ScreenSetup {
    float designWidth = 0.0f;
    float designHeight = 0.0f;
    double contentScale = 1.0;
};

ScreenSetup screenSetupFor(float aspectRatio, const engine::Size& frame) {
    ScreenSetup setup;
    double scaleBase = kSquareScaleBase;
    if (static_cast<double>(aspectRatio) < kWideScreenRatio) {
        setup.designWidth = aspectRatio * kSquareDesignHeight;
        setup.designHeight = kSquareDesignHeight;
    } else if (objcppwrapper::ObjCppInterface::infoTabletOrPhone() == kPhone) {
        setup.designWidth = designSize::kDesignWidth;
        setup.designHeight = designSize::kDesignHeight;
        scaleBase = kPhoneScaleBase;
    } else {
        setup.designWidth = kTabletDesignWidth;
        setup.designHeight = kTabletDesignHeight;
        scaleBase = kTabletScaleBase;
    }
    const double byHeight = scaleBase / setup.designHeight;
    const double byWidth =
        static_cast<double>(frame.width) / static_cast<double>(frame.height) * scaleBase / setup.designWidth;
    setup.contentScale = byHeight < byWidth ? byHeight : byWidth;
    return setup;
}

/// Only a plain language code may become part of a file name.
bool isLanguageCode(const std::string& code) {
    if (code.size() < kShortestLanguageCode || code.size() > kLongestLanguageCode) return false;
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::string localisationFileFor(const std::string& languageCode) {
    if (!isLanguageCode(languageCode)) {
        engine::logWarn(kTag, "language code \"%s\" is not a language, using %s", languageCode.c_str(),
                        kFallbackLocalisation);
        return kFallbackLocalisation;
    }
    const std::string file = languageCode + ".json";
    if (file == kFallbackLocalisation) return file;
    if (!objcppwrapper::ObjCppInterface::existFile(file)) {
        engine::logWarn(kTag, "no texts for language \"%s\", using %s", languageCode.c_str(),
                        kFallbackLocalisation);
        return kFallbackLocalisation;
    }
    return file;
}

}  // namespace

GameApplication* GameApplication::sharedInstance() { return g_published.load(); }

GameApplication::~GameApplication() {
    screenRouting::stopScreens();
    engine::AudioEngine::shared().end();
    GameApplication* self = this;
    g_published.compare_exchange_strong(self, nullptr);
}

void GameApplication::initContextAttributes() {
    engine::Director::getInstance().setContextAttributes(kContextAttributes);
}

bool GameApplication::applicationDidFinishLaunching() {
    createView();
    measureAspectRatio();
    engine::Director& director = engine::Director::getInstance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameSeconds);
    chooseDesignResolution();
    director.setProjection(engine::Director::Projection::TwoD);
    setResourceSearchPaths();
    loadLocalisation();
    setUserDefaults();
    publish();
    // A purchase the store delivered just before the app was killed counts now.
    (void)storeDelivery::creditKept();
    videoReward::watchOwed();
    runFirstScene();
    greetHost();
    engine::SettingsStore::shared().setBool("boostPopupReward", false);
    return true;
}

void GameApplication::createView() {
    engine::Director& director = engine::Director::getInstance();
    if (!director.hasView()) director.setView(engine::View::createWithTitle(kViewTitle));
}

void GameApplication::measureAspectRatio() {
    const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
    aspectRatio = window.width > window.height ? window.width / window.height : window.height / window.width;
}

void GameApplication::chooseDesignResolution() {
    engine::Director& director = engine::Director::getInstance();
    engine::View* view = director.getView();
    const ScreenSetup setup = screenSetupFor(aspectRatio, view->getFrameSize());
    view->setDesignResolutionSize(setup.designWidth, setup.designHeight,
                                  engine::ResolutionPolicy::FixedHeight);
    director.setContentScaleFactor(static_cast<float>(setup.contentScale));
}

void GameApplication::setResourceSearchPaths() {
    graphicsLevel = 1;
    engine::FileUtils::shared().setSearchPaths(
        std::vector<std::string>(std::begin(kSearchPaths), std::end(kSearchPaths)));
}

void GameApplication::loadLocalisation() {
    const std::string file = localisationFileFor(engine::Application::getCurrentLanguageCode());
    engine::Localization manager;
    (void)manager.load(file);  // a missing or broken file leaves the texts empty, logged by the loader
    engine::Localization::setCurrent(std::move(manager));
    localisationManager = &engine::Localization::current();
}

void GameApplication::publish() {
    g_published.store(this);
    notificationsPending = 1;
}

void GameApplication::runFirstScene() {
    engine::Scene* menu = screenRouting::firstScene();
    if (menu == nullptr) {
        engine::logError(kTag, "the main menu could not be made; nothing runs");
        return;
    }
    engine::Director::getInstance().runWithScene(menu);
}

void GameApplication::greetHost() {
    using objcppwrapper::ObjCppInterface;
    ObjCppInterface::enableFirebase();
    ObjCppInterface::setGDPRSettings();
    ObjCppInterface::setIconBadgeNumber(0);
    ObjCppInterface::cancelLocalNotification();
    ObjCppInterface::legeIAPan();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::getInstance();
    m_inBackground = false;
    if (std::exchange(m_resumeOnReturn, false)) director.resume();
    director.startAnimation();
    director.setAnimationInterval(kFrameSeconds);
    engine::AudioEngine::shared().resumeAll();
}

void GameApplication::applicationScreenSizeChanged(int width, int height) {
    (void)width;
    (void)height;
}

void GameApplication::resumeFromHost() {
    if (m_inBackground) {
        m_resumeOnReturn = true;
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.resume();
    director.startAnimation();
}

void GameApplication::updateBannerPosition() { screenRouting::placeLevelBanner(); }

extern "C" void appStartUp(JNIEnv* env) {
    (void)env;
    engine::log(engine::LogLevel::Debug, "main", "native library started, creating the application");
    // Progress lives in the store's file; a store left in memory would lose it at every exit.
    if (engine::SettingsStore::shared().path().empty())
        engine::SettingsStore::open(engine::FileUtils::shared().writableFolder() + kSettingsFileName);
    ApplicationOwner& owner = ownedApplication();
    // Work the host posted before start-up waits for the first frame; only a previous
    // application's work goes with it.
    if (owner.owns()) owner.shutDown();
    hostRequests::forget();
    owner.start();
}

extern "C" void appShutDown() { ownedApplication().shutDown(); }
