// The reminders handed to the host, and the once-a-day rewarded-boost offer.
#include <engine/Host.h>
#include <engine/Localization.h>
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/LaunchedAppTest.h"
#include "popups/dailyRewardedBoost.h"
#include "support/Fixtures.h"

namespace {

using app_testing::LaunchedAppTest;

/// (text, delay, id) as the host received it.
using Shown = std::tuple<std::string, int, int>;

// Fixture that catches the reminders at the host boundary: showLocalNotification is answered by a
// stub, and the tests read text, delay and id back from the host call log.
class Notifications : public LaunchedAppTest {
protected:
    void SetUp() override {
        // The launch comes first because it loads texts of its own, which would replace the ones
        // set below.
        LaunchedAppTest::SetUp();
        engine::registerHostMethod(objcppwrapper::AppActivityClassName, "showLocalNotification",
                                   "(Ljava/lang/String;II)V", engine::hostAnswer(0));
        // Texts that show which key was looked up.
        const std::string file = state().dir().file("texts.json");
        ASSERT_TRUE(testing_support::writeFile(file, R"({"localNotiTimeA":"A","localNotiTimeB":"B",
            "localNotiHeart":"H","localNotiWheel":"W","localNotiBoost1Android":"R1",
            "localNotiBoost2Android":"R2","localNotiTournamentAndroid":"T"})"));
        engine::Localization texts;
        ASSERT_TRUE(texts.load(file));
        engine::Localization::setCurrent(std::move(texts));
        // Drops the calls made during the launch, so that the log starts with what the test
        // triggers.
        engine::clearHostCallLog();
    }

    [[nodiscard]] static std::vector<Shown> shown() {
        std::vector<Shown> result;
        // Keeps the order of the calls, which the tests compare along with the content.
        for (const engine::HostCall& call : hostLog()) {
            if (call.method != "showLocalNotification") continue;
            result.emplace_back(std::get<std::string>(call.args[0]), std::get<int>(call.args[1]),
                                std::get<int>(call.args[2]));
        }
        return result;
    }

    /// A store where every reminder has a reason: hearts missing, wheel spent, rewards, tournament.
    static void everyReason() {
        settings().setBool("NotificationEnabled", true);
        settings().setBool("Mapscene", true);
        settings().setInt("availableHearts", 10);
        settings().setInt("iHerzLifes", 7);
        stampDate("savedDate", kNoon - 100);
        settings().setBool("WheelAvailable", false);
        stampDate("wheelDayTimer", kNoon - 86000);
        settings().setInt("IAPoptimizedAds", 1);
        settings().setInt("1tempLevel", 3);
        settings().setInt("potsUnlockedTournament", 18);
        settings().setInt("QX_Version", 1);
    }
};

// Some delays count down from a stored date: the heart takes 5400 seconds, of which 100 have
// passed, leaving 5300; the wheel takes 86400, of which 86000 have passed, leaving 400. The others
// are fixed, such as 171300, two days less 25 minutes.
TEST_F(Notifications, OnTheMapEveryReminderHasItsOwnId) {
    everyReason();
    app()->startNotifications();
    const std::vector<Shown> expected = {
        {"A", 171300, 1}, {"B", 603300, 2}, {"A", 1726500, 3}, {"H", 5300, 4},
        {"W", 400, 5},    {"R1", 43200, 6}, {"R2", 431400, 7}, {"T", 171000, 8},
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(DateGroup::toTime(settings(), "backToMenuDate"), kNoon);
    EXPECT_EQ(DateGroup::toTime(settings(), "savedDateReward"), kNoon);
    EXPECT_EQ(settings().getInt("startWithReward"), 1);
}

// Each row starts from a store that gives all eight reminders and changes one condition, so the
// missing ids show what that condition controls. A heart or wheel due in 10 seconds gets no
// reminder, whereas the wheel's 400 seconds in the test above do. The limits sit between levels 2
// and 3 and between 17 and 18 pots.
TEST_F(Notifications, StoresDecideWhichRemindersGo) {
    const struct {
        const char* name;
        void (*change)();
        std::vector<int> ids;
    } rows[] = {
        {"notifications off", [] { settings().setBool("NotificationEnabled", false); }, {}},
        {"main menu", [] { settings().setBool("Mapscene", false); }, {6, 7}},
        {"in a level",
         [] {
             settings().setBool("Mapscene", false);
             settings().setBool("inGame", true);
         },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"hearts full", [] { settings().setInt("iHerzLifes", 10); }, {1, 2, 3, 5, 6, 7, 8}},
        {"ghoul town hearts", [] { settings().setBool("ghoulTownEnabled", true); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"heart due in 10 s", [] { stampDate("savedDate", kNoon - 5390); }, {1, 2, 3, 5, 6, 7, 8}},
        {"wheel due in 10 s", [] { stampDate("wheelDayTimer", kNoon - 86390); }, {1, 2, 3, 4, 6, 7, 8}},
        {"wheel ready", [] { settings().setBool("WheelAvailable", true); }, {1, 2, 3, 4, 6, 7, 8}},
        {"early levels", [] { settings().setInt("1tempLevel", 2); }, {1, 2, 3, 4, 5, 8}},
        {"early levels, subscriber",
         [] {
             settings().setInt("1tempLevel", 2);
             // A subscriber gets the two boost reminders, 6 and 7, even at a level that is
             // otherwise too low.
             settings().setBool("PremiumSub", true);
         },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"few tournament pots",
         [] { settings().setInt("potsUnlockedTournament", 17); },
         {1, 2, 3, 4, 5, 6, 7}},
        {"edition 2", [] { settings().setInt("QX_Version", 2); }, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // everyReason() does not touch these three keys, so they are reset here, or an earlier
        // row's change would carry over.
        settings().setBool("inGame", false);
        settings().setBool("ghoulTownEnabled", false);
        settings().setBool("PremiumSub", false);
        everyReason();
        // Has to follow everyReason(), which would otherwise overwrite the row's change.
        row.change();
        engine::clearHostCallLog();
        app()->startNotifications();
        std::vector<int> ids;
        for (const Shown& s : shown()) ids.push_back(std::get<2>(s));
        EXPECT_EQ(ids, row.ids);
    }
}

// With 100 seconds already passed, the delays stand for 5400 seconds per heart normally, 1800 with
// premium and 900 with premium and ghoul town together.
TEST_F(Notifications, HeartDelayFollowsTheHeartSpeed) {
    const struct {
        bool ghoulTown, premium;
        int delay;
    } rows[] = {{false, false, 5300}, {false, true, 1700}, {true, true, 800}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.delay);
        everyReason();
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setBool("PremiumSub", row.premium);
        engine::clearHostCallLog();
        app()->startNotifications();
        // Stays at -1 when no reminder with id 4 was sent, which matches no row and so fails the
        // check.
        int delay = -1;
        for (const Shown& s : shown())
            if (std::get<2>(s) == 4) delay = std::get<1>(s);
        EXPECT_EQ(delay, row.delay);
    }
}

// The switch silences the reminders only; the date and flag that the daily reward popup relies on
// are still written.
TEST_F(Notifications, WithNotificationsOffTheRewardIsStillStamped) {
    everyReason();
    settings().setBool("NotificationEnabled", false);
    app()->startNotifications();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(settings().getInt("startWithReward"), 1);
    EXPECT_EQ(DateGroup::toTime(settings(), "savedDateReward"), kNoon);
}

// The popup is due from 43200 seconds after the stamp, not at 43199, and an open boost popup holds
// it back even at 50000.
TEST_F(Notifications, DailyRewardPopupOnceTwelveHoursAfterTheStamp) {
    const struct {
        std::time_t after;
        bool boostPopupOpen;
        bool shows;
    } rows[] = {{11 * 3600, false, false}, {43199, false, false}, {43200, false, true}, {50000, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.after);
        stampDate("savedDateReward", kNoon);
        settings().setInt("startWithReward", 1);
        settings().setBool("boostPopupReward", row.boostPopupOpen);
        engine::pinTime(kNoon + row.after);
        app()->createDailyRewardPopup();
        dailyRewardedBoost* popup = dailyRewardedBoost::sharedInstance();
        EXPECT_EQ(popup != nullptr, row.shows);
        // Looked at once per scheduling, shown or not.
        EXPECT_EQ(settings().getInt("startWithReward"), 0);
        if (popup != nullptr) {
            EXPECT_EQ(popup->getParent(), running());
            EXPECT_EQ(popup->getLocalZOrder(), 9999);
            // Removed before the second call, so that a popup found afterwards could only be a new
            // one.
            popup->removeFromParent();
            stepFrames(1);
        }
        // The clock has not moved, yet nothing appears, because the first call has already used up
        // "startWithReward".
        app()->createDailyRewardPopup();
        EXPECT_EQ(dailyRewardedBoost::sharedInstance(), nullptr);
    }
}

}  // namespace
