/*
 * Tests how hearts come back over time, how the popup shows them and how they are bought.
 * openWith() writes a heart count and a refill date to the settings and then opens the popup,
 * whose catch-up credits what is due, moves the date on and sets the status text.
 * HeartRefill::catchUp works on the same two stored values, so calling it afterwards shows whether
 * a heart could be credited twice. Mode flags and gems have to be in the settings before the popup
 * needs them, and relaunch() checks what was really saved.
 */
#include <gtest/gtest.h>

#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>

#include <string>

#include "app/DateGroup.h"
#include "app/HeartRefill.h"
#include "popups/PopupTest.h"
#include "popups/coinPopup.h"
#include "popups/heartPopup.h"
#include "support/ScopedEnv.h"

namespace {

using popup_testing::PopupTest;

constexpr int kMaximum = 10;

/// The hearts popup over the map, past the first levels, with limited hearts.
class HeartPopupTest : public PopupTest {
protected:
    // The base set-up has to come first. Level 10 matters because hearts are free in the first
    // levels, where nothing would be counted.
    void SetUp() override {
        PopupTest::SetUp();
        settings().setBool("UnlimitedHearts", false);
        settings().setInt("1tempLevel", 10);
        settings().setInt("availableHearts", kMaximum);
        settings().setBool("ghoulTownEnabled", false);
        settings().setBool("PremiumSub", false);
        map->highestLevel = 10;  // the map below counts hearts too, as its build would
    }

    /// `hearts` of the maximum, the refill date `secondsAgo` before now, then the popup opened.
    heartPopup* openWith(int hearts, int secondsAgo) {
        // A negative secondsAgo puts the refill date ahead of now.
        settings().setInt("iHerzLifes", hearts);
        stampDate("savedDate", engine::currentTime() - secondsAgo);
        heartPopup* popup = open(heartPopup::newgameHeartPopup());
        stepFrames(30);  // the panel has come down
        return popup;
    }

    // Gives "(none)" for a missing popup or label, so a comparison fails with a readable text
    // instead of a crash.
    static std::string status(const heartPopup* popup) {
        return popup != nullptr && popup->statusLabel != nullptr ? popup->statusLabel->getString() : "(none)";
    }

    static double dateAge() {
        return DateGroup::secondsSince(settings(), "savedDate", engine::currentTime());
    }
};

// The date moves by whole periods only, so the started one is kept. With ghoulTown a period is 300
// s: 700 s give two hearts, 100 s remain and 200 s are left, shown as 03:20. Plain hearts take
// 1800 s, premium ones 600 s. At the maximum the date moves just for the hearts credited: from 8
// hearts a day's absence adds 2, so it moves 3600 s.
TEST_F(HeartPopupTest, OpeningCreditsTheHeartsDueByModeAndKeepsThemInTheStoreFile) {
    const struct {
        const char* name;
        bool ghoulTown;
        bool premium;
        int hearts;
        int secondsAgo;
        int storedAfter;
        const char* shown;
        double dateAgeAfter;  ///< seconds since the refill date after the catch-up
    } rows[] = {
        {"plain, a second after the period", false, false, 3, 1801, 4, "29:59", 1},
        {"plain, five seconds before it", false, false, 3, 1795, 3, "00:05", 1795},
        {"ghoulTown, two periods and more", true, false, 3, 700, 5, "03:20", 100},
        {"premium, just after", false, true, 3, 605, 4, "09:55", 5},
        {"premium, just before", false, true, 3, 595, 3, "00:05", 595},
        {"a date ahead of now starts again from now", false, false, 3, -500, 3, "30:00", 0},
        {"a long absence stops at the maximum", false, false, 8, 86400, kMaximum, "-", 86400 - 2 * 1800},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setBool("PremiumSub", row.premium);
        heartPopup* popup = openWith(row.hearts, row.secondsAgo);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(status(popup), row.shown);
        EXPECT_EQ(settings().getInt("iHerzLifes"), row.storedAfter);
        EXPECT_DOUBLE_EQ(dateAge(), row.dateAgeAfter);
        // The hub's own count finds nothing more due: the popup's heart is the stored one.
        const HeartRefill::State hub = HeartRefill::catchUp(settings(), engine::currentTime());
        // A credit here would mean that the popup had raised the count without moving the date.
        EXPECT_EQ(hub.credited, 0);
        EXPECT_EQ(hub.hearts, row.storedAfter);
        popup->pushClosePopup(popup);
        stepFrames(30);
    }
    // What the popup credited survives a kill.
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("iHerzLifes"), kMaximum);
    EXPECT_DOUBLE_EQ(dateAge(), 86400 - 2 * 1800);
}

TEST_F(HeartPopupTest, APeriodAcrossTheSpringClockChangeIsStillThirtyMinutes) {
    const testing_support::ScopedEnv vienna("TZ", "Europe/Vienna");
    // 2024-03-31 01:10 UTC: ten minutes after the clocks in Vienna went from 02:00 to 03:00.
    engine::pinTime(1711847400 + 600);
    // The refill date lies before the clock change and now lies after it. Subtracting wall clock
    // times would add an hour and give 5401 s, which is three hearts instead of one.
    heartPopup* popup = openWith(3, 1801);
    EXPECT_EQ(status(popup), "29:59");
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
    EXPECT_DOUBLE_EQ(dateAge(), 1);
}

TEST_F(HeartPopupTest, TheCountdownCreditsTheHeartAtZeroOnceWhileTheHubCountsToo) {
    heartPopup* popup = openWith(3, 1795);
    ASSERT_EQ(status(popup), "00:05");
    for (int second = 0; second < 5; ++second) {
        // The clock moves before the frames run, so the popup's tick sees the new second. After
        // five rounds the date is 1800 s old and exactly one heart is due.
        engine::advancePinnedTime(1);
        stepSeconds(1.0f);
    }
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
    // At zero the countdown starts over with a full period.
    EXPECT_EQ(status(popup), "30:00");
    // The hub's tick at the same second: the date has moved on already.
    EXPECT_EQ(HeartRefill::catchUp(settings(), engine::currentTime()).credited, 0);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
}

// The button depends on the count after crediting. In the last row 9 hearts are stored, but the
// one due makes 10, so no video is offered. The item exists in every row; only its visibility
// changes.
TEST_F(HeartPopupTest, TheVideoButtonFollowsTheCountAfterTheCatchUp) {
    answer("isVideoAdReady", "()Z", 1);
    const struct {
        const char* name;
        int hearts;
        int secondsAgo;
        bool shown;
        const char* status;
    } rows[] = {
        {"missing hearts", 5, 60, true, "29:00"},
        {"full", kMaximum, 60, false, "-"},
        {"the last heart came back while away", kMaximum - 1, 1801, false, "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        heartPopup* popup = openWith(row.hearts, row.secondsAgo);
        ASSERT_NE(popup->videoItem, nullptr);
        EXPECT_EQ(popup->videoItem->isVisible(), row.shown);
        EXPECT_EQ(status(popup), row.status);
        popup->pushClosePopup(popup);
        stepFrames(30);
    }
}

// The limit is what five more would make: 5 + 5 just reaches the maximum of 10, while 6 + 5 would
// be 11. The item is moved and not removed, so its pointer stays valid.
TEST_F(HeartPopupTest, FiveHeartsThatWouldOverflowMoveOffScreen) {
    const struct {
        int hearts;
        bool crowded;
    } rows[] = {{5, false}, {6, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hearts);
        heartPopup* popup = openWith(row.hearts, 60);
        ASSERT_NE(popup->buyFiveItem, nullptr);
        const float x = middleOf(popup->buyFiveItem).x;
        EXPECT_EQ(x > 480.0f, row.crowded) << x;
        EXPECT_LT(middleOf(popup->buyUnlimitedItem).x, 480.0f);
        popup->pushClosePopup(popup);
        stepFrames(30);
    }
}

// Five hearts cost 24 gems. With 23 nothing is deducted or added, and the hearts popup stays for a
// second try; with 24 the gems drop to 0 and the hearts rise from 2 to 7. The refill date is only
// 60 s old, so no refill can blur the counts.
TEST_F(HeartPopupTest, BuyingFiveWithOneGemTooFewOpensTheGemShopAndWithEnoughCloses) {
    settings().setInt("tempGems", 23);
    heartPopup* popup = openWith(2, 60);
    press(popup->buyFiveItem);
    stepFrames(1);
    EXPECT_NE(coinPopup::sharedInstance(), nullptr);
    EXPECT_EQ(settings().getInt("tempGems"), 23);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 2);
    EXPECT_EQ(heartPopup::sharedInstance(), popup) << "stays open under the gem shop";
    coinPopup::sharedInstance()->pushClosePopup(nullptr);
    stepFrames(30);

    settings().setInt("tempGems", 24);
    press(popup->buyFiveItem);
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), 0);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 7);
    EXPECT_EQ(heartPopup::sharedInstance(), nullptr);
    EXPECT_FALSE(settings().getBool("heartPopup"));
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("tempGems"), 0);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 7);
}

TEST_F(HeartPopupTest, UnlimitedHeartsShowInfinityWithTheBadgeAndRefusePurchases) {
    settings().setInt("tempGems", 200);
    heartPopup* popup = openWith(2, 60);
    press(popup->buyUnlimitedItem);
    stepFrames(30);
    // The price is 149 gems: 200 - 149 = 51.
    EXPECT_EQ(settings().getInt("tempGems"), 51);
    EXPECT_EQ(settings().getInt("iHerzLifes"), kMaximum);
    EXPECT_TRUE(settings().getBool("UnlimitedHearts"));
    EXPECT_DOUBLE_EQ(DateGroup::secondsSince(settings(), "infinityDate", engine::currentTime()), 0);

    // They do not run out: the badge says 12h, but a day later they are still unlimited.
    engine::advancePinnedTime(86400);
    popup = openWith(4, 60);
    EXPECT_EQ(status(popup), "∞");
    ASSERT_EQ(popup->statusLabel->getChildren().size(), 1u);
    EXPECT_EQ(labelTexts(popup->statusLabel), std::vector<std::string>{"12h"});
    EXPECT_EQ(popup->buyFiveItem->getOpacity(), 50);
    EXPECT_EQ(popup->buyUnlimitedItem->getOpacity(), 50);
    // The map below knows the hearts are unlimited and shows them full.
    const int hearts = settings().getInt("iHerzLifes");
    // The 51 gems left would pay for five hearts, so the refusal can only come from the unlimited
    // state, not from a lack of gems.
    press(popup->buyFiveItem);
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), 51);
    EXPECT_EQ(settings().getInt("iHerzLifes"), hearts) << "no refill while unlimited";
    EXPECT_EQ(heartPopup::sharedInstance(), popup);
}

TEST_F(HeartPopupTest, TheFirstLevelsShowFreeHeartsWithoutABadge) {
    settings().setInt("1tempLevel", 3);
    // 5000 s would be worth two hearts in plain mode, yet the stored count stays at 1: at level 3
    // nothing is credited.
    heartPopup* popup = openWith(1, 5000);
    EXPECT_EQ(status(popup), "∞");
    EXPECT_TRUE(popup->statusLabel->getChildren().empty());
    EXPECT_EQ(settings().getInt("iHerzLifes"), 1);
}

TEST_F(HeartPopupTest, TheVideoGivesOneHeartOnce) {
    heartPopup* popup = openWith(4, 60);
    popup->getReward();
    // Called before any frame runs, so the popup still exists. The second reward must change
    // nothing, or the count would be 6.
    popup->getReward();
    stepFrames(30);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 5);
    EXPECT_FALSE(settings().getBool("heartVideoAvailable"));
    EXPECT_EQ(heartPopup::sharedInstance(), nullptr);
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("iHerzLifes"), 5);
}

}  // namespace
