// The host's call-ins, made from a thread of their own as the host makes them.
#include <engine/Director.h>
#include <engine/Host.h>
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/LaunchedAppTest.h"
#include "app/rewardRouting.h"
#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "menu/MenuScene.h"
#include "popups/coinPopup.h"
#include "popups/dailyRewardedGift.h"
#include "popups/giftPopup.h"
#include "popups/heartPopup.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

// Builds the exported JNI name from package, class and method, so CALL_IN(nativeResumeKestrel) is
// Java_at_qor_pimvale3Plus_SuperAppActivity_nativeResumeKestrel. The tests call that function
// directly, with null for the class.
#define CALL_IN(name) Java_at_qor_pimvale3Plus_SuperAppActivity_##name

namespace {

using app_testing::LaunchedAppTest;
using testing_support::LogCapture;

/// Runs `call` on a host thread of its own and waits for it.
void fromHost(const std::function<void(JNIEnv*)>& call) {
    // The environment is fetched inside the new thread because a JNIEnv is valid only on the
    // thread it belongs to.
    std::thread host([&call] { call(engine::nativeCallInEnv()); });
    // Once joined, the call-in has returned, so whatever a test still finds undone was left for a
    // later frame. The wait also keeps the captured references alive long enough.
    host.join();
}

// Starts from a launched app with a rewarded video ready, the tutorial done and 1tempLevel at 3.
// Tests make a call-in through fromHost, then step frames by hand, which separates what happens at
// once from what waits for the engine's next frame.
class CallIns : public LaunchedAppTest {
protected:
    void SetUp() override {
        LaunchedAppTest::SetUp();
        engine::registerHostMethod(objcppwrapper::AppActivityClassName, "isVideoAdReady", "()Z",
                                   engine::hostAnswer(1));
        settings().setBool("tutorialFinish", true);
        settings().setInt("IAPoptimizedAds", 1);
        settings().setInt("1tempLevel", 3);
    }

    static constexpr int kGems = 100;
    static constexpr int kLevelVideoGems = 8;

    // Pausing and stopping the animation are separate states, and the tests check them apart
    // through isPaused and isAnimating.
    static void pauseEngine() {
        engine::Director::getInstance().pause();
        engine::Director::getInstance().stopAnimation();
    }

    /// The game asks the host for a rewarded video for the screen waiting now.
    static void askForVideo() {
        answer("showVideoShop", "()V");
        answer("showVideoSkip", "()V");
        objcppwrapper::ObjCppInterface::openRewardVideo();
        ASSERT_TRUE(engine::Director::getInstance().isPaused());
    }

    /// A level's interface over the running scene, with gems to count.
    static void showLevelInterface() {
        running()->addChild(gameGUI::createGameGUI(), 6);
        // With inGame set, a video's reward goes to the level as gems instead of to the map.
        settings().setBool("inGame", true);
        settings().setInt("tempGems", kGems);
    }

    /// The hearts popup over `hub`, waiting for a video, with a heart to give.
    static heartPopup* openHearts(engine::Node* hub) {
        settings().setBool("heartPopup", true);
        // One heart given turns 2 into 3. Each opening writes these values anew, so a test that
        // opens the popup twice starts from 2 both times.
        settings().setInt("iHerzLifes", 2);
        settings().setInt("availableHearts", 5);
        return openOver(hub, heartPopup::newgameHeartPopup());
    }

    /// The store file as it is on disk now.
    [[nodiscard]] const engine::SettingsStore& storeOnDisk() {
        // A new store reads the file afresh, untouched by values that live only in memory. It
        // replaces the one before, so a reference from an earlier call is no longer valid.
        m_disk = std::make_unique<engine::SettingsStore>();
        (void)m_disk->load(state().settingsPath());
        return *m_disk;
    }

private:
    std::unique_ptr<engine::SettingsStore> m_disk;
};

TEST_F(CallIns, KeysAreWrittenOnTheNextFrame) {
    const struct {
        const char* name;
        std::function<void(JNIEnv*)> call;
        std::function<bool()> written;
    } rows[] = {
        {"inches",
         [](JNIEnv* env) {
             CALL_IN(nativeSetInches)
             (env, nullptr, 9);
         },
         [] { return settings().getInt("Inches") == 9; }},
        {"billing",
         [](JNIEnv* env) {
             CALL_IN(nativeSetBillingNotAvailable)
             (env, nullptr, JNI_TRUE);
         },
         [] { return settings().getBool("BillingNotAvailable"); }},
        {"game service",
         [](JNIEnv* env) {
             CALL_IN(nativeSetGCLogin)
             (env, nullptr, JNI_TRUE);
         },
         [] { return settings().getBool("GCLogin"); }},
        {"event renew",
         [](JNIEnv* env) {
             CALL_IN(nativeSetEventPopupRenew)
             (env, nullptr);
         },
         [] { return settings().getBool("eventPopupShowAble"); }},
        {"special price",
         [](JNIEnv* env) {
             CALL_IN(nativeSendIAPDetailsSpecial)
             (env, nullptr, 4.49);
         },
         [] { return settings().getDouble("IAP6PriceDouble") == 4.49; }},
    };
    settings().setBool("eventPopupShowAble", false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fromHost(row.call);
        // The host thread is done by now, yet the key must still be unset: the call-in only queues
        // the write for the engine's next frame.
        EXPECT_FALSE(row.written());
        stepFrames(1);
        EXPECT_TRUE(row.written());
    }
    EXPECT_EQ(objcppwrapper::ObjCppInterface::infoTabletOrPhone(), 2);
}

TEST_F(CallIns, InchesCountAtOnceForTheDeviceKind) {
    // No frame runs before the check, so the size must be known without the settings key, which is
    // written a frame later. At 8 inches the answer is 2, at 7 it is 1.
    fromHost([](JNIEnv* env) { CALL_IN(nativeSetInches)(env, nullptr, 8); });
    EXPECT_EQ(objcppwrapper::ObjCppInterface::infoTabletOrPhone(), 2);
    fromHost([](JNIEnv* env) { CALL_IN(nativeSetInches)(env, nullptr, 7); });
    stepFrames(1);
    EXPECT_EQ(objcppwrapper::ObjCppInterface::infoTabletOrPhone(), 1);
}

TEST_F(CallIns, PricesKeepTheirOrderAndAMissingOneReadsBuy) {
    fromHost([](JNIEnv* env) {
        jstring p[14];
        for (int i = 0; i < 14; ++i) p[i] = env->NewStringUTF(("€ " + std::to_string(i + 1)).c_str());
        // Price i belongs to key i: the first argument, € 1, ends up in InApp_30a_Price. The null
        // in fourth place must become Buy in InApp_30d_Price without shifting the others, so
        // InApp_30e_Price still reads € 5.
        p[3] = nullptr;
        CALL_IN(nativeSendIAPDetails)
        (env, nullptr, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12],
         p[13]);
    });
    stepFrames(1);
    const char* keys[] = {"InApp_30a_Price", "InApp_30b_Price", "InApp_30c_Price", "InApp_30d_Price",
                          "InApp_30e_Price", "InApp_30f_Price", "InApp_31_Price",  "InApp_32_Price",
                          "InApp_34a_Price", "InApp_34b_Price", "InApp_34c_Price", "InApp_34d_Price",
                          "InApp_34e_Price", "InApp_34f_Price"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(settings().getString(keys[i]), i == 3 ? "Buy" : "€ " + std::to_string(i + 1)) << keys[i];
}

TEST_F(CallIns, SoundSettingIsAnsweredAtOnce) {
    for (bool sound : {true, false}) {
        settings().setBool("Sound", sound);
        jboolean answer = JNI_FALSE;
        // The host gets this one as a return value, so the setting is read during the call and no
        // frame is stepped.
        fromHost([&answer](JNIEnv* env) { answer = CALL_IN(nativeGetSettingsSound)(env, nullptr); });
        EXPECT_EQ(answer == JNI_TRUE, sound);
    }
}

TEST_F(CallIns, ResumeWakesAPausedAndStoppedEngine) {
    const struct {
        const char* name;
        void (*call)(JNIEnv*, jclass);
        bool wantsVideo;
    } rows[] = {{"resume", CALL_IN(nativeResumeKestrel), false},
                {"rewarded closed", CALL_IN(nativeAfterRewardedClosed), false},
                {"reward", CALL_IN(nativeRewardUser), true}};
    engine::Director& director = engine::Director::getInstance();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pauseEngine();
        // A reward wakes the engine only if a video was asked for, so this row needs a request
        // first.
        if (row.wantsVideo) askForVideo();
        // With a wait of zero this only asks whether work is queued. There must be none before the
        // call-in, or the same check after it would prove nothing.
        EXPECT_TRUE(director.waitForWork(std::chrono::milliseconds(0)) == false);
        fromHost([&row](JNIEnv* env) { row.call(env, nullptr); });
        // A host loop asleep while stopped wakes for it.
        EXPECT_TRUE(director.waitForWork(std::chrono::milliseconds(0)));
        // The call-in queues the resume and wakes the loop but leaves the director paused; the
        // pause ends with the next frame.
        EXPECT_TRUE(director.isPaused());
        stepFrames(1);
        EXPECT_FALSE(director.isPaused());
        EXPECT_TRUE(director.isAnimating());
    }
}

TEST_F(CallIns, RewardNobodyAskedForWakesNothing) {
    engine::Director& director = engine::Director::getInstance();
    pauseEngine();
    fromHost([](JNIEnv* env) { CALL_IN(nativeRewardUser)(env, nullptr); });
    stepFrames(3);
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isAnimating());
}

TEST_F(CallIns, AnswersInTheBackgroundRunNoFrameUntilTheAppIsBack) {
    engine::Director& director = engine::Director::getInstance();
    showLevelInterface();
    answer("showInterstitial", "()V");
    // Both an interstitial and a video are requested, so the answers below are ones the game waits
    // for and could act on.
    objcppwrapper::ObjCppInterface::startInterstitial();
    askForVideo();
    app()->applicationDidEnterBackground();
    const std::uint64_t frames = director.getTotalFrames();
    fromHost([](JNIEnv* env) {
        CALL_IN(nativeRewardUser)(env, nullptr);
        CALL_IN(nativeAfterRewardedClosed)(env, nullptr);
        CALL_IN(nativeResumeKestrel)(env, nullptr);
        CALL_IN(nativeAfterInterstitialClosed)(env, nullptr);
    });
    // The 30 steps must leave the frame count as it was: work queued in the background is held
    // back until the app returns.
    stepFrames(30);
    EXPECT_EQ(director.getTotalFrames(), frames);
    EXPECT_FALSE(director.isAnimating());
    // The reward is the player's all the same, on disk before the app is back.
    EXPECT_EQ(storeOnDisk().getInt("tempGems"), kGems + kLevelVideoGems);

    app()->applicationWillEnterForeground();
    stepFrames(1);
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    // One step counts as exactly one frame, so the answers held back cause no burst of frames on
    // return.
    EXPECT_EQ(director.getTotalFrames(), frames + 1);
}

TEST_F(CallIns, InterstitialClosedStartsTheWaitingLevelOnce) {
    answer("showInterstitial", "()V");
    objcppwrapper::ObjCppInterface::startInterstitial();
    ASSERT_TRUE(engine::Director::getInstance().isPaused());
    fromHost([](JNIEnv* env) { CALL_IN(nativeAfterInterstitialClosed)(env, nullptr); });
    stepSeconds(0.5f);
    engine::Scene* level = running();
    EXPECT_NE(dynamic_cast<gameEngine*>(level), nullptr);

    LogCapture log;
    // The first answer used up the request, so this one must leave the same scene object running
    // and only log a message.
    fromHost([](JNIEnv* env) { CALL_IN(nativeAfterInterstitialClosed)(env, nullptr); });
    stepSeconds(0.5f);
    EXPECT_EQ(running(), level);
    EXPECT_TRUE(log.contains("did not ask for"));
}

TEST_F(CallIns, InterstitialClosedThatWasNotAskedForChangesNothing) {
    engine::Scene* menu = running();
    fromHost([](JNIEnv* env) { CALL_IN(nativeAfterInterstitialClosed)(env, nullptr); });
    stepSeconds(0.5f);
    EXPECT_EQ(running(), menu);

    // Nor does it wake an engine held still for something else.
    pauseEngine();
    fromHost([](JNIEnv* env) { CALL_IN(nativeAfterInterstitialClosed)(env, nullptr); });
    stepFrames(1);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
}

TEST_F(CallIns, RewardOfAVideoIsGivenOnTheNextFrame) {
    MapScene* map = showHub<MapScene>();
    settings().setBool("CoinPopup", true);
    openOver(map, coinPopup::newCoinPopup());
    askForVideo();
    fromHost([](JNIEnv* env) { CALL_IN(nativeRewardUser)(env, nullptr); });
    // Right after the call-in the shop is still open and no gift is shown; the popups change with
    // the frame.
    EXPECT_NE(coinPopup::sharedInstance(), nullptr);
    EXPECT_EQ(giftPopup::sharedInstance(), nullptr);
    stepFrames(1);
    EXPECT_EQ(coinPopup::sharedInstance(), nullptr);
    ASSERT_NE(giftPopup::sharedInstance(), nullptr);
    EXPECT_EQ(giftPopup::sharedInstance()->getParent(), map);
}

TEST_F(CallIns, RewardNobodyAskedForGivesNothing) {
    showLevelInterface();
    LogCapture log;
    fromHost([](JNIEnv* env) { CALL_IN(nativeRewardUser)(env, nullptr); });
    stepFrames(2);
    EXPECT_EQ(settings().getInt("tempGems"), kGems);
    EXPECT_TRUE(log.contains("did not ask for"));
}

TEST_F(CallIns, RewardIsGivenOncePerRequestAndSaved) {
    showLevelInterface();
    askForVideo();
    fromHost([](JNIEnv* env) {
        // Two answers arrive before a frame runs, but there was one request: the result is 100 + 8
        // = 108, not 116.
        CALL_IN(nativeRewardUser)(env, nullptr);
        CALL_IN(nativeRewardUser)(env, nullptr);
    });
    stepFrames(2);
    EXPECT_EQ(settings().getInt("tempGems"), kGems + kLevelVideoGems);
    const engine::SettingsStore& disk = storeOnDisk();
    EXPECT_EQ(disk.getInt("tempGems"), kGems + kLevelVideoGems);
    // An owed key left in the file would hand out the reward again after a restart.
    EXPECT_FALSE(disk.hasKey(videoReward::kOwedKey));
}

TEST_F(CallIns, RewardForAScreenThatClosedWaitsUntilItIsBack) {
    MapScene* map = showHub<MapScene>();
    heartPopup* hearts = openHearts(map);
    askForVideo();
    fromHost([](JNIEnv* env) { CALL_IN(nativeRewardUser)(env, nullptr); });
    // The popup closes after the answer arrived but before the frame that would pay it, so the
    // reward finds no taker and stays owed.
    hearts->pushClosePopup(hearts);
    stepFrames(2);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 2);
    EXPECT_EQ(giftPopup::sharedInstance(), nullptr);  // not handed to the map instead

    openHearts(map);
    stepFrames(1);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 3);
    EXPECT_EQ(storeOnDisk().getInt("iHerzLifes"), 3);
    // A further frame shows that the debt was cleared when paid; otherwise the heart count would
    // go to 4.
    stepFrames(1);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 3);
}

TEST_F(CallIns, KeptRewardOutlivesAKillBeforeTheNextFrame) {
    MapScene* map = showHub<MapScene>();
    heartPopup* hearts = openHearts(map);
    askForVideo();
    hearts->pushClosePopup(hearts);
    fromHost([](JNIEnv* env) { CALL_IN(nativeRewardUser)(env, nullptr); });
    // Killed now: no frame, no destructor. What the file holds is all the next start has.
    const std::string killed = state().dir().file("killed.store");
    // Copied before shutDown(), so that nothing an orderly end might still write gets into the
    // file.
    std::filesystem::copy_file(state().settingsPath(), killed);
    // The owed reward is saved under the name of its screen during the call-in itself, with no
    // frame run.
    EXPECT_EQ(storeOnDisk().getString(videoReward::kOwedKey), "heartPopup");

    shutDown();
    // The copy becomes the store before the launch, so start-up reads the state the killed app
    // left behind.
    engine::SettingsStore::open(killed);
    engine::Director::reset();
    ASSERT_TRUE(launch());
    stepFrames(1);
    openHearts(showHub<MapScene>());
    stepFrames(1);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 3);
}

TEST_F(CallIns, VideoNewsReachesOnlyTheFirstLiveScreen) {
    const testing_support::PictureFile pictures[] = {{"large_popup.png"}, {"dailyGiftButtonFree.png"}};
    testing_support::providePictures(state().dir(), pictures);
    MapScene* map = showHub<MapScene>();
    map->removeDailyGift();  // the one its last loading stage made, a video being ready then
    answer("isVideoAdReady", "()Z", 0);  // none ready when the shop opens
    coinPopup* shop = openOver(map, coinPopup::newCoinPopup());
    answer("isVideoAdReady", "()Z", 1);
    fromHost([](JNIEnv* env) { CALL_IN(nativeCreateRewardedGUI)(env, nullptr); });
    EXPECT_EQ(shop->videoButton, nullptr);
    stepFrames(1);
    EXPECT_NE(shop->videoButton, nullptr);
    // The open shop takes the news, so the map behind it must not add its gift button.
    EXPECT_EQ(map->getChildByName("dailyGiftButtonFree.png"), nullptr);

    fromHost([](JNIEnv* env) { CALL_IN(nativeRemoveRewardedGUI)(env, nullptr); });
    stepFrames(1);
    EXPECT_EQ(shop->videoButton, nullptr);

    shop->pushClosePopup(shop);
    // With the shop closed the map is the first live screen, and the same news now gives it the
    // button.
    fromHost([](JNIEnv* env) { CALL_IN(nativeCreateRewardedGUI)(env, nullptr); });
    stepFrames(1);
    EXPECT_NE(map->getChildByName("dailyGiftButtonFree.png"), nullptr);
}

TEST_F(CallIns, VideoNewsForAMapThatWentIsDropped) {
    MapScene* map = showHub<MapScene>();
    map->removeDailyGift();  // the one its last loading stage made, a video being ready then
    fromHost([](JNIEnv* env) { CALL_IN(nativeCreateRewardedGUI)(env, nullptr); });
    // The map leaves between the call-in and the frame. The popup opened next must not receive
    // news meant for the map, so its button picture stays dailyGift_Button.png.
    MapScene::setSharedHelperToNULL();
    dailyRewardedGift* gift = openOver(map, dailyRewardedGift::newDailyRewardedGift());
    stepFrames(1);
    EXPECT_EQ(map->getChildByName("dailyGiftButtonFree.png"), nullptr);
    EXPECT_EQ(gift->videoButtonPicture, "dailyGift_Button.png");
}

TEST_F(CallIns, FirstForegroundOnlyArms) {
    showHub<MapScene>();
    stampDate("backToMenuDate", kNoon);
    engine::pinTime(kNoon + 600);
    app()->notificationsPending = 0;
    settings().setBool("eventPopupShowAble", false);
    fromHost([](JNIEnv* env) { CALL_IN(nativeRealKestrelResume)(env, nullptr); });
    stepFrames(1);
    EXPECT_EQ(app()->notificationsPending, 0);
    EXPECT_FALSE(settings().getBool("eventPopupShowAble"));
    // The first call only armed the handler, so this second one is the first with an effect, and
    // that too waits for the frame: the count is 0 right after the call and 1 a frame later.
    fromHost([](JNIEnv* env) { CALL_IN(nativeRealKestrelResume)(env, nullptr); });
    EXPECT_EQ(app()->notificationsPending, 0);
    stepFrames(1);
    EXPECT_EQ(app()->notificationsPending, 1);
    EXPECT_TRUE(settings().getBool("eventPopupShowAble"));
}

TEST_F(CallIns, PurchaseAnswersArePosted) {
    settings().setBool("CoinPopup", true);
    openOver(running(), coinPopup::newCoinPopup());
    answer("purchaseInApp", "(Ljava/lang/String;)V");
    objcppwrapper::ObjCppInterface::buyShopIAP("34a");
    LogCapture log;
    fromHost([](JNIEnv* env) {
        // Pending first: it leaves the purchase waiting, which the error then ends.
        CALL_IN(nativeCloseWithoutError)(env, nullptr);
        CALL_IN(nativeShowIAPError)(env, nullptr);
    });
    EXPECT_FALSE(log.contains("showError"));
    stepFrames(1);
    EXPECT_EQ(log.count("showError"), 1);
    EXPECT_EQ(log.count("withoutError"), 1);
}

TEST_F(CallIns, VideoAskedOnTheMapAfterALevelIsTheMapsReward) {
    engine::Director::getInstance().replaceScene(gameEngine::scene());
    stepFrames(1);
    ASSERT_NE(dynamic_cast<gameEngine*>(running()), nullptr);
    settings().setBool("inGame", true);  // as the level's loading writes it
    MapScene* map = showHub<MapScene>();
    // This frame has to clear the level's flag; left set, the reward would go to the level as gems
    // rather than show as a gift on the map.
    stepFrames(1);
    EXPECT_FALSE(settings().getBool("inGame"));

    askForVideo();
    fromHost([](JNIEnv* env) { CALL_IN(nativeRewardUser)(env, nullptr); });
    stepFrames(1);
    ASSERT_NE(giftPopup::sharedInstance(), nullptr);
    EXPECT_EQ(giftPopup::sharedInstance()->getParent(), map);
    EXPECT_FALSE(storeOnDisk().hasKey(videoReward::kOwedKey));
}

TEST_F(CallIns, AdNetworksReadyLeaveTheMenusLoadingToRunOnce) {
    MenuScene* menu = MenuScene::sharedInstance();
    ASSERT_NE(menu, nullptr);
    // The menu's own loading has to finish first, so that the child count taken next is final.
    stepSeconds(2.0f);
    ASSERT_TRUE(menu->buttonsEnabled);
    const std::size_t children = menu->getChildrenCount();
    fromHost([](JNIEnv* env) { CALL_IN(nativeAdInitFinished)(env, nullptr); });
    // A second run of the loading would lock the buttons again and build a second layout.
    for (float seconds : {0.2f, 1.0f, 2.0f}) {
        // The waits add up, so the menu is looked at 0.2, 1.2 and 3.2 seconds after the call-in,
        // which catches a second loading both early and late.
        stepSeconds(seconds);
        EXPECT_TRUE(menu->buttonsEnabled) << seconds;
        EXPECT_EQ(menu->getChildrenCount(), children) << seconds;
    }
}

TEST_F(CallIns, EmptyCallInsChangeNothing) {
    pauseEngine();
    // The engine is paused and the keys are counted beforehand, so that a wake-up or a newly
    // written key would show.
    const std::size_t keys = settings().keys().size();
    fromHost([](JNIEnv* env) {
        CALL_IN(nativeOnActivityResult)(env, nullptr);
        CALL_IN(nativeRealKestrelPause)(env, nullptr);
        CALL_IN(nativeDestroyKestrel)(env, nullptr);
        CALL_IN(nativeSetInterstitialLock)(env, nullptr);
        CALL_IN(InitCricket)(env, nullptr);
    });
    stepFrames(1);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    EXPECT_EQ(settings().keys().size(), keys);
}

}  // namespace
