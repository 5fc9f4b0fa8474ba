// The local notifications that call the player back, and the daily rewarded-boost offer.
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "app/DateGroup.h"
#include "app/GameApplication.h"
#include "app/HeartRefill.h"
#include "app/ObjCppInterface.h"
#include "app/screenRouting.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "notifications";

/// A reminder the host shows after `delay` seconds; a newer one with the same id replaces it.
struct Reminder {
    int id;
    const char* textKey;
    int delaySeconds;
};

/// Reminders for a player who was in the game.
constexpr Reminder kReturnReminders[] = {
    {1, "localNotiTimeA", 171300},
    {2, "localNotiTimeB", 603300},
    {3, "localNotiTimeA", 1726500},
};
constexpr Reminder kHeartsReminder{4, "localNotiHeart", 0};
constexpr Reminder kWheelReminder{5, "localNotiWheel", 0};
constexpr Reminder kDailyRewardReminders[] = {
    {6, "localNotiBoost1Android", 43200},
    {7, "localNotiBoost2Android", 431400},
};
// Its own id, so it does not replace the second daily-reward reminder.
constexpr Reminder kTournamentReminder{8, "localNotiTournamentAndroid", 171000};

/// A computed delay this short or shorter is not worth a notification.
constexpr int kShortestDelay = 10;
constexpr int kWheelDaySeconds = 86400;
constexpr int kDailyRewardWaitSeconds = 43200;
constexpr int kTournamentPotsNeeded = 18;
constexpr int kDailyRewardFromLevel = 2;
constexpr int kDailyRewardPopupZ = 9999;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

void schedule(const Reminder& reminder, int delaySeconds) {
    ObjCppInterface::showLocalNotification(ObjCppInterface::localizedString(reminder.textKey), delaySeconds,
                                           reminder.id);
}

void schedule(const Reminder& reminder) { schedule(reminder, reminder.delaySeconds); }

/// A seconds count as the whole number the host takes; out-of-range values are cut to its ends.
int wholeSeconds(double seconds) {
    constexpr double kMost = std::numeric_limits<int>::max();
    constexpr double kLeast = std::numeric_limits<int>::min();
    if (!(seconds > kLeast)) return std::numeric_limits<int>::min();
    if (!(seconds < kMost)) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

/// Seconds until the hearts are full again; 0 when they are full.
int secondsUntilHeartsFull(const engine::SettingsStore& store, std::time_t now) {
    const int missing = store.getInt("availableHearts") - store.getInt("iHerzLifes");
    if (missing <= 0) return 0;
    const double elapsed = DateGroup::secondsSince(store, "savedDate", now);
    return wholeSeconds(static_cast<double>(HeartRefill::periodSeconds(store)) * missing - elapsed);
}

int secondsUntilWheel(const engine::SettingsStore& store, std::time_t now) {
    return wholeSeconds(kWheelDaySeconds - std::fabs(DateGroup::secondsSince(store, "wheelDayTimer", now)));
}

bool dailyRewardOffered(const engine::SettingsStore& store) {
    return (store.getInt("IAPoptimizedAds") == 1 && store.getInt("1tempLevel") > kDailyRewardFromLevel) ||
           store.getBool("PremiumSub");
}

}  // namespace

void GameApplication::startNotifications() {
    ObjCppInterface::setIconBadgeNumber(0);
    ObjCppInterface::cancelLocalNotification();
    engine::SettingsStore& store = settings();
    const bool enabled = store.getBool("NotificationEnabled");
    const bool present = store.getBool("inGame") || store.getBool("Mapscene");
    const bool remind = present && enabled;

    if (remind)
        for (const Reminder& reminder : kReturnReminders) schedule(reminder);

    const std::time_t now = engine::currentTime();
    DateGroup::write(store, "backToMenuDate", engine::localTime(now));

    if (store.getInt("iHerzLifes") < store.getInt("availableHearts")) {
        const int delay = secondsUntilHeartsFull(store, now);
        if (delay > kShortestDelay && remind) schedule(kHeartsReminder, delay);
    }
    if (!store.getBool("WheelAvailable")) {
        const int delay = secondsUntilWheel(store, now);
        if (delay > kShortestDelay && remind) schedule(kWheelReminder, delay);
    }
    if (dailyRewardOffered(store)) {
        DateGroup::write(store, "savedDateReward", engine::localTime(now));
        store.setInt("startWithReward", 1);
        if (enabled)
            for (const Reminder& reminder : kDailyRewardReminders) schedule(reminder);
    }
    if (store.getInt("potsUnlockedTournament") >= kTournamentPotsNeeded && store.getInt("QX_Version") == 1 &&
        remind)
        schedule(kTournamentReminder);
}

void GameApplication::createDailyRewardPopup() {
    engine::SettingsStore& store = settings();
    if (store.getInt("startWithReward") != 1) return;
    // One look per scheduling: the offer is spent even when it is too early to show it.
    store.setInt("startWithReward", 0);
    const double elapsed =
        std::fabs(DateGroup::secondsSince(store, "savedDateReward", engine::currentTime()));
    if (elapsed < kDailyRewardWaitSeconds) return;
    if (store.getBool("boostPopupReward")) return;
    if (!ObjCppInterface::isAndroid() && store.getBool("PremiumSub")) return;

    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running == nullptr) {
        engine::logWarn(kTag, "no running scene for the daily reward popup");
        return;
    }
    screenRouting::showDailyRewardPopup(*running, kDailyRewardPopupZ);
}
