/*
 * Connects the game to the host activity through JNI: most methods look up a host method by name
 * and signature and call it, and do without it when it is not found. Full-screen ads follow a
 * stricter path: the request is recorded, the engine is paused, then the host is called, and the
 * engine runs again only through a later answer. Requests that need the running game go to
 * screenRouting or to the published GameApplication, which may be null.
 */
#include "app/ObjCppInterface.h"

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Localization.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/GameApplication.h"
#include "app/hostCall.h"
#include "app/hostRequests.h"
#include "app/rewardRouting.h"
#include "app/screenRouting.h"

namespace objcppwrapper {

// Stays 0 until setAndroidGlobalInches has copied the stored value, and until then the device
// counts as a phone.
std::atomic<int> deviceInches{0};

namespace {

constexpr float kBannerDelaySeconds = 1.2f;
constexpr float kLevelFadeSeconds = 0.2f;
// One sixtieth of a second, for 60 frames a second.
constexpr double kFrameSeconds = 0.016666668;
constexpr int kTabletInches = 8;
constexpr int kMemoryClassUnknown = 1;
constexpr float kPlatformVersion = 10.0f;

// JNI signatures: argument types in the brackets, result type behind them, V for void and Z for
// boolean. The lookup goes by name and signature together, so each must match the Java method
// exactly.
constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kTextVoid = "(Ljava/lang/String;)V";
constexpr const char* kTextBool = "(Ljava/lang/String;)Z";

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Holds the engine still while the host shows something full-screen.
void pauseEngine() {
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    director.stopAnimation();
}

/// Lets the engine go on once the host is done: at once, or on the return to the app when the
/// app is in the background.
void resumeFrames() {
    // No published application exists before the launch has set its defaults or after shut-down
    // has begun; the director is then resumed directly, with no look at whether the app is in the
    // background.
    if (GameApplication* app = GameApplication::sharedInstance()) {
        app->resumeFromHost();
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.resume();
    director.startAnimation();
}

}  // namespace

namespace hostCall {

engine::HostMethod find(const char* name, const char* signature) {
    return engine::findHostMethod(AppActivityClassName, name, signature);
}

void callVoid(const char* name, const char* signature, const engine::HostArgs& args) {
    const engine::HostMethod method = find(name, signature);
    if (method.valid()) method.callVoid(args);
}

// False can mean that the host said no or that the method was not found; callers cannot tell the
// two apart.
bool askBool(const char* name, const char* signature, const engine::HostArgs& args) {
    const engine::HostMethod method = find(name, signature);
    return method.valid() && method.callBool(args);
}

}  // namespace hostCall

// --- ads -----------------------------------------------------------------------------------------

void ObjCppInterface::disableAds() { hostCall::callVoid("hideAds", kVoid); }

void ObjCppInterface::enableAds() {
    // No banner for players who have bought, and none outside a level.
    if (settings().getBool("IAPBuyed") || !settings().getBool("inGame")) return;
    screenRouting::handBannerToLevel(kBannerDelaySeconds);
}

void ObjCppInterface::enableAdsBreak() { enableAds(); }

void ObjCppInterface::enableAdsWait() {
    // Asks again at the moment of showing and does not rely on the check in enableAds.
    if (screenRouting::levelBannerAllowed()) hostCall::callVoid("showAds", kVoid);
}

void ObjCppInterface::updateBannerPosition() {
    if (GameApplication* app = GameApplication::sharedInstance()) app->updateBannerPosition();
}

void ObjCppInterface::loadInterstitial() {
    if (settings().getBool("IAPBuyed")) return;
    hostCall::callVoid("loadNewInterstitial", kVoid);
}

void ObjCppInterface::startInterstitial() {
    // With no ad to show, the failure path is taken on purpose of flow: it also leads to
    // afterClosingInterstitial, so the waiting level starts either way.
    if (settings().getBool("IAPBuyed") || settings().getInt("IAPoptimizedAds") == 0) {
        interstitialFailed();
        return;
    }
    const engine::HostMethod show = hostCall::find("showInterstitial", kVoid);
    // Found out before anything is paused, since a host that cannot be called would send no answer
    // to resume the engine.
    if (!show.valid()) {
        interstitialFailed();
        return;
    }
    // Before the call: the host may answer from inside it.
    hostRequests::askedForInterstitial();
    pauseEngine();
    show.callVoid();
}

void ObjCppInterface::interstitialFailed() {
    engine::Director& director = engine::Director::getInstance();
    // Needed for the posted step below, which runs in a frame: a stopped loop would not get to it.
    // In the background the frames, and so the step, wait for the return to the app.
    resumeFrames();
    // Posted, so the scene changes at the start of the next frame and not inside the caller.
    director.getScheduler().post([] { afterClosingInterstitial(); });
}

void ObjCppInterface::afterClosingInterstitial() {
    engine::Director& director = engine::Director::getInstance();
    // Reached from the host's answer as well as from interstitialFailed, so it resumes by itself;
    // on the failure path this is the second time.
    resumeFrames();
    director.setAnimationInterval(kFrameSeconds);
    screenRouting::startLevelAfterInterstitial(kLevelFadeSeconds);
}

void ObjCppInterface::initAdMediation() { hostCall::callVoid("initializeAdMeditation", kVoid); }

bool ObjCppInterface::rewardVideoReady() { return hostCall::askBool("isVideoAdReady", kBool); }

void ObjCppInterface::loadNewRewardedVideo() { hostCall::callVoid("loadNewRewardedManually", kVoid); }

void ObjCppInterface::openRewardVideo() {
    // The screen that asks decides which host method is used: one for the map's shop, the other
    // for the remaining cases.
    const bool fromMap = screenRouting::videoForMapShop();
    const engine::HostMethod show = hostCall::find(fromMap ? "showVideoShop" : "showVideoSkip", kVoid);
    // Leaves before the request is recorded or the engine paused, so the game simply runs on when
    // no video can be shown.
    if (!show.valid()) return;
    // Recorded before the host is called, so an answer given from inside the call already finds
    // which screen is waiting.
    hostRequests::askedForVideo(videoReward::waitingScreen());
    pauseEngine();
    show.callVoid();
}

// --- social --------------------------------------------------------------------------------------

void ObjCppInterface::openFacebook() { hostCall::callVoid("gotoFacebookPage", kVoid); }

void ObjCppInterface::openLeaderboard() {
    calculateAchievements();
    hostCall::callVoid("openDashboard", kVoid);
}

void ObjCppInterface::openAchievements() {
    calculateAchievements();
    hostCall::callVoid("openAch", kVoid);
}

// --- packages, links, device ---------------------------------------------------------------------

bool ObjCppInterface::isAppID(const std::string& packageId) {
    return hostCall::askBool("isPKGID", kTextBool, {packageId});
}

bool ObjCppInterface::isGameOnDevice(const std::string& packageId) {
    return hostCall::askBool("isOnDevice", kTextBool, {packageId});
}

void ObjCppInterface::openCrossApp(const std::string& packageId) {
    hostCall::callVoid("openMarketURL", kTextVoid, {packageId});
}

void ObjCppInterface::openUrlLink(const std::string& url) { hostCall::callVoid("openURL", kTextVoid, {url}); }

bool ObjCppInterface::isOnline() { return hostCall::askBool("getOnline", kBool); }

void ObjCppInterface::isOnlineInternetCheck() {
    // A boolean method, so it is called as one; only its effect on the host matters.
    (void)hostCall::askBool("isOnlineInternetCheck", kBool);
}

int ObjCppInterface::getTotalRAMSize() {
    const engine::HostMethod method = hostCall::find("getTotalRAMSizeJNI", "()I");
    // Without the host method the answer is class 1, not 0 or an error.
    return method.valid() ? method.callInt() : kMemoryClassUnknown;
}

void ObjCppInterface::initFirebaseObjCpp() { hostCall::callVoid("initFirebase", kVoid); }

void ObjCppInterface::showLocalNotification(const std::string& text, int delaySeconds, int notificationId) {
    // The arguments must follow the signature: the text, then the two ints as delay and id.
    // Swapping the ints would still compile and match.
    hostCall::callVoid("showLocalNotification", "(Ljava/lang/String;II)V",
                       {text, delaySeconds, notificationId});
}

void ObjCppInterface::openAlertView(int dialog) { hostCall::callVoid("openDialog", "(I)V", {dialog}); }

void ObjCppInterface::dismissAndroidDefault() { hostCall::callVoid("dismissLoader", kVoid); }

void ObjCppInterface::exitApp() { hostCall::callVoid("exitApp", kVoid); }

std::string ObjCppInterface::localizedString(const std::string& key) {
    const GameApplication* app = GameApplication::sharedInstance();
    // Before the texts are loaded, or without an application, the key itself is returned, so a
    // caller gets something to display and not an empty text.
    if (app == nullptr || app->localisationManager == nullptr) return key;
    return app->localisationManager->localizedString(key);
}

bool ObjCppInterface::existFile(const std::string& fileName) {
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.isFileExist(fileName)) return false;
    // The name is resolved to its full path and that path is checked too, so a name counts as
    // present only when both lookups succeed.
    return files.isFileExist(files.fullPathForFilename(fileName));
}

// Returns 2 for a tablet and 1 for a phone: 7 inches gives 1, 8 gives 2.
int ObjCppInterface::infoTabletOrPhone() { return deviceInches.load() >= kTabletInches ? 2 : 1; }

// Copies the setting into the atomic, so later size questions need no access to the store. A
// change of the setting takes effect only when this is called again.
void ObjCppInterface::setAndroidGlobalInches() { deviceInches = settings().getInt("Inches"); }

int ObjCppInterface::isAndroid() { return 1; }

float ObjCppInterface::getIOSVersion() { return kPlatformVersion; }

void ObjCppInterface::resetTournamentVars() {
    // Without a published application the reset is dropped, not kept for later.
    if (GameApplication* app = GameApplication::sharedInstance()) app->resetTournament();
}

}  // namespace objcppwrapper
