/*
 * Checks what the lobby does as time passes: the hearts countdown, gold pots landing on the wheel
 * button, and the buttons that popups hide or rebuild. Two kinds of time are in play, the pinned
 * wall clock that stored dates are compared with and the frame time that drives scheduled calls
 * and animations. Stepping frames alone leaves the wall clock to its pin, so a test that needs
 * both moves them together. Settings that shape the lobby are written before it is entered, since
 * it is built from them.
 */
#include "map/dailyChallengeScene.h"

#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <string>

#include "app/LaunchedAppTest.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"
#include "support/Fixtures.h"

namespace {

using app_testing::LaunchedAppTest;

/// The lobby of a player on level 10, at noon in UTC.
class LobbyHubTimers : public LaunchedAppTest {
protected:
    void SetUp() override {
        LaunchedAppTest::SetUp();
        const testing_support::PictureFile pictures[] = {
            {"luckyWheelButton.png", 60, 60}, {"luckyWheelEmptyButton.png", 60, 60}, {"large_popup.png"},
            {"dailyGiftButtonFree.png", 30, 30}, {"timeLeftBack.png"}, {"BackMap.png"}};
        testing_support::providePictures(state().dir(), pictures);
        stampDate("resetTime", kNoon);  // a mission period that has just begun
        settings().setInt("1tempLevel", 10);
        settings().setInt("availableHearts", 10);
        settings().setBool("PremiumSub", false);
        settings().setBool("ghoulTownEnabled", false);
    }

    static dailyChallengeScene& enter() { return *showHub<dailyChallengeScene>(); }

    // Gives "(none)" instead of reading through a null label, so a missing display fails as a text
    // mismatch.
    static std::string heartsText(const dailyChallengeScene& lobby) {
        return lobby.heartsDisplay.label != nullptr ? lobby.heartsDisplay.label->getString() : "(none)";
    }
    // Moves the wall clock first and then the frames, so the scheduled calls of each second
    // already see the new time.
    static void live(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            engine::advancePinnedTime(1);
            stepSeconds(1.0f);
        }
    }
};

// The refresh repairs both the stored number, 2 back to 10, and the label, even when the label
// alone was changed.
TEST_F(LobbyHubTimers, UnlimitedHeartsAreShownAgainEveryHalfSecond) {
    dailyChallengeScene& lobby = enter();
    ASSERT_TRUE(lobby.unlimitedHearts);
    settings().setInt("iHerzLifes", 2);
    stepSeconds(0.6f);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 10);
    EXPECT_EQ(heartsText(lobby), "∞");
    lobby.heartsDisplay.label->setString("stale");
    stepSeconds(0.5f);
    EXPECT_EQ(heartsText(lobby), "∞");
}

TEST_F(LobbyHubTimers, CountedHeartsFollowTheClockBetweenTheRecomputations) {
    dailyChallengeScene& lobby = enter();
    // Entering turns unlimited hearts on, so counted hearts must be chosen after it.
    lobby.unlimitedHearts = false;
    settings().setInt("iHerzLifes", 3);
    // A heart takes 1800 s. With 1795 s gone 5 s remain; after 3 s the label reads 00:02, and 2 s
    // later the fourth heart arrives and a full 30:00 begins.
    stampDate("savedDate", kNoon - 1795);
    stepSeconds(0.6f);
    EXPECT_EQ(heartsText(lobby), "00:05");
    live(3);
    EXPECT_EQ(heartsText(lobby), "00:02");
    live(2);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
    EXPECT_EQ(lobby.hearts, 4);
    EXPECT_EQ(heartsText(lobby), "30:00");
}

// Unlike the wheel, this popup does not set busy.
TEST_F(LobbyHubTimers, TheHeartButtonOpensThePopupAboveTheLobbyAndLeavesItFree) {
    dailyChallengeScene& lobby = enter();
    lobby.pushHeart(nullptr);
    ASSERT_NE(heartPopup::sharedInstance(), nullptr);
    EXPECT_EQ(heartPopup::sharedInstance()->getParent(), &lobby);
    EXPECT_FALSE(lobby.busy);
    EXPECT_EQ(lobby.gemLabel->getLocalZOrder(), 100) << "the balance stays in sight";
}

// The store takes 7 + 3 = 10 on entry, while the label starts at 7 and catches up. The pots land
// at 3.8, 4.2 and 4.6 s, and the checks at 3.9, 4.3 and 4.7 s each fall just after one.
TEST_F(LobbyHubTimers, PotsLandOnTheButtonFourTenthsOfASecondApart) {
    settings().setBool("WheelAvailable", true);
    settings().setInt("WheelGoldPots", 7);
    settings().setInt("newWheelGoldPots", 3);
    dailyChallengeScene& lobby = enter();
    EXPECT_EQ(settings().getInt("WheelGoldPots"), 10);
    ASSERT_NE(lobby.wheel.potsLabel, nullptr);
    EXPECT_EQ(lobby.wheel.potsLabel->getString(), "7");
    // The first pot lands 2 s + 1.8 s after the build, each further one 0.4 s later.
    stepSeconds(3.9f);
    EXPECT_EQ(lobby.wheel.potsLabel->getString(), "8");
    stepSeconds(0.4f);
    EXPECT_EQ(lobby.wheel.potsLabel->getString(), "9");
    stepSeconds(0.4f);
    EXPECT_EQ(lobby.wheel.potsLabel->getString(), "10");
}

TEST_F(LobbyHubTimers, TheWheelHidesTheLobbysButtonsAndItsCloseBringsThemBack) {
    answer("getOnline", "()Z", 1);
    settings().setBool("WheelAvailable", true);
    settings().setInt("WheelGoldPots", 10);
    dailyChallengeScene& lobby = enter();
    ASSERT_NE(lobby.backButton, nullptr);
    lobby.pushWheel(nullptr);
    ASSERT_NE(wheelPopup::sharedInstance(), nullptr);
    EXPECT_EQ(wheelPopup::sharedInstance()->getParent(), &lobby);
    EXPECT_TRUE(lobby.busy);
    EXPECT_FALSE(lobby.backButton->isVisible());
    EXPECT_FALSE(lobby.wheelButton->isVisible());

    // The spin took the free spin: the rebuilt button counts the day down.
    settings().setBool("WheelAvailable", false);
    // The result of the spin has to be in the store before updateFromWheel, which builds the new
    // button from it.
    settings().setInt("WheelGoldPots", 0);
    stampDate("wheelDayTimer", kNoon);
    lobby.updateFromWheel();
    EXPECT_FALSE(lobby.busy);
    EXPECT_TRUE(lobby.backButton->isVisible());
    // The button is read from the lobby again, because the one seen before the spin has been
    // replaced.
    ASSERT_NE(lobby.wheelButton, nullptr);
    EXPECT_TRUE(lobby.wheelButton->isVisible());
    ASSERT_NE(lobby.wheel.hoursLabel, nullptr);
    EXPECT_EQ(lobby.wheel.hoursLabel->getString(), "24");
    EXPECT_TRUE(lobby.isScheduled("calculateWheelTime"));
}

// The order of 99 belongs to the button's parent, which is what the lobby sorts among its
// children; the gem label stands one higher, at 100.
TEST_F(LobbyHubTimers, TheGiftButtonStandsInTheLobbysCornerAboveItsPopups) {
    settings().setBool("tutorialFinish", true);
    settings().setInt("IAPoptimizedAds", 1);
    answer("isVideoAdReady", "()Z", 1);
    dailyChallengeScene& lobby = enter();
    lobby.createDailyGift();
    ASSERT_NE(lobby.giftButton, nullptr);
    ASSERT_NE(lobby.giftButton->getParent(), nullptr);
    EXPECT_EQ(lobby.giftButton->getParent()->getLocalZOrder(), 99);
    answer("isVideoAdReady", "()Z", 0);
    lobby.removeDailyGift();
    EXPECT_EQ(lobby.giftButton, nullptr);
    // Looking the picture up by name shows that it left the lobby too, and that not just the
    // pointer was cleared.
    EXPECT_EQ(lobby.getChildByName("dailyGiftButtonFree.png"), nullptr);
}

}  // namespace
