#pragma once

#include <atomic>
#include <string>

namespace engine {
class Node;
}

namespace objcppwrapper {

/// The host class every host method is looked up on.
inline constexpr const char* AppActivityClassName = "at/qor/pimvale3Plus/SuperAppActivity";

/// The screen diagonal in whole inches as the host last reported it; 0 (a phone) until then.
/// The host's call-in writes it from the host thread, hence atomic.
extern std::atomic<int> deviceInches;

/// Every request the game makes of the host activity. Each operation that names a host method
/// looks it up anew, calls it synchronously on the calling thread (the engine thread) and does
/// nothing when it is missing; questions then answer false. Answers the host gives later arrive
/// through the host's call-ins.
class ObjCppInterface final {
public:
    ObjCppInterface() = delete;

    // --- ads ---------------------------------------------------------------------------------
    static void disableAds();
    /// After 1.2 s on the live level scene, the banner when the banner rule allows it.
    static void enableAds();
    static void enableAdsBreak();
    /// The banner now, when the banner rule allows it.
    static void enableAdsWait();
    static void updateBannerPosition();
    static void loadInterstitial();
    /// Pauses the engine and shows an interstitial; when none may or can be shown, goes on as if
    /// it had been closed.
    static void startInterstitial();
    /// Resumes the engine and starts the waiting level at the next frame.
    static void interstitialFailed();
    static void afterClosingInterstitial();
    static void initAdMediation();
    [[nodiscard]] static bool rewardVideoReady();
    static void loadNewRewardedVideo();
    /// Pauses the engine and asks for a rewarded video; nothing when the host cannot show one.
    static void openRewardVideo();

    // --- sharing, social, game service ------------------------------------------------------
    /// Shares the text of the last level (mode 0) or of the tournament score; the sprite is
    /// not used.
    static void shareScreenToFacebook(int mode, engine::Node* sprite);
    static void openFacebook();
    static void openLeaderboard();
    static void openAchievements();
    /// Posts every leaderboard score and achievement the settings counters have earned.
    static void calculateAchievements();
    static void reportScore(int score, const std::string& leaderboardId);
    static void submitAchievement(const std::string& achievementId, int amount);
    /// Posts the achievement of `kind` (1-17, 21, 22); other kinds do nothing.
    static void setAchievement(int kind, int amount);

    // --- store ------------------------------------------------------------------------------
    /// Writes the edition's product ids into the settings store.
    static void legeIAPan();
    /// The price text to show: " - " when it is empty or longer than 11 bytes.
    [[nodiscard]] static std::string getProductPrice(const std::string& price);
    [[nodiscard]] static std::string getProductPriceFloat(const std::string& price);
    /// Starts the purchase of the product with this code ("34a", "31" ...).
    static void buyShopIAP(const std::string& code);
    [[nodiscard]] static std::string makeNumberFormatter(const std::string& text);

    // --- packages, links, device ------------------------------------------------------------
    /// Whether the running app has this package id.
    [[nodiscard]] static bool isAppID(const std::string& packageId);
    /// Whether another app or sibling product with this id is installed.
    [[nodiscard]] static bool isGameOnDevice(const std::string& packageId);
    static void openCrossApp(const std::string& packageId);
    static void openUrlLink(const std::string& url);
    [[nodiscard]] static bool isOnline();
    /// Asks the host to check that the internet is reachable; the answer is not used.
    static void isOnlineInternetCheck();
    /// The host's memory class; 1 when the host cannot tell.
    [[nodiscard]] static int getTotalRAMSize();
    static void initFirebaseObjCpp();
    static void showLocalNotification(const std::string& text, int delaySeconds, int notificationId);
    static void openAlertView(int dialog);
    static void dismissAndroidDefault();
    static void exitApp();
    /// The text of `key` in the localisation loaded at launch; the key itself before then.
    [[nodiscard]] static std::string localizedString(const std::string& key);
    /// Whether the name is found through the resource search paths.
    [[nodiscard]] static bool existFile(const std::string& fileName);
    /// 1 on a phone (7 inches or less), 2 on a tablet.
    [[nodiscard]] static int infoTabletOrPhone();
    /// Takes the diagonal from the settings key "Inches".
    static void setAndroidGlobalInches();
    [[nodiscard]] static int isAndroid();
    [[nodiscard]] static float getIOSVersion();
    /// A new tournament, once the application object is live.
    static void resetTournamentVars();

    // --- nothing to do on this platform -----------------------------------------------------
    static void createAdView() {}
    static void removeAds() {}
    static void calculateRewardFromVideo() {}
    static void soundBGResume() {}
    static void soundBGPause() {}
    [[nodiscard]] static int makeScreenForVideo() { return 0; }
    static void startVideo(bool withMicrophone) { (void)withMicrophone; }
    static void stopVideo() {}
    static void showVideo() {}
    static void openSavedGames() {}
    static void saveToiCloud() {}
    static void loadiCloud() {}
    static void createSpinner() {}
    static void starteSpinner() {}
    static void stoppeSpinner() {}
    static void enableFirebase() {}
    static void setGDPRSettings() {}
    static void sendeFireBaseEvent(const std::string& name, const std::string& parameter,
                                   const std::string& value) {
        (void)name;
        (void)parameter;
        (void)value;
    }
    /// Value first, property name second.
    static void sendeFireBaseUser(const std::string& value, const std::string& name) {
        (void)value;
        (void)name;
    }
    static void setzeInterAufZero() {}
    static void hideStatusBar() {}
    static void specialReview() {}
    static void askForPermission() {}
    static void cancelLocalNotification() {}
    static void setIconBadgeNumber(int number) { (void)number; }
    static void callBackAlertView(int dialog) { (void)dialog; }
};

}  // namespace objcppwrapper
