/*
 * Checks that opening the gift credits it at once, that the video credits it a second time and no
 * more, and that a tap beside it leaves it open. Results are read from the settings, and
 * relaunch() shows that they outlast the running app.
 */
#include <gtest/gtest.h>

#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>

#include "app/DateGroup.h"
#include "popups/PopupTest.h"
#include "popups/giftPopup.h"

namespace {

using popup_testing::PopupTest;

using GiftPopupTest = PopupTest;

TEST_F(GiftPopupTest, OpeningCreditsEightGemsAndStampsTheDayBeforeAnyTouch) {
    settings().setInt("tempGems", 5);
    settings().setBool("GiftAvailable", true);
    // Moves the clock on, so that a stamp of zero age can only have been written at opening.
    engine::advancePinnedTime(3 * 3600);
    giftPopup* gift = open(giftPopup::newGiftPopup(), 190);
    EXPECT_EQ(settings().getInt("tempGems"), 13);
    EXPECT_FALSE(settings().getBool("GiftAvailable"));
    EXPECT_DOUBLE_EQ(DateGroup::secondsSince(settings(), "giftDayTimer", engine::currentTime()), 0);
    ASSERT_NE(gift->doubleItem, nullptr);
    EXPECT_FALSE(gift->doubleItem->isVisible()) << "the double button is built hidden";
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("tempGems"), 13);
}

TEST_F(GiftPopupTest, TheVideoDoublesTheGiftOnce) {
    settings().setInt("tempGems", 0);
    giftPopup* gift = open(giftPopup::newGiftPopup(), 190);
    gift->getReward();
    // The second call must be ignored: 8 from opening and 8 from the first reward make 16, not 24.
    gift->getReward();
    EXPECT_EQ(settings().getInt("tempGems"), 16);
    EXPECT_EQ(gift->amountLabel->getString(), "16");
    EXPECT_FALSE(gift->doubleItem->isEnabled());
    EXPECT_FALSE(settings().getBool("giftVideoAvailable"));
    gift->pushClosePopup(gift);
    stepFrames(30);
    EXPECT_FALSE(settings().getBool("giftPopup"));
    EXPECT_EQ(giftPopup::sharedInstance(), nullptr);
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("tempGems"), 16);
}

TEST_F(GiftPopupTest, ATapBesideTheGiftKeepsItOpen) {
    giftPopup* gift = open(giftPopup::newGiftPopup(), 190);
    tap({5, 5});
    stepFrames(1);
    EXPECT_EQ(giftPopup::sharedInstance(), gift);
}

}  // namespace
