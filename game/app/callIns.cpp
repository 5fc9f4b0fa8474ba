/*
 * Receives the host activity's calls and carries them over to the engine thread. A handler
 * converts its Java arguments at once, then posts the work that touches settings, screens or the
 * application object to the scheduler for the next frame. What must not wait that long, such as a
 * delivered purchase or an owed video reward, is stored before the handler returns. Purchase
 * results, video rewards and closed interstitials count only when hostRequests knows a matching
 * request; otherwise they are logged and dropped.
 */
#include "app/callIns.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Host.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/hostRequests.h"
#include "app/hostText.h"
#include "app/rewardRouting.h"
#include "app/screenRouting.h"
#include "app/storeDelivery.h"

namespace callIns {

// Set by the first nativeRealKestrelResume. The exchange there reads the old value and sets the
// new one in one step, so two resumes cannot both pass as the first.
std::atomic<bool> resumeArmed{false};

}  // namespace callIns

namespace {

constexpr const char* kTag = "callin";

/// Keys of the price texts, in the order the host sends them.
constexpr const char* kPriceKeys[] = {
    "InApp_30a_Price", "InApp_30b_Price", "InApp_30c_Price", "InApp_30d_Price", "InApp_30e_Price",
    "InApp_30f_Price", "InApp_31_Price",  "InApp_32_Price",  "InApp_34a_Price", "InApp_34b_Price",
    "InApp_34c_Price", "InApp_34d_Price", "InApp_34e_Price", "InApp_34f_Price",
};
constexpr const char* kMissingPrice = "Buy";
constexpr float kMenuStageBDelaySeconds = 0.1f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Runs `work` on the engine thread at the start of the next frame.
void post(std::function<void()> work) {
    engine::Director::getInstance().getScheduler().post(std::move(work));
}

/// The application object's handler on the engine thread, when the application is live then.
void postToApplication(void (GameApplication::*handler)()) {
    // The handler is captured, not the application pointer, so an application that goes away
    // before the frame is never called through a stale pointer.
    post([handler] {
        if (GameApplication* app = GameApplication::sharedInstance()) (app->*handler)();
    });
}

/// Frames again once the host is done, and never while the app is in the background.
void resumeEngine() { postToApplication(&GameApplication::resumeFromHost); }

// Marks the two parameters that JNI passes to every static native method as used, which avoids
// unused-parameter warnings.
void ignore(JNIEnv* env, jclass host) {
    (void)env;
    (void)host;
}

// Has to run inside the call-in: the JNIEnv belongs to the calling thread and the jstring is a
// local reference that ends when the handler returns. Only a null price becomes "Buy"; an empty
// one is converted like any other text.
std::string priceText(JNIEnv* env, jstring price) {
    return price == nullptr ? std::string(kMissingPrice)
                            : objcppwrapper::storableHostText(engine::hostString(env, price));
}

}  // namespace

extern "C" {

// By JNI's naming rule the symbol spells out package, class and method, so renaming a handler on
// one side only breaks the link at run time.
void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetInches(JNIEnv* env, jclass host, jint inches) {
    ignore(env, host);
    // Seen at once by the device kind, which the launch may ask before the next frame.
    objcppwrapper::deviceInches = inches;
    post([inches] {
        settings().setInt("Inches", inches);
        // Read back from the store because setAndroidGlobalInches may have put the older stored
        // value into deviceInches since the call-in wrote it.
        objcppwrapper::deviceInches = settings().getInt("Inches");
    });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSendIAPDetails(
    JNIEnv* env, jclass host, jstring price1, jstring price2, jstring price3, jstring price4, jstring price5,
    jstring price6, jstring price7, jstring price8, jstring price9, jstring price10, jstring price11,
    jstring price12, jstring price13, jstring price14) {
    ignore(env, host);
    // The order must match kPriceKeys: price7 is received[6] and lands under "InApp_31_Price".
    const jstring received[] = {price1, price2, price3,  price4,  price5,  price6,  price7,
                                price8, price9, price10, price11, price12, price13, price14};
    // Sized by the key table, and the loop below indexes received with the same count. A key added
    // there needs a further parameter here, or the loop reads past the end of received.
    std::array<std::string, std::size(kPriceKeys)> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = priceText(env, received[i]);
    // The lambda owns the converted texts, since the Java strings are gone by the time it runs.
    post([texts = std::move(texts)] {
        for (std::size_t i = 0; i < texts.size(); ++i) settings().setString(kPriceKeys[i], texts[i]);
    });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSendIAPDetailsSpecial(JNIEnv* env, jclass host,
                                                                           jdouble price) {
    ignore(env, host);
    post([price] { settings().setDouble("IAP6PriceDouble", price); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeCloseWithoutError(JNIEnv* env, jclass host) {
    ignore(env, host);
    // A pending purchase may still be delivered: the request stays.
    if (!hostRequests::purchaseWaits()) {
        engine::logWarn(kTag, "a purchase ended that the game did not ask for; ignored");
        return;
    }
    postToApplication(&GameApplication::pendingTransaction);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeBuyCoins(JNIEnv* env, jclass host, jstring productId) {
    ignore(env, host);
    // A null product id becomes an empty text and goes through the same matching as any other.
    const std::string delivered = productId == nullptr
                                      ? std::string()
                                      : objcppwrapper::storableHostText(engine::hostString(env, productId));
    // The request yields the game's own code, and that code, not the host's product id, is what
    // gets stored and credited.
    const std::optional<std::string> code = hostRequests::takePurchaseOf(delivered);
    if (!code) {
        engine::logWarn(kTag, "a purchase delivered that the game did not ask for (\"%s\"); nothing credited",
                        delivered.c_str());
        return;
    }
    // In the store file before the call-in returns, so a kill before the next frame cannot lose
    // it; the engine thread credits it once.
    storeDelivery::keep(*code);
    // Posted after keep() has returned, so completedTransaction finds the delivery already stored.
    postToApplication(&GameApplication::completedTransaction);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeShowIAPError(JNIEnv* env, jclass host) {
    ignore(env, host);
    // An error settles the request, unlike nativeCloseWithoutError, which only asks whether one is
    // waiting.
    if (!hostRequests::takePurchase()) {
        engine::logWarn(kTag, "a purchase error the game did not ask for; ignored");
        return;
    }
    postToApplication(&GameApplication::failedTransaction);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetBillingNotAvailable(JNIEnv* env, jclass host,
                                                                            jboolean flag) {
    ignore(env, host);
    // Any nonzero jboolean counts as true; the plain bool is then copied into the posted work.
    const bool value = flag != JNI_FALSE;
    post([value] { settings().setBool("BillingNotAvailable", value); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetGCLogin(JNIEnv* env, jclass host, jboolean flag) {
    ignore(env, host);
    const bool value = flag != JNI_FALSE;
    post([value] { settings().setBool("GCLogin", value); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetEventPopupRenew(JNIEnv* env, jclass host) {
    ignore(env, host);
    post([] { settings().setBool("eventPopupShowAble", true); });
}

// Answers on the spot, because posted work could not supply the return value.
jboolean Java_at_qor_pimvale3Plus_SuperAppActivity_nativeGetSettingsSound(JNIEnv* env, jclass host) {
    ignore(env, host);
    // The store locks its own reads, so the host may ask from its thread.
    return settings().getBool("Sound") ? JNI_TRUE : JNI_FALSE;
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRewardUser(JNIEnv* env, jclass host) {
    ignore(env, host);
    // The request names the screen that asked for the video, and the reward is owed to that
    // screen.
    const std::optional<std::string> screen = hostRequests::takeVideo();
    if (!screen) {
        engine::logWarn(kTag, "a video reward the game did not ask for; nothing given");
        return;
    }
    resumeEngine();
    // Kept in the store file before the call-in returns, so a kill before the next frame
    // cannot lose it; the screen takes it when it is live.
    videoReward::owe(*screen);
    post([] { videoReward::grantOwed(); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterRewardedClosed(JNIEnv* env, jclass host) {
    ignore(env, host);
    // Closing only resumes the engine. The reward hangs on nativeRewardUser, so a video closed
    // without that call gives nothing.
    resumeEngine();
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterInterstitialClosed(JNIEnv* env, jclass host) {
    ignore(env, host);
    // Checked before anything is posted, so a stray close neither resumes the engine nor runs the
    // steps that follow an interstitial.
    if (!hostRequests::takeInterstitial()) {
        engine::logWarn(kTag, "an interstitial closed that the game did not ask for; ignored");
        return;
    }
    resumeEngine();
    post([] { objcppwrapper::ObjCppInterface::afterClosingInterstitial(); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeResumeKestrel(JNIEnv* env, jclass host) {
    ignore(env, host);
    resumeEngine();
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRealKestrelResume(JNIEnv* env, jclass host) {
    ignore(env, host);
    // The first resume is the launch itself; only later ones are returns to the app.
    if (callIns::resumeArmed.exchange(true)) {
        // The exchange returned the old value: false at the first resume, which posts nothing, and
        // true from the second on.
        post([] {
            GameApplication* app = GameApplication::sharedInstance();
            // Both conditions are tested in the frame itself, as the application or the view may
            // have gone since the host called.
            if (app != nullptr && engine::Director::getInstance().hasView()) app->realEnterForeground();
        });
    }
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterBannerDidLoad(JNIEnv* env, jclass host) {
    ignore(env, host);
    post([] {
        GameApplication* app = GameApplication::sharedInstance();
        // A banner can finish loading after the player has left the level, so "inGame" is read
        // when the work runs.
        if (app != nullptr && settings().getBool("inGame")) app->updateBannerPosition();
    });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeCreateRewardedGUI(JNIEnv* env, jclass host) {
    ignore(env, host);
    post([] { screenRouting::tellVideoNews(true); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRemoveRewardedGUI(JNIEnv* env, jclass host) {
    ignore(env, host);
    post([] { screenRouting::tellVideoNews(false); });
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAdInitFinished(JNIEnv* env, jclass host) {
    ignore(env, host);
    post([] { screenRouting::menuAdsReady(kMenuStageBDelaySeconds); });
}

// This handler and those below it do nothing, yet their symbols must stay: Java throws
// UnsatisfiedLinkError when it calls a native method that has none.
void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeOnActivityResult(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeInitGPG(JNIEnv* env, jclass host) { ignore(env, host); }

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetAdClose(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetFBLoginButton(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAppInviteDialogSuccess(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativefacebookShareSuccess(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetFBmeUID(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeOfferwallClosed(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeOfferwallAvailable(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetRewardAmount(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeUnlockLevel(JNIEnv* env, jclass host) {
    ignore(env, host);
}

// The name has no "native" prefix, unlike its neighbours; it must match the Java method letter for
// letter.
void Java_at_qor_pimvale3Plus_SuperAppActivity_InitCricket(JNIEnv* env, jclass host) { ignore(env, host); }

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeDestroyCricket(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeResumeCricket(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativePauseCricket(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeStopCricketAndDestroySounds(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeStartCricketAndPlaySounds(JNIEnv* env, jclass host) {
    ignore(env, host);
}

// Leaves resumeArmed as it is, so the resume after a pause still counts as a return to the app.
void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRealKestrelPause(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeDestroyKestrel(JNIEnv* env, jclass host) {
    ignore(env, host);
}

void Java_at_qor_pimvale3Plus_SuperAppActivity_nativeSetInterstitialLock(JNIEnv* env, jclass host) {
    ignore(env, host);
}

}  // extern "C"
