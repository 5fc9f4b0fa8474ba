/*
 * Drives the game's start, its scene set-up and its end against a scripted host, checking what the
 * director, the search paths, the texts, the settings and the audio hold afterwards. Most tests
 * call launch() and then read global state through GameApplication::sharedInstance(), the director
 * or the host call log; two go through appStartUp() directly, because creating the object and
 * publishing it are separate steps. Whatever a launch reads, such as the window, the screen
 * inches, the language and the host's answers, has to be in place before it. The last tests cover
 * posted work around a shutdown, and an exit that arrives on another thread while frames and host
 * calls are still running.
 */
#include "app/GameApplication.h"

#include <engine/Application.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Host.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/AppTest.h"
#include "app/ObjCppInterface.h"
#include "app/callIns.h"
#include "menu/MenuScene.h"
#include "support/TestSupport.h"

namespace {

using objcppwrapper::ObjCppInterface;

class Launch : public app_testing::AppTest {
protected:
    // The inches are a global that the launch reads to tell a tablet from a phone, so a value left
    // by another test would change the design size. Launching is left to each test, which may need
    // a window or a host first.
    void SetUp() override { objcppwrapper::deviceInches = 0; }

    /// A view of `frame` pixels, as the platform glue makes it before the launch.
    static void useWindow(const engine::Size& frame) {
        engine::Director::getInstance().setView(engine::View::create("window", frame));
    }

    /// A resource folder for this test with these files in it.
    void addContent(const std::vector<std::pair<std::string, std::string>>& files) const {
        // Paths in `files` are relative to the content folder, so "Icons/languages/en.json" is
        // found through the search path "Icons/languages" once the root is added.
        for (const auto& [name, text] : files) (void)state().dir().write("content/" + name, text);
        engine::FileUtils::shared().addResourceRoot(state().dir().file("content"));
    }
};

// The phone size is 480x320 and the tablet size 512x384, except that a 5:4 screen gets 480x384
// whatever its inches. At 16:9, 6 inches still counts as a phone and 8 as a tablet; 0 inches
// counts as a phone too. The ratio is the longer side over the shorter, so 1080x1920 gives 1920 /
// 1080 = 1.7777778 just like the landscape row, while its scale drops to 0.75.
TEST_F(Launch, DesignSizeAndScaleFollowTheScreenAndTheDeviceKind) {
    const struct {
        const char* name;
        engine::Size window;
        int inches;
        engine::Size design;
        float scale;
        float ratio;
    } rows[] = {
        {"4:3 tablet", {2048, 1536}, 10, {512, 384}, 2.0f, 1.3333334f},
        {"4:3 phone", {2048, 1536}, 0, {480, 320}, 1.7777778f, 1.3333334f},
        {"5:4 phone", {1280, 1024}, 5, {480, 384}, 2.0f, 1.25f},
        {"5:4 tablet", {1280, 1024}, 9, {480, 384}, 2.0f, 1.25f},
        {"16:9 phone", {1920, 1080}, 6, {480, 320}, 2.0f, 1.7777778f},
        {"16:9 tablet", {1920, 1080}, 8, {512, 384}, 2.0f, 1.7777778f},
        {"16:9 phone held upright", {1080, 1920}, 0, {480, 320}, 0.75f, 1.7777778f},
        {"2:1 phone", {2160, 1080}, 7, {480, 320}, 2.0f, 2.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The view and the inches come before launch(), which derives the design size, the scale
        // and the ratio from them.
        useWindow(row.window);
        objcppwrapper::deviceInches = row.inches;
        ASSERT_TRUE(launch());
        engine::Director& director = engine::Director::getInstance();
        EXPECT_EQ(director.getView()->getDesignResolutionSize(), row.design);
        EXPECT_EQ(director.getView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
        EXPECT_FLOAT_EQ(director.getContentScaleFactor(), row.scale);
        ASSERT_NE(GameApplication::sharedInstance(), nullptr);
        EXPECT_FLOAT_EQ(GameApplication::sharedInstance()->aspectRatio, row.ratio);
        shutDown();
        // The director outlives the application, so it is reset as well; otherwise the next row
        // would start with this row's view and scale.
        engine::Director::reset();
    }
}

TEST_F(Launch, SetsUpTheDirectorAndRunsTheMainMenu) {
    registerQuietHost();
    answer("getTotalRAMSizeJNI", "()I", 4);
    // Stored as true beforehand, so that the check below can tell that the launch cleared it.
    settings().setBool("boostPopupReward", true);
    ASSERT_TRUE(launch());

    engine::Director& director = engine::Director::getInstance();
    ASSERT_TRUE(director.hasView());
    EXPECT_EQ(director.getView()->getTitle(), "Pimvale v4");
    // The expected interval is a rounded single-precision 1/60. EXPECT_DOUBLE_EQ allows only a few
    // units in the last place of a double, so 1.0 / 60 would not pass here.
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 0.016666668);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(director.getProjection(), engine::Director::Projection::TwoD);
    EXPECT_EQ(director.getContextAttributes(), (engine::ContextAttributes{8, 8, 8, 8, 24, 8, 0}));
    // The fallback is true, so this passes only if false is really stored; a missing key would
    // fail.
    EXPECT_FALSE(settings().getBool("boostPopupReward", true));

    const GameApplication* app = GameApplication::sharedInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->notificationsPending, 1);
    EXPECT_EQ(app->graphicsLevel, 4);  // the menu took the host's memory class
    EXPECT_EQ(app->soundOn, 0);

    // The menu object already exists when launch() returns, but the running scene is looked at
    // only after a frame has been stepped.
    stepFrames(1);
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "MenuScene");
    EXPECT_EQ(MenuScene::sharedInstance(), director.getRunningScene());
}

// No host method is registered here, so the menu gets no answer to take over and the level keeps
// the application's own default.
TEST_F(Launch, GraphicsLevelStaysOneWithoutTheHostsMemoryClass) {
    ASSERT_TRUE(launch());
    ASSERT_NE(GameApplication::sharedInstance(), nullptr);
    EXPECT_EQ(GameApplication::sharedInstance()->graphicsLevel, 1);
}

// The list is compared as a vector, so order counts as much as content, and it must come out
// identical for every language and on every new launch, without growing from one launch to the
// next.
TEST_F(Launch, SearchPathsAreTheSameFixedList) {
    const char* const folders[] = {
        "CCSUpdate",
        "CCSUpdate/QX3Things",
        "CCSUpdate/Map",
        "CharUpdate",
        "CharUpdate/Characters",
        "CharUpdate/Intro GUI",
        "Comic",
        "CSSUpdateThree",
        "DailyLevels",
        "DailyLevels/TMX",
        "Fonts",
        "Game",
        "Game/Endgegner",
        "Game/Feinde_Items",
        "Game/Major",
        "Game/Terrain",
        "GDC Update",
        "levels",
        "MainMenu",
        "Tasso Update",
        "Promotion",
        "Rate",
        "Subscripton",
    };
    std::vector<std::string> expected = {"Icons", "Images HD"};
    // Each folder goes in twice, first under "Images HD" and then plain, so "Images HD/Game"
    // stands directly before "Game".
    for (const char* folder : folders) {
        expected.push_back(std::string("Images HD/") + folder);
        expected.emplace_back(folder);
    }
    for (const char* last : {"Sounds", "Images HD/Android", "Android", "Sounds/Music_Android",
                             "Sounds/Effect_Android", "Icons/languages"})
        expected.emplace_back(last);
    // Guards the list built here: 2 leading entries, 23 folders twice and 6 closing ones make 2 +
    // 46 + 6 = 54.
    ASSERT_EQ(expected.size(), 54U);

    for (const char* language : {"en", "de", "fr"}) {
        SCOPED_TRACE(language);
        engine::Application::setCurrentLanguageCode(language);
        ASSERT_TRUE(launch());
        EXPECT_EQ(engine::FileUtils::shared().searchPaths(), expected);
        shutDown();
    }
    // The language code is static and outlives the application, so it is put back for the tests
    // that follow.
    engine::Application::setCurrentLanguageCode("en");
}

TEST_F(Launch, TextsComeFromTheSystemLanguageOrElseEnglish) {
    // The broken/de.json file exists on purpose: if a code were joined into a path unchecked,
    // "broken/de" would find it and show "from a path". In the same way "../languages/de" would
    // reach the German file.
    addContent({
        {"Icons/languages/en.json", R"({"localNotiHeart": "Hearts are full"})"},
        {"Icons/languages/de.json", R"({"localNotiHeart": "Herzen sind voll"})"},
        {"Icons/languages/deu.json", R"({"localNotiHeart": "Herzen deu"})"},
        {"Icons/languages/broken/de.json", R"({"localNotiHeart": "from a path"})"},
    });
    const struct {
        const char* code;
        const char* text;
    } rows[] = {
        {"de", "Herzen sind voll"},
        {"en", "Hearts are full"},
        {"deu", "Herzen deu"},
        {"es", "Hearts are full"},         // no file for it
        {"", "Hearts are full"},           // the platform gave none
        {"broken/de", "Hearts are full"},  // a path, not a language
        {"../languages/de", "Hearts are full"},
        {"d1", "Hearts are full"},
        {"german", "Hearts are full"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        engine::Application::setCurrentLanguageCode(row.code);
        ASSERT_TRUE(launch());
        EXPECT_EQ(ObjCppInterface::localizedString("localNotiHeart"), row.text);
        shutDown();
    }
    engine::Application::setCurrentLanguageCode("en");
}

// Neither es.json nor the English fallback exists here, so a lookup hands back the key itself, and
// the log names the file that could not be loaded.
TEST_F(Launch, MissingEnglishTextsLeaveKeysShowing) {
    testing_support::LogCapture log;
    engine::Application::setCurrentLanguageCode("es");
    ASSERT_TRUE(launch());
    EXPECT_EQ(ObjCppInterface::localizedString("localNotiHeart"), "localNotiHeart");
    EXPECT_TRUE(log.contains("en.json"));
    engine::Application::setCurrentLanguageCode("en");
}

// The two host handlers serve as probes: each notes whether sharedInstance() was already set at
// the moment the launch called it. The edition questions must come before publication and the
// menu's memory question after it.
TEST_F(Launch, TheApplicationIsPublishedOnlyAfterTheDefaults) {
    std::vector<bool> publishedWhenAsked;
    engine::registerHostMethod(app_testing::kActivity, "isPKGID", "(Ljava/lang/String;)Z",
                               [&](const engine::HostArgs&) {
                                   publishedWhenAsked.push_back(GameApplication::sharedInstance() != nullptr);
                                   return 0;
                               });
    bool publishedForTheMenu = false;
    engine::registerHostMethod(app_testing::kActivity, "getTotalRAMSizeJNI", "()I",
                               [&](const engine::HostArgs&) {
                                   publishedForTheMenu = GameApplication::sharedInstance() != nullptr;
                                   return 2;
                               });
    appStartUp(engine::nativeCallInEnv());
    // appStartUp() only creates the object; run() is what publishes it.
    EXPECT_EQ(GameApplication::sharedInstance(), nullptr);
    ASSERT_TRUE(engine::Application::getInstance()->run());
    // Without this check the loop below would pass even if the host had never been asked.
    ASSERT_FALSE(publishedWhenAsked.empty());
    for (bool published : publishedWhenAsked) EXPECT_FALSE(published);
    EXPECT_TRUE(publishedForTheMenu);
    EXPECT_EQ(GameApplication::sharedInstance(), engine::Application::getInstance());
}

// Only the first call and the last two are pinned, so further host calls may come in between. The
// final isPKGID carries the full package name, and its answer leads to "Lite" being stored as
// false; the fallback of true rules out a missing key.
TEST_F(Launch, HostIsAskedForTheEditionThenTheMenusMemoryThenTheStoreVariant) {
    registerQuietHost();
    setPackage("at.qorkin.HopsterPlus");
    ASSERT_TRUE(launch());
    const std::vector<std::string> methods = hostMethodsCalled();
    ASSERT_GE(methods.size(), 3U);
    EXPECT_EQ(methods.front(), "isPKGID");
    EXPECT_EQ(methods[methods.size() - 2], "getTotalRAMSizeJNI");
    const engine::HostCall last = hostLog().back();
    EXPECT_EQ(last.method, "isPKGID");
    EXPECT_EQ(last.args, (engine::HostArgs{std::string("at.qorkin.HopsterPlus")}));
    EXPECT_FALSE(settings().getBool("Lite", true));
}

TEST_F(Launch, StartingAgainReplacesTheApplicationAndTheEndStopsTheAudio) {
    ASSERT_TRUE(launch());
    MenuScene* menu = MenuScene::sharedInstance();
    ASSERT_NE(menu, nullptr);
    // The extra reference keeps the menu alive past the old application's end, so that its
    // scheduling can still be asked about below; the release at the end balances it.
    menu->retain();
    // Both kinds of scheduling are set up, the per-frame update and a named timer, because the
    // teardown has to stop each of them.
    menu->scheduleUpdate();
    menu->schedule([](float) {}, "tick", 1.0f);

    appStartUp(engine::nativeCallInEnv());  // the old object goes first
    EXPECT_EQ(GameApplication::sharedInstance(), nullptr);
    EXPECT_NE(engine::Application::getInstance(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().getScheduler().hasUpdate(menu));
    EXPECT_FALSE(menu->isScheduled("tick"));
    const auto& audio = engine::AudioEngine::shared().calls();
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.back().op, engine::AudioOp::End);
    menu->release();
}

TEST_F(Launch, BackgroundStopsTheLoopAndPausesAudioForegroundRestartsBoth) {
    ASSERT_TRUE(launch());
    engine::Application* app = engine::Application::getInstance();
    // The launch makes audio calls of its own; clearing them leaves just the ones made by the two
    // transitions, which are compared exactly and in order.
    engine::AudioEngine::shared().clearCalls();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
    EXPECT_DOUBLE_EQ(engine::Director::getInstance().getAnimationInterval(), 0.016666668);
    std::vector<engine::AudioOp> ops;
    for (const auto& call : engine::AudioEngine::shared().calls()) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<engine::AudioOp>{engine::AudioOp::PauseAll, engine::AudioOp::ResumeAll}));
}

}  // namespace

namespace {

// With the store closed, the launch itself has to open one, and the path shows which file it
// chose.
TEST_F(Launch, ProgressIsKeptInTheWritableFolderWhenNoStoreFileIsOpen) {
    registerQuietHost();
    engine::SettingsStore::close();  // as on a device: nothing has opened a store file yet
    ASSERT_TRUE(launch());
    const std::string expected = engine::FileUtils::shared().writableFolder() + "settings.store";
    EXPECT_EQ(settings().path(), expected);
    settings().setInt("currentLevel", 17);

    shutDown();
    // Closing drops the open store, so the 17 read after the second launch can only have come from
    // the file.
    engine::SettingsStore::close();  // the process ends
    ASSERT_TRUE(launch());
    EXPECT_EQ(settings().path(), expected);
    EXPECT_EQ(settings().getInt("currentLevel"), 17);
}

}  // namespace

namespace {

TEST_F(Launch, ShutDownStopsPostedWork) {
    ASSERT_TRUE(launch());
    // The same scheduler is used before the shutdown, after it and after the next launch; the
    // director is not reset in between, so the reference stays good.
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    int ran = 0;
    scheduler.post([&ran] { ++ran; });
    shutDown();
    EXPECT_EQ(GameApplication::sharedInstance(), nullptr);
    // Work posted while no application is running is dropped, not kept for later: after the
    // relaunch the count is 1, not 3.
    scheduler.post([&ran] { ++ran; });
    // A late call from the host must also do no harm when the application is already gone.
    Java_at_qor_pimvale3Plus_SuperAppActivity_nativeCloseWithoutError(engine::nativeCallInEnv(), nullptr);
    engine::Director::getInstance().step(1.0f / 60.0f);
    EXPECT_EQ(ran, 0);

    ASSERT_TRUE(launch());  // a new start takes posted work again
    scheduler.post([&ran] { ++ran; });
    engine::Director::getInstance().step(1.0f / 60.0f);
    EXPECT_EQ(ran, 1);
}

// The engine thread is held inside a host call while another thread shuts the application down and
// four more keep calling in. The exit must finish without waiting for the engine thread, and the
// application object must stay usable for the work that was under way.
TEST_F(Launch, AnExitFromTheHostsThreadWaitsForNothingWhileFramesAndCallInsRun) {
    registerQuietHost();
    // The engine thread's host call into a virtual machine that is exiting: it comes back only
    // when the test lets it.
    std::atomic<bool> inHost{false};
    std::atomic<bool> hostReturns{false};
    engine::registerHostMethod(objcppwrapper::AppActivityClassName, "getOnline", "()Z",
                               [&](const engine::HostArgs&) {
                                   // Tells the test that the engine thread is now stuck in the
                                   // host; the thread then spins until hostReturns is set.
                                   inHost = true;
                                   while (!hostReturns) std::this_thread::yield();
                                   return 1;
                               });
    std::atomic<bool> launched{false};
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    // A plain float is enough: the engine thread writes it and the test reads it only after
    // joining that thread.
    float ratio = 0.0f;
    std::thread engineThread([&] {
        EXPECT_TRUE(launch());
        engine::Director& director = engine::Director::getInstance();
        // This runs in the first step after `launched` is set, so that step, and with it the frame
        // counter, stands still until the host call returns. The pointer is fetched before the
        // call and used after it, which is the lifetime under test.
        director.getScheduler().post([&ratio] {
            GameApplication* app = GameApplication::sharedInstance();
            (void)ObjCppInterface::isOnline();
            ratio = app->aspectRatio;  // the object outlives an exit that came meanwhile
        });
        launched = true;
        while (!stop) {
            director.step(1.0f / 60.0f);
            ++frames;
        }
        appShutDown();  // the engine thread takes the object down itself
    });
    std::vector<std::thread> hosts;
    for (int i = 0; i < 4; ++i) {
        // The call-ins start only after the launch and go on through the exit, so they also arrive
        // when no application is published any more.
        hosts.emplace_back([&launched, &stop] {
            while (!launched) std::this_thread::yield();
            JNIEnv* env = engine::nativeCallInEnv();
            while (!stop) {
                Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetInches(env, nullptr, 7);
                Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRewardUser(env, nullptr);
                Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterRewardedClosed(env, nullptr);
                std::this_thread::yield();
            }
        });
    }
    while (!inHost) std::this_thread::yield();

    // The host's exit thread: the library's end must not wait for the engine thread.
    std::future<void> exit = std::async(std::launch::async, [] { appShutDown(); });
    // The wait is bounded, and a failure is only an EXPECT: returning early would destroy joinable
    // threads, which ends the process. The host is released below in either case, so a failing run
    // can finish too.
    const bool ended = exit.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the exit waited for a thread inside the host";
    // The pointer is withdrawn at once, although the engine thread still holds and uses the
    // object.
    EXPECT_EQ(GameApplication::sharedInstance(), nullptr);
    hostReturns = true;
    exit.get();
    // Frames go on over what the exit left alive.
    const int after = frames;
    while (frames < after + 30) std::this_thread::yield();
    // Has to be set before the joins, as both the host threads and the frame loop run until they
    // see it.
    stop = true;
    for (std::thread& host : hosts) host.join();
    engineThread.join();
    EXPECT_GT(ratio, 0.0f);
}

}  // namespace
