/*
 * Fills the engine's host method table with fixed answers for one activity class and, in the other
 * direction, turns a host event into a native call on a separate thread. Two constant tables drive
 * this: one pairs a method's name and signature with its answer, the other an event kind with its
 * report text and call-in. Two methods are registered apart from the table because they need code:
 * one compares package ids, the other makes a call-in of its own.
 */
#include "runner/RunnerHost.h"

#include <engine/Host.h>

#include <string_view>
#include <thread>
#include <variant>

#include "app/callIns.h"

namespace runner {
namespace {

constexpr const char* kActivity = "at/qor/pimvale3Plus/SuperAppActivity";
constexpr int kMemoryClass = 3;

// The answer is an int whatever the signature returns: under "()Z" 0 means false and 1 true, and
// under "()V" it carries no result.
struct HostRow {
    std::string_view name;
    std::string_view signature;
    int answer;
};

// Everything but "isPKGID", which depends on the package.
constexpr HostRow kMethods[] = {
    {"hideAds", "()V", 0},
    {"showAds", "()V", 0},
    {"loadNewInterstitial", "()V", 0},
    {"initializeAdMeditation", "()V", 0},
    {"isVideoAdReady", "()Z", 0},
    {"loadNewRewardedManually", "()V", 0},
    {"showVideoShop", "()V", 0},
    {"showVideoSkip", "()V", 0},
    {"androidShare", "(Ljava/lang/String;)V", 0},
    {"gotoFacebookPage", "()V", 0},
    {"openDashboard", "()V", 0},
    {"openAch", "()V", 0},
    {"postLeaderboard", "(Ljava/lang/String;I)V", 0},
    {"postAchievement", "(Ljava/lang/String;I)V", 0},
    {"purchaseInApp", "(Ljava/lang/String;)V", 0},
    {"isOnDevice", "(Ljava/lang/String;)Z", 0},
    {"openMarketURL", "(Ljava/lang/String;)V", 0},
    {"openURL", "(Ljava/lang/String;)V", 0},
    {"getOnline", "()Z", 1},
    {"isOnlineInternetCheck", "()Z", 1},
    {"getTotalRAMSizeJNI", "()I", kMemoryClass},
    {"initFirebase", "()V", 0},
    {"showLocalNotification", "(Ljava/lang/String;II)V", 0},
    {"openDialog", "(I)V", 0},
    {"dismissLoader", "()V", 0},
    {"exitApp", "()V", 0},
};

struct HostEventRow {
    HostEvent::Kind kind;
    const char* text;
    void (*callIn)(JNIEnv* env, jclass host);  ///< null: the app's own lifecycle
};

// Rows are found by kind, so their order is free, but a new kind needs a row: without one it would
// get the Background text and no call-in.
constexpr HostEventRow kHostEvents[] = {
    {HostEvent::Kind::Background, "the app goes to the background", nullptr},
    {HostEvent::Kind::Foreground, "the app comes back", nullptr},
    {HostEvent::Kind::Kill, "the process is killed", nullptr},
    {HostEvent::Kind::Reward, "the host rewards a video",
     Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRewardUser},
    {HostEvent::Kind::RewardedClosed, "the host closes a rewarded video",
     Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterRewardedClosed},
    {HostEvent::Kind::PurchaseError, "the host reports a purchase error",
     Java_at_qor_pimvale3Plus_SuperAppActivity_nativeShowIAPError},
    {HostEvent::Kind::PurchaseEnded, "the host ends a purchase without an error",
     Java_at_qor_pimvale3Plus_SuperAppActivity_nativeCloseWithoutError},
    {HostEvent::Kind::InterstitialClosed, "the host closes an interstitial",
     Java_at_qor_pimvale3Plus_SuperAppActivity_nativeAfterInterstitialClosed},
};

const HostEventRow& rowOf(HostEvent::Kind kind) {
    for (const HostEventRow& row : kHostEvents)
        if (row.kind == kind) return row;
    return kHostEvents[0];
}

}  // namespace

const char* hostEventText(HostEvent::Kind kind) { return rowOf(kind).text; }

void callInFromHost(HostEvent::Kind kind) {
    void (*callIn)(JNIEnv*, jclass) = rowOf(kind).callIn;
    // Background, Foreground and Kill stop here, before a thread is started.
    if (callIn == nullptr) return;
    // The environment is fetched inside the lambda because a JNIEnv belongs to the thread that
    // uses it.
    std::thread host([callIn] { callIn(engine::nativeCallInEnv(), nullptr); });
    // Waits until the call-in has returned, so the caller must not hold a lock that the call-in
    // needs.
    host.join();
}

void registerRunnerHost(const std::string& packageId) {
    for (const HostRow& row : kMethods)
        engine::registerHostMethod(kActivity, std::string(row.name), std::string(row.signature),
                                   engine::hostAnswer(row.answer));
    // The runner's host has no advertisement to show: the interstitial a level start asks for
    // closes at once, reported from the host's own thread as a device's would.
    engine::registerHostMethod(kActivity, "showInterstitial", "()V", [](const engine::HostArgs&) {
        // Runs inside the game's own showInterstitial call, so the closing is reported before that
        // call returns.
        callInFromHost(HostEvent::Kind::InterstitialClosed);
        return 0;
    });
    engine::registerHostMethod(
        kActivity, "isPKGID", "(Ljava/lang/String;)Z", [packageId](const engine::HostArgs& args) {
            // A missing argument or one that is not a string gives null here, and so the answer 0.
            const auto* asked = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            return asked != nullptr && *asked == packageId ? 1 : 0;
        });
}

}  // namespace runner
