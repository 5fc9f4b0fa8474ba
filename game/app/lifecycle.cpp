// The app going to the background, its music, and what a return to the app refreshes.
#include <engine/Audio.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/SettingsStore.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "app/DateGroup.h"
#include "app/EloScoreCheck.h"
#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/screenRouting.h"

namespace {

/// Away this long (s, 14 days) and a tournament score above the floor decays.
constexpr int kTournamentDecayAway = 1209600;
constexpr int kTournamentDecayFloor = 1000;
constexpr int kTournamentDecayPoints = 50;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

int musicId() { return settings().getInt("BackgroundVariable"); }

/// Whole seconds between now and a stamp, either way round; a stamp beyond reach counts as long ago.
int secondsApart(const engine::SettingsStore& store, const char* prefix, std::time_t now) {
    const double apart = std::fabs(DateGroup::secondsSince(store, prefix, now));
    constexpr double kLongest = std::numeric_limits<int>::max();
    return apart < kLongest ? static_cast<int>(apart) : std::numeric_limits<int>::max();
}

void decayTournament(int away) {
    engine::SettingsStore& store = settings();
    if (away < kTournamentDecayAway || store.getInt("QX_Version") != 1) return;
    const int score = store.getInt("pimEloScore");
    if (score <= kTournamentDecayFloor) return;
    const int decayed = std::max(score, kTournamentDecayPoints) - kTournamentDecayPoints;
    store.setInt("newEloPoints", 0);
    (void)EloScoreCheck::writeScore(store, decayed);
    screenRouting::showDecayedTournament();
}

}  // namespace

void GameApplication::applicationDidEnterBackground() {
    m_inBackground = true;
    engine::Director::getInstance().stopAnimation();
    engine::AudioEngine::shared().pauseAll();
    screenRouting::keepRunningLevel();
    // Android may kill a backgrounded app without running another line of it, and the device
    // may lose power before the app comes back: the store is on the device before this returns.
    (void)settings().sync();
}

void GameApplication::soundBGPause() { engine::AudioEngine::shared().pause(musicId()); }

void GameApplication::soundBGResume() { engine::AudioEngine::shared().resume(musicId()); }

void GameApplication::applicationWillResignActive() { soundBGPause(); }

void GameApplication::applicationDidBecomeActive() { soundBGResume(); }

void GameApplication::applicationWillTerminate() { engine::AudioEngine::shared().stop(musicId()); }

void GameApplication::pushRecord() { screenRouting::recordRunningLevel(); }

void GameApplication::realEnterForeground() {
    objcppwrapper::ObjCppInterface::setIconBadgeNumber(0);
    objcppwrapper::ObjCppInterface::cancelLocalNotification();
    engine::SettingsStore& store = settings();
    store.setBool("eventPopupShowAble", true);
    notificationsPending = 1;

    const std::time_t now = engine::currentTime();
    const int away = secondsApart(store, "backToMenuDate", now);

    if (store.getBool("inGame"))
        screenRouting::pauseRunningLevel();
    else
        screenRouting::refreshHub(away);
    decayTournament(away);
}
