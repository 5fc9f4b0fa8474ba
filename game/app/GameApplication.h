#pragma once

#include <engine/Application.h>

#include <jni.h>

#include <cstdint>

namespace engine {
class Localization;
}

/// The application object: the engine hands it the app's life. It sets up the screen, the
/// resource paths and the texts when the app has launched, writes the settings defaults, runs the
/// first scene and stays alive until the process ends. Other screens read its fields through
/// sharedInstance().
class GameApplication final : public engine::Application {
public:
    /// Made by the start-up entry only.
    GameApplication() = default;
    ~GameApplication() override;

    /// The published application object; null until the launch has written the settings defaults
    /// and once shut-down has begun. Any thread.
    [[nodiscard]] static GameApplication* sharedInstance();

    // --- engine callbacks (GameApplication.cpp) ---------------------------------------------
    void initContextAttributes() override;
    /// The launch sequence; always true.
    bool applicationDidFinishLaunching() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;

    // --- settings defaults (setUserDefaults.cpp) ---------------------------------------------
    /// Every key's default, the edition, and the one-time updates of older stores; flushes.
    void setUserDefaults();

    // --- lifecycle (GameApplication.cpp) -----------------------------------------------------
    /// The live interface's banner, when a level runs.
    void updateBannerPosition();
    /// A host answer lets the game go on (a video or an interstitial is over): the director is
    /// resumed and its loop started now in the foreground, and only on the return to the app when
    /// the app is in the background, so nothing runs frames there. Engine thread.
    void resumeFromHost();

    // --- tournament (resetTournament.cpp) -----------------------------------------------------
    /// A new set of tournament missions (edition 1 only).
    void resetTournament();

    // --- background, music and return to the app (lifecycle.cpp) ------------------------------
    /// Stops the frame loop, pauses all audio and saves the settings: the process may be killed next.
    void applicationDidEnterBackground() override;
    /// The music (playing id under "BackgroundVariable") paused, resumed or stopped.
    void soundBGPause();
    void soundBGResume();
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    /// The live interface's record button, when a level runs.
    void pushRecord();
    /// What a return to the app refreshes: notifications withdrawn, treasure dates, a running
    /// level paused or the map's or lobby's timers refreshed, the tournament decay after 14 days.
    void realEnterForeground();

    // --- notifications (notifications.cpp) --------------------------------------------------
    /// Withdraws and reschedules the local notifications.
    void startNotifications();
    /// The daily rewarded-boost popup over the running scene, once 12 hours after the stamp.
    void createDailyRewardPopup();

    // --- host answers (rewardRouting.cpp) ---------------------------------------------------
    /// The reward of a watched video, to the screen waiting for it.
    void calculateRewardFromVideo();
    /// A purchase failed or was cancelled: the waiting screen shows its error.
    void failedTransaction();
    /// A purchase ended without an error.
    void pendingTransaction();
    /// The store delivered a purchase: what it gives is credited (and in the store file), and the
    /// screen that asked for it finishes.
    void completedTransaction();
    /// The subscription offer: 1 over the main menu, otherwise over the world map.
    void pushVIPAlertView(int where);

    float aspectRatio = 0.0f;               ///< the window's long side over its short side
    std::uint8_t soundOn = 0;               ///< 1: effects play at full volume, 0: silent
    std::uint8_t notificationsPending = 0;  ///< the next hub entered schedules the notifications
    std::int32_t graphicsLevel = 0;         ///< the host's memory class once the menu has asked
    engine::Localization* localisationManager = nullptr;  ///< the texts loaded at launch; not owned

private:
    bool m_inBackground = false;
    /// A host answer asked for frames while the app was in the background.
    bool m_resumeOnReturn = false;

    void createView();
    void measureAspectRatio();
    void chooseDesignResolution();
    void setResourceSearchPaths();
    void loadLocalisation();
    void publish();
    void runFirstScene();
    void greetHost();
};

/// The library's start-up entry, called by the platform glue when the native library starts:
/// binds the settings store to its file in the writable folder unless a store file is open
/// already, then makes the application object (shutting down one made before, with the work
/// posted for it). Work the host posted before start-up is kept for the first frame. `env` is
/// the caller's JNI environment.
extern "C" void appStartUp(JNIEnv* env);
/// Name of the settings file in the writable folder.
inline constexpr const char* kSettingsFileName = "settings.store";
/// Shuts down as the end of the process does, from any thread: posted work stops, the published
/// pointer is cleared. On the engine thread (or before any frame) an item running is waited for
/// and the application object is destroyed; from another thread nothing is waited for (the
/// engine thread may be inside a host call) and the object stays for the engine thread, the
/// store saved.
extern "C" void appShutDown();
