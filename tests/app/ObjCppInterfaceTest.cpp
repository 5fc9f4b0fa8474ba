/*
 * Exercises the operations of the host bridge and compares what each leaves behind: the recorded
 * host calls, the returned answer, and the state of the director and its scenes. A host method is
 * found when a test has registered it through registerQuietHost or answer, so registration comes
 * before any operation that should reach the host; with nothing registered the log stays empty and
 * fallback values come back. Tests that depend on screens build them through runScene and move
 * time by hand with stepFrames and stepSeconds. Settings, director, file search paths and call log
 * are shared state, which is why loops over rows reset, clear or rewrite what the previous row
 * touched.
 */
#include "app/ObjCppInterface.h"

#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/FileUtils.h>
#include <engine/Scene.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "popups/dailyRewardedGift.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"
#include "support/Fixtures.h"

namespace {

using objcppwrapper::ObjCppInterface;

// Adds two things to the common app fixture: a known starting value for the reported inches and a
// way to get a scene on screen without the launch sequence.
class Bridge : public app_testing::AppTest {
protected:
    // The inches live in a namespace variable, not in the settings, so a value taken over in one
    // test would still be there in the next. The device kind test counts on 0 at its start, where
    // it expects kind 1 before anything is reported.
    void SetUp() override { objcppwrapper::deviceInches = 0; }

    /// A scene running as the director's first scene, after one frame.
    template <class Make>
    static auto* runScene(Make make) {
        // The map's last loading stage stops where there is no view, as when the app goes down.
        if (!engine::Director::getInstance().hasView())
            engine::Director::getInstance().setView(engine::View::create("window", {480, 320}));
        // The scene is built by a callable, not passed in ready made, so that its construction
        // happens after the view above exists. The result keeps the type the callable returns;
        // MapScene::scene() and gameEngine::scene() need a cast at the call site to reach their
        // own members.
        auto* scene = make();
        engine::Director::getInstance().runWithScene(scene);
        stepFrames(1);
        return scene;
    }
};

// Table test of the mapping from operation to host method. The host's names and argument order are
// its own: reportScore(120, "board-id") must arrive as postLeaderboard with {"board-id", 120},
// matching the signature (Ljava/lang/String;I)V, and buyShopIAP("34c") must arrive with the full
// product id at.qor.pimvale3plus.inapp34c.
TEST_F(Bridge, EachOperationCallsItsHostMethodWithItsArguments) {
    const struct {
        // Serves the failure trace; the comparison itself uses the method, signature and arguments
        // below.
        const char* operation;
        std::function<void()> call;
        const char* method;
        const char* signature;
        // Arguments in the order of the host signature, which can differ from the order of the C++
        // operation.
        engine::HostArgs args;
    } rows[] = {
        {"disableAds", [] { ObjCppInterface::disableAds(); }, "hideAds", "()V", {}},
        {"loadInterstitial", [] { ObjCppInterface::loadInterstitial(); }, "loadNewInterstitial", "()V", {}},
        {"initAdMediation", [] { ObjCppInterface::initAdMediation(); }, "initializeAdMeditation", "()V", {}},
        {"rewardVideoReady", [] { (void)ObjCppInterface::rewardVideoReady(); }, "isVideoAdReady", "()Z", {}},
        {"loadNewRewardedVideo",
         [] { ObjCppInterface::loadNewRewardedVideo(); },
         "loadNewRewardedManually",
         "()V",
         {}},
        {"openFacebook", [] { ObjCppInterface::openFacebook(); }, "gotoFacebookPage", "()V", {}},
        {"reportScore",
         [] { ObjCppInterface::reportScore(120, "board-id"); },
         "postLeaderboard",
         "(Ljava/lang/String;I)V",
         {std::string("board-id"), 120}},
        {"submitAchievement",
         [] { ObjCppInterface::submitAchievement("ach-id", 50); },
         "postAchievement",
         "(Ljava/lang/String;I)V",
         {std::string("ach-id"), 50}},
        {"isAppID",
         [] { (void)ObjCppInterface::isAppID("at.qor.pimvale2"); },
         "isPKGID",
         "(Ljava/lang/String;)Z",
         {std::string("at.qor.pimvale2")}},
        {"isGameOnDevice",
         [] { (void)ObjCppInterface::isGameOnDevice("QX1"); },
         "isOnDevice",
         "(Ljava/lang/String;)Z",
         {std::string("QX1")}},
        {"openCrossApp",
         [] { ObjCppInterface::openCrossApp("at.qor.sibling"); },
         "openMarketURL",
         "(Ljava/lang/String;)V",
         {std::string("at.qor.sibling")}},
        {"openUrlLink",
         [] { ObjCppInterface::openUrlLink("https://example.org/p"); },
         "openURL",
         "(Ljava/lang/String;)V",
         {std::string("https://example.org/p")}},
        {"isOnline", [] { (void)ObjCppInterface::isOnline(); }, "getOnline", "()Z", {}},
        {"isOnlineInternetCheck",
         [] { ObjCppInterface::isOnlineInternetCheck(); },
         "isOnlineInternetCheck",
         "()Z",
         {}},
        {"getTotalRAMSize",
         [] { (void)ObjCppInterface::getTotalRAMSize(); },
         "getTotalRAMSizeJNI",
         "()I",
         {}},
        {"initFirebaseObjCpp", [] { ObjCppInterface::initFirebaseObjCpp(); }, "initFirebase", "()V", {}},
        {"showLocalNotification",
         [] { ObjCppInterface::showLocalNotification("Come back", 3600, 4); },
         "showLocalNotification",
         "(Ljava/lang/String;II)V",
         {std::string("Come back"), 3600, 4}},
        {"openAlertView", [] { ObjCppInterface::openAlertView(2); }, "openDialog", "(I)V", {2}},
        {"dismissAndroidDefault",
         [] { ObjCppInterface::dismissAndroidDefault(); },
         "dismissLoader",
         "()V",
         {}},
        {"exitApp", [] { ObjCppInterface::exitApp(); }, "exitApp", "()V", {}},
        {"buyShopIAP",
         [] { ObjCppInterface::buyShopIAP("34c"); },
         "purchaseInApp",
         "(Ljava/lang/String;)V",
         {std::string("at.qor.pimvale3plus.inapp34c")}},
    };
    // One registration serves the whole loop, because clearing the call log leaves the registered
    // methods in place.
    registerQuietHost();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        // Without this the log would still hold the calls of earlier rows and the comparison with
        // a single expected call would fail from the second row on.
        engine::clearHostCallLog();
        row.call();
        const engine::HostCall expected{app_testing::kActivity, row.method, row.signature, row.args};
        // Comparing the whole log with a one-element vector also fails on a second call or on
        // none, not just on wrong contents.
        EXPECT_EQ(hostLog(), std::vector<engine::HostCall>{expected});
    }
}

// The recorded answers are plain integers, so the boolean operations have to turn them into yes or
// no: 1 and 7 become true, 0 becomes false. The memory size is passed on unchanged, and 6 differs
// from the fallback of 1, so the number can't have come from the fallback.
TEST_F(Bridge, QuestionsPassTheHostsAnswer) {
    answer("isVideoAdReady", "()Z", 1);
    answer("getOnline", "()Z", 7);  // any nonzero answer is yes
    answer("isOnDevice", "(Ljava/lang/String;)Z", 1);
    answer("isPKGID", "(Ljava/lang/String;)Z", 0);
    answer("getTotalRAMSizeJNI", "()I", 6);
    EXPECT_TRUE(ObjCppInterface::rewardVideoReady());
    EXPECT_TRUE(ObjCppInterface::isOnline());
    EXPECT_TRUE(ObjCppInterface::isGameOnDevice("QX3"));
    EXPECT_FALSE(ObjCppInterface::isAppID("at.qor.pimvale2"));
    EXPECT_EQ(ObjCppInterface::getTotalRAMSize(), 6);
}

// No host method is registered at first, so each lookup fails. The yes/no questions must then
// answer false and the memory size 1, while operations without an answer must simply return.
TEST_F(Bridge, MissingHostMethodsGiveTheirFallbacks) {
    EXPECT_FALSE(ObjCppInterface::rewardVideoReady());
    EXPECT_FALSE(ObjCppInterface::isOnline());
    EXPECT_FALSE(ObjCppInterface::isGameOnDevice("QX3"));
    EXPECT_FALSE(ObjCppInterface::isAppID("at.qor.pimvale2"));
    EXPECT_EQ(ObjCppInterface::getTotalRAMSize(), 1);
    // A method of the wrong signature is as good as missing.
    answer("getTotalRAMSizeJNI", "()Z", 9);
    // Lookup goes by name and signature together. The registered 9 belongs to ()Z while the
    // operation asks for ()I, so the result is still the fallback 1.
    EXPECT_EQ(ObjCppInterface::getTotalRAMSize(), 1);
    ObjCppInterface::disableAds();
    ObjCppInterface::isOnlineInternetCheck();
    ObjCppInterface::showLocalNotification("text", 1, 2);
    ObjCppInterface::openRewardVideo();
    // A lookup that fails isn't recorded as a call, not even for the operations with arguments
    // above.
    EXPECT_TRUE(hostLog().empty());
    // Nothing waits for an answer that cannot come.
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    // openRewardVideo pauses the director and stops the animation when the host takes the call.
    // With no host method there would be nobody to resume the game, so the engine has to keep
    // running here.
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
}

// Registering the quiet host first gives the empty log its meaning: had one of these operations
// asked for a registered method, the call would have been recorded. Without registration the log
// would be empty either way.
TEST_F(Bridge, EmptyOperationsAnswerWithoutAskingTheHost) {
    registerQuietHost();
    ObjCppInterface::createAdView();
    ObjCppInterface::removeAds();
    ObjCppInterface::calculateRewardFromVideo();
    ObjCppInterface::soundBGResume();
    ObjCppInterface::soundBGPause();
    EXPECT_EQ(ObjCppInterface::makeScreenForVideo(), 0);
    ObjCppInterface::startVideo(true);
    ObjCppInterface::stopVideo();
    ObjCppInterface::showVideo();
    ObjCppInterface::openSavedGames();
    ObjCppInterface::saveToiCloud();
    ObjCppInterface::loadiCloud();
    ObjCppInterface::createSpinner();
    ObjCppInterface::starteSpinner();
    ObjCppInterface::stoppeSpinner();
    ObjCppInterface::enableFirebase();
    ObjCppInterface::setGDPRSettings();
    ObjCppInterface::sendeFireBaseEvent("level_won", "level", "12");
    ObjCppInterface::sendeFireBaseUser("Paid-User", "MoneyUser");
    ObjCppInterface::setzeInterAufZero();
    ObjCppInterface::hideStatusBar();
    ObjCppInterface::specialReview();
    ObjCppInterface::askForPermission();
    ObjCppInterface::cancelLocalNotification();
    ObjCppInterface::setIconBadgeNumber(3);
    ObjCppInterface::callBackAlertView(1);
    EXPECT_TRUE(hostLog().empty());
    // The text is ignored: an empty string, a number and a word all give the same constant.
    for (const char* text : {"", "12.5", "anything"})
        EXPECT_EQ(ObjCppInterface::makeNumberFormatter(text), "7.0");
}

// A name resolves relative to the resource root and, once added, to each search path below it.
// Jump.mp3 lies in content/Sounds, so the bare name is unknown until Sounds becomes a search path,
// while Sounds/Jump.mp3 is found both before and after.
TEST_F(Bridge, FilesAreFoundThroughTheSearchPaths) {
    (void)state().dir().write("content/Sounds/Jump.mp3", "ID3");
    (void)state().dir().write("content/Readme.txt", "text");
    auto& files = engine::FileUtils::shared();
    files.addResourceRoot(state().dir().file("content"));
    const struct {
        const char* name;
        bool beforeSounds;
        bool afterSounds;
    } rows[] = {
        {"Readme.txt", true, true},    {"Jump.mp3", false, true}, {"Sounds/Jump.mp3", true, true},
        {"Missing.mp3", false, false}, {"", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ObjCppInterface::existFile(row.name), row.beforeSounds);
    }
    files.addSearchPath("Sounds");
    // The second pass repeats every name to show that adding a path takes nothing away: Readme.txt
    // in the root must still be found, and a missing file or an empty name must still be refused.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("with Sounds: ") + row.name);
        EXPECT_EQ(ObjCppInterface::existFile(row.name), row.afterSounds);
    }
    EXPECT_TRUE(hostLog().empty());
}

// The kind is 1 up to 7 inches and 2 from 8 on, so the rows 7 and 8 pin the boundary. A value of
// 0, which is also the state before any report, counts as kind 1.
TEST_F(Bridge, DeviceKindFollowsTheReportedInches) {
    EXPECT_EQ(ObjCppInterface::infoTabletOrPhone(), 1);  // nothing reported yet
    const struct {
        int inches;
        int kind;
    } rows[] = {{0, 1}, {5, 1}, {7, 1}, {8, 2}, {13, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.inches);
        // The size travels in two steps: it is written to the settings, then
        // setAndroidGlobalInches takes it over for infoTabletOrPhone to judge.
        settings().setInt("Inches", row.inches);
        ObjCppInterface::setAndroidGlobalInches();
        EXPECT_EQ(ObjCppInterface::infoTabletOrPhone(), row.kind);
    }
}

// The rows fit one rule. There must be an occasion: the level won, the game over, or play stopped
// with neither the intro running nor a gift reward waiting. On top of that no rewarded gift or
// restart menu may be open, the ad setting must not be 0 and the level must not be 1. Each
// refusing row differs from an allowed one in a single field, so a failure points at one
// condition.
TEST_F(Bridge, BannerShowsOnlyWhereTheRuleAllowsIt) {
    const struct {
        const char* name;
        bool won;
        bool gameOver;
        bool playRunning;
        bool intro;
        // The settings flag giftPopupReward. It blocks the banner of a pause but not that of a
        // game over, as the second row shows.
        bool giftReward;
        // A live popup in the scene, in contrast to the flag above; it blocks the banner even on
        // the won screen.
        bool giftPopup;
        bool restartMenu;
        int optimizedAds;
        int level;
        bool shows;
    } rows[] = {
        {"won screen", true, false, true, true, false, false, false, 1, 2, true},
        {"game over", false, true, true, true, true, false, false, 1, 5, true},
        {"pause after the intro", false, false, false, false, false, false, false, 1, 2, true},
        {"playing", false, false, true, false, false, false, false, 1, 2, false},
        {"paused in the intro", false, false, false, true, false, false, false, 1, 2, false},
        {"paused with a gift reward", false, false, false, false, true, false, false, 1, 2, false},
        {"rewarded gift open", true, false, true, true, false, true, false, 1, 2, false},
        {"restart menu open", true, false, true, true, false, false, true, 1, 2, false},
        {"ads optimised away", true, false, true, true, false, false, false, 0, 2, false},
        {"first level", true, false, true, true, false, false, false, 1, 1, false},
    };
    registerQuietHost();
    ObjCppInterface::enableAdsWait();
    EXPECT_TRUE(hostLog().empty()) << "no level interface, no banner";

    engine::Scene* scene = runScene([] { return engine::Scene::create(); });
    gameGUI* gui = gameGUI::createGameGUI();
    ASSERT_NE(gui, nullptr);
    scene->addChild(gui);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same interface object serves all rows, so each row writes every field and setting of
        // the rule; otherwise a value from the row before would leak into this one.
        gui->levelWonFlag = row.won;
        gui->gameOverShown = row.gameOver;
        gui->playRunning = row.playRunning;
        gui->introRunning = row.intro;
        gui->restartMenuShown = row.restartMenu;
        settings().setBool("giftPopupReward", row.giftReward);
        settings().setInt("IAPoptimizedAds", row.optimizedAds);
        settings().setInt("1tempLevel", row.level);
        dailyRewardedGift* gift = row.giftPopup ? dailyRewardedGift::newDailyRewardedGift() : nullptr;
        if (gift != nullptr) scene->addChild(gift);
        // Cleared after the popup has been built and added, so that the count below covers
        // enableAdsWait alone.
        engine::clearHostCallLog();
        // This entry decides and asks at once, with no frame stepped in between; the delayed route
        // through enableAds and enableAdsBreak has its own test.
        ObjCppInterface::enableAdsWait();
        EXPECT_EQ(callsOf("showAds").size(), row.shows ? 1U : 0U);
        // The popup has to be gone before the next row, where its presence would suppress the
        // banner. The frame after it lets the scene settle.
        if (gift != nullptr) gift->removeFromParent();
        stepFrames(1);
    }
}

// The delayed banner needs a running level, the interface and a setup in which the rule allows it:
// ad setting 1, level 3 and the level won. With those fixed, the inGame and IAPBuyed settings
// decide whether anything is asked.
TEST_F(Bridge, BannerOfALevelIsAskedForAfterTheDelay) {
    registerQuietHost();
    settings().setInt("IAPoptimizedAds", 1);
    settings().setInt("1tempLevel", 3);
    engine::Director::getInstance().setView(engine::View::create("level", {480, 320}));  // stage D needs one
    // Stage D plays only a map it can read; without one it sends the player back to the world map.
    engine::FileUtils::shared().addResourceRoot(state().dir().path());
    (void)state().dir().write("Level1.tmx",
                              testing_support::buildTmx({{{"Items", {"...."}, {}}, {"Info", {"...."}, {}}}}));
    auto* level = static_cast<gameEngine*>(runScene([] { return gameEngine::scene(); }));
    level->stopAllActions();  // the loading chain: its stage D runs by hand here
    level->loadWithProgressBarD();
    // The level stands still: without a map its hero would fall out and die, which stops the
    // scene's actions, the banner's delay among them.
    level->unscheduleUpdate();
    gameGUI* gui = gameGUI::createGameGUI();
    level->addChild(gui);
    // The won flag supplies the occasion for a banner, so a missing call below can't be blamed on
    // the interface state.
    gui->levelWonFlag = true;

    settings().setBool("inGame", false);  // stage D wrote it
    ObjCppInterface::enableAds();         // outside a level: nothing
    // Two seconds are well beyond the point at which the banner requested further down has gone
    // out, so silence here means refused and not merely late.
    stepSeconds(2.0f);
    EXPECT_TRUE(callsOf("showAds").empty());

    settings().setBool("inGame", true);
    ObjCppInterface::enableAdsBreak();
    // The two steps bracket the delay: nothing after 1.1 s, one call after 1.1 + 0.2 = 1.3 s.
    // Changing the delay to a value outside that window breaks this pair of checks.
    stepSeconds(1.1f);
    EXPECT_TRUE(callsOf("showAds").empty());
    stepSeconds(0.2f);
    EXPECT_EQ(callsOf("showAds").size(), 1U);

    settings().setBool("IAPBuyed", true);  // bought: no banner at all
    ObjCppInterface::enableAds();
    stepSeconds(2.0f);
    // The log isn't cleared in between, so the count of 1 is the earlier banner and shows that no
    // second one was added.
    EXPECT_EQ(callsOf("showAds").size(), 1U);
}

// Three different refusals must end the same way: no host call, no pause, and a change from map to
// level that starts one frame later, not inside the call itself.
TEST_F(Bridge, InterstitialRefusedBySettingsStartsTheLevelAtTheNextFrame) {
    registerQuietHost();
    const struct {
        const char* name;
        bool bought;
        int optimizedAds;
        bool hostShows;
    } rows[] = {
        {"ads optimised away", false, 0, true},
        {"bought", true, 1, true},
        {"host cannot show one", false, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before ended in a level scene with its own host setup, so the director and the
        // host both start afresh. The settings are not reset, hence the two writes below for each
        // row.
        engine::Director::reset();
        engine::resetNativeHost();
        registerQuietHost();
        // Resetting drops the methods just registered, so in the last row the settings permit the
        // ad and the missing host method alone is the reason for refusal.
        if (!row.hostShows) engine::resetNativeHost();
        settings().setBool("IAPBuyed", row.bought);
        settings().setInt("IAPoptimizedAds", row.optimizedAds);
        MapScene* map = static_cast<MapScene*>(runScene([] { return MapScene::scene(); }));
        map->loadWithProgressBarD();
        // An empty timer is enough, since the test later asks just whether the key is still
        // scheduled.
        map->schedule([](float) {}, "hearts", 1.0f);
        // The map's member holds the listener and the dispatcher is given the plain pointer, so
        // the test can still ask the listener for its state after the map has begun to leave.
        map->touchListener.reset(engine::EventListenerTouchAllAtOnce::create());
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            map->touchListener.get(), map);

        // The checks right after this call run before any frame: the map must still be the running
        // scene and the engine must not be held, because no closing answer will come to release
        // it.
        ObjCppInterface::startInterstitial();
        EXPECT_FALSE(engine::Director::getInstance().isPaused());
        EXPECT_TRUE(engine::Director::getInstance().isAnimating());
        EXPECT_TRUE(callsOf("showInterstitial").empty());
        EXPECT_EQ(engine::Director::getInstance().getRunningScene(), map);

        stepFrames(1);
        // The shared instance is already cleared while the map object itself is still there, being
        // faded out. That is why the lines below may go on using the map pointer.
        EXPECT_EQ(MapScene::sharedInstance(), nullptr);
        EXPECT_FALSE(map->isScheduled("hearts"));
        EXPECT_FALSE(map->touchListener->isEnabled());  // no taps on the map during the fade
        EXPECT_TRUE(engine::Director::getInstance().isInTransition());
        // A quarter of a second outlasts the fade, so the running scene is then the level itself;
        // it is recognised by its name.
        stepSeconds(0.25f);
        ASSERT_NE(engine::Director::getInstance().getRunningScene(), nullptr);
        EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getName(), "gameEngine");
    }
}

// The counterpart of the refusal: the host takes the call, so the engine stops and the map stays
// until the closing answer arrives.
TEST_F(Bridge, InterstitialShownHoldsTheEngineUntilTheHostAnswers) {
    registerQuietHost();
    settings().setInt("IAPoptimizedAds", 1);
    engine::Scene* map = runScene([] { return MapScene::scene(); });
    ObjCppInterface::startInterstitial();
    EXPECT_EQ(callsOf("showInterstitial").size(), 1U);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    // Stepping frames shows that the level change really hangs on the answer; in the refused case
    // a single frame is enough to start it.
    stepFrames(5);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), map);

    ObjCppInterface::afterClosingInterstitial();  // what the host's closing answer leads to
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    // Covers the start of the change as well as the fade that follows it.
    stepSeconds(0.3f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getName(), "gameEngine");
}

// The choice between the two host methods depends on what is on screen: showVideoShop needs the
// map with neither the wheel nor the hearts popup over it, and the other combinations go to
// showVideoSkip.
TEST_F(Bridge, RewardVideoComesFromTheShopOnlyOnTheBareMap) {
    const struct {
        const char* name;
        bool map;
        bool wheel;
        bool hearts;
        const char* method;
    } rows[] = {
        {"map", true, false, false, "showVideoShop"},
        {"map with the wheel", true, true, false, "showVideoSkip"},
        {"map with the hearts", true, false, true, "showVideoSkip"},
        {"elsewhere", false, false, false, "showVideoSkip"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row ends with the director paused and not animating, so without a reset the next
        // scene would start in a halted engine.
        engine::Director::reset();
        engine::resetNativeHost();
        registerQuietHost();
        engine::Scene* scene =
            runScene([&] { return row.map ? MapScene::scene() : engine::Scene::create(); });
        if (row.map) static_cast<MapScene*>(scene)->loadWithProgressBarD();
        if (row.wheel) scene->addChild(wheelPopup::newWheelPopup());
        if (row.hearts) scene->addChild(heartPopup::newgameHeartPopup());
        engine::clearHostCallLog();  // what the map asks of the host as it loads
        ObjCppInterface::openRewardVideo();
        // Compares the full list of methods, so asking for both kinds of video, or for one twice,
        // fails too.
        EXPECT_EQ(hostMethodsCalled(), std::vector<std::string>{row.method});
        EXPECT_TRUE(engine::Director::getInstance().isPaused());
        EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    }
}

}  // namespace
