// The gem shop: packages and the store, the waiting state and its answers, the strip, the offer.
#include <engine/ClippingRectangleNode.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/Sprite.h>
#include <gtest/gtest.h>

#include <string>

#include "popups/PopupTest.h"
#include "popups/coinPopup.h"
#include "support/TestSupport.h"

namespace {

using popup_testing::PopupTest;
using testing_support::LogCapture;

// The tests append a package code straight behind this prefix, with no separator, so its trailing
// letters count as part of the expected product name.
constexpr const char* kProductPrefix = "at.qor.pimvale3plus.inapp";

class CoinPopupTest : public PopupTest {
protected:
    // The returned popup belongs to the scene, not to the test: once it has closed and faded, the
    // pointer may no longer be used unless a RefPtr holds it. Tests that check the first state
    // after building call open() themselves, because this helper lets 0.35 s pass.
    coinPopup* shop() {
        coinPopup* shop = open(coinPopup::newCoinPopup());
        stepSeconds(0.35f);  // the pictures have come in
        return shop;
    }
};

// One shop serves all seven rows, so every turn has to end the waiting state with withoutError()
// before the next press, or that press would be ignored. The codes do not follow the tags to the
// end: tag 7 continues the letters with "34f", while tag 6 stands apart with "32".
TEST_F(CoinPopupTest, EachPackageAsksTheStoreForItsProduct) {
    const struct {
        int tag;
        const char* code;
    } rows[] = {{1, "34a"}, {2, "34b"}, {3, "34c"}, {4, "34d"}, {5, "34e"}, {7, "34f"}, {6, "32"}};
    coinPopup* gems = shop();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        engine::MenuItem* item = itemWithTag(gems, row.tag);
        ASSERT_NE(item, nullptr);
        press(item);
        // Stops the test here when nothing was asked, since back() on an empty list is undefined.
        ASSERT_FALSE(purchasesAsked().empty());
        EXPECT_EQ(purchasesAsked().back(), std::string(kProductPrefix) + row.code);
        // Opacity 150 marks the waiting state and 0 the idle one. The close item is locked for the
        // same span, so the shop cannot be left by it while an answer is due.
        EXPECT_EQ(gems->storeWait.layer->getOpacity(), 150);
        EXPECT_FALSE(gems->closeItem->isEnabled());
        gems->withoutError();
        EXPECT_EQ(gems->storeWait.layer->getOpacity(), 0);
        EXPECT_TRUE(gems->closeItem->isEnabled());
    }
    // The last entry alone would not reveal a request sent twice. Seven presses must leave exactly
    // seven entries.
    EXPECT_EQ(purchasesAsked().size(), std::size(rows));
}

TEST_F(CoinPopupTest, ACardTapBuysItsPackageAndASecondPressWaitsForTheFirst) {
    coinPopup* gems = shop();
    // The invisible area above a package is its card.
    engine::MenuItem* card = nullptr;
    // Walks two levels, the strip's menus and then their items. The package and its card both
    // carry tag 3, so the tag alone would be ambiguous; an opacity of 1 picks out the card.
    for (engine::Node* menu : gems->cardStrip->getChildren())
        for (engine::Node* child : menu->getChildren())
            if (child->getTag() == 3 && child->getOpacity() == 1)
                card = dynamic_cast<engine::MenuItem*>(child);
    // The pointer stays null when no child matched, and also when the match is not a menu item,
    // because the dynamic_cast then fails.
    ASSERT_NE(card, nullptr);
    press(card);
    press(itemWithTag(gems, 5));
    press(itemWithTag(gems, 6));
    // The presses on 5 and 6 came while package 3 was still waiting. They are dropped and not
    // queued: after withoutError() the count rises to 2 only through a new press.
    ASSERT_EQ(purchasesAsked().size(), 1U) << "one request at a time";
    EXPECT_EQ(purchasesAsked()[0], std::string(kProductPrefix) + "34c");
    gems->withoutError();
    press(itemWithTag(gems, 5));
    EXPECT_EQ(purchasesAsked().size(), 2U);
}

TEST_F(CoinPopupTest, TheWaitingLayerIsSizedOnceOnANarrowScreen) {
    // Set before the shop is opened, because the scale is already expected to be 1.2 before the
    // first purchase.
    app()->aspectRatio = 1.25f;
    coinPopup* gems = shop();
    EXPECT_FLOAT_EQ(gems->storeWait.layer->getScale(), 1.2f);
    // Scaling the layer relative to its current size at every purchase would compound: 1.2 would
    // become 1.44 after one round. Three rounds make such growth plain.
    for (int purchase = 0; purchase < 3; ++purchase) {
        press(itemWithTag(gems, 1));
        gems->withoutError();
    }
    // Shows that every round really reached the store; otherwise an unchanged scale would prove
    // nothing.
    EXPECT_EQ(purchasesAsked().size(), 3U);
    EXPECT_FLOAT_EQ(gems->storeWait.layer->getScale(), 1.2f) << "it does not grow with every purchase";
}

TEST_F(CoinPopupTest, AFailedPurchaseShowsTheErrorPanelForItsTime) {
    coinPopup* gems = shop();
    press(itemWithTag(gems, 2));
    // Drops the sounds of the press, so the count below starts with the error.
    clearSounds();
    gems->showError();
    ASSERT_NE(gems->storeWait.errorPanel, nullptr);
    EXPECT_EQ(gems->storeWait.errorPanel->getParent(), gems);
    EXPECT_EQ(soundsPlayed("purchase_fail"), 1);
    // The error keeps the waiting layer up. It goes together with the panel, not when the answer
    // arrives.
    EXPECT_EQ(gems->storeWait.layer->getOpacity(), 150);
    stepSeconds(0.3f);
    EXPECT_EQ(gems->storeWait.errorPanel->getOpacity(), 255);
    stepSeconds(3.4f);  // 3.7 s in
    // The two checks at 3.7 s and 3.9 s enclose the moment the panel goes. The member is reset to
    // null at that point, so code that reads it must expect null outside the error's time.
    ASSERT_NE(gems->storeWait.errorPanel, nullptr);
    EXPECT_FALSE(gems->closeItem->isEnabled());
    stepSeconds(0.2f);  // 3.9 s in
    EXPECT_EQ(gems->storeWait.errorPanel, nullptr);
    EXPECT_EQ(gems->storeWait.layer->getOpacity(), 0);
    EXPECT_TRUE(gems->closeItem->isEnabled());
    // The same package is pressed again, so a failed purchase must not leave it blocked.
    press(itemWithTag(gems, 2));
    EXPECT_EQ(purchasesAsked().size(), 2U) << "the shop sells again";
}

TEST_F(CoinPopupTest, AnErrorAfterTheShopClosedShowsNothing) {
    coinPopup* gems = shop();
    // Keeps the popup alive after the map lets go of it, so the late showError() and the reads
    // below work on a living object.
    engine::RefPtr<coinPopup> held(gems);
    press(itemWithTag(gems, 2));
    gems->pushClosePopup(gems);
    clearSounds();
    // The answer arrives during the fade, when the popup still exists but has begun to close. It
    // must add no panel and play no sound.
    gems->showError();
    EXPECT_EQ(gems->storeWait.errorPanel, nullptr);
    EXPECT_EQ(soundsPlayed("purchase_fail"), 0);
    stepSeconds(0.4f);
    EXPECT_EQ(gems->getParent(), nullptr);
}

// The limit lies between 11 and 12 characters: the longer text is replaced as a whole, not cut. An
// empty price gets the dash too.
TEST_F(CoinPopupTest, PricesShowTheHostsTextOrADashWhenItCannotFit) {
    const struct {
        const char* stored;
        const char* shown;
    } rows[] = {{"1,99 €", "1,99 €"}, {"12345678901", "12345678901"}, {"123456789012", " - "}, {"", " - "}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Stored before the popup is built, as the labels are read right after opening. Each row
        // therefore needs a fresh shop.
        settings().setString("InApp_34a_Price", row.stored);
        settings().setString("InApp_32_Price", row.stored);
        coinPopup* gems = open(coinPopup::newCoinPopup());
        // Package 1 holds two labels that must carry the same text; of package 6 only the first
        // label is compared.
        EXPECT_EQ(labelTexts(itemWithTag(gems, 1)), (std::vector<std::string>{row.shown, row.shown}));
        EXPECT_EQ(labelTexts(itemWithTag(gems, 6))[0], row.shown);
        gems->pushClosePopup(gems);
        stepSeconds(0.4f);
    }
}

// The strip may stand between middle - 41 and middle + 8. From middle - 22, a free drag of 200 to
// the left would end at middle - 222, and 300 to the right from middle - 41 at middle + 259; both
// stop at the limits.
TEST_F(CoinPopupTest, TheStripSlidesWithinItsRangeAndADragBuysNothing) {
    coinPopup* gems = shop();
    const float middle = gems->visibleWidth / 2;
    const engine::Vec2 package = middleOf(itemWithTag(gems, 3));
    drag(package, {package.x - 30, package.y});
    EXPECT_FLOAT_EQ(gems->cardStrip->getPositionX(), middle - 22) << "slid by the drag";
    // Every drag starts at the same screen point, although the strip has moved under it since the
    // point was taken.
    drag(package, {package.x - 200, package.y});
    EXPECT_FLOAT_EQ(gems->cardStrip->getPositionX(), middle - 41);
    drag(package, {package.x + 300, package.y});
    EXPECT_FLOAT_EQ(gems->cardStrip->getPositionX(), middle + 8);
    EXPECT_TRUE(purchasesAsked().empty()) << "a drag that starts on a package does not buy it";
}

// Day 0 stands alone and the picture changes after days 7, 14 and 21, so the rows test both sides
// of these edges. They fit the week number rounded up, modulo three: day 8 gives 2 and picture C,
// day 15 gives 3, which is 0 again and picture A.
TEST_F(CoinPopupTest, TheOfferPictureFollowsTheWeekOfTheYear) {
    const struct {
        int day;
        const char* picture;
    } rows[] = {{0, "eventBottomAGem.png"},  {1, "eventBottomBGem.png"},  {7, "eventBottomBGem.png"},
                {8, "eventBottomCGem.png"},  {14, "eventBottomCGem.png"}, {15, "eventBottomAGem.png"},
                {21, "eventBottomAGem.png"}, {22, "eventBottomBGem.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day);
        // The day has to be pinned before the shop is built, since the picture is checked without
        // letting any time pass.
        pinLocal(row.day, 10, 0, 0);
        coinPopup* gems = open(coinPopup::newCoinPopup());
        EXPECT_EQ(pictureOf(gems->offerBottom), row.picture);
        gems->pushClosePopup(gems);
        stepSeconds(0.4f);
    }
}

TEST_F(CoinPopupTest, TheOfferCountsDownToMidnightAndThenMakesWayForThePlainBottom) {
    // Two seconds before midnight, so two steps of one second reach the end. Hours are shown
    // without a leading zero, minutes and seconds with one.
    pinLocal(40, 23, 59, 58);
    coinPopup* gems = open(coinPopup::newCoinPopup());
    EXPECT_EQ(gems->countdownLabel->getString(), "0:00:02");
    EXPECT_TRUE(gems->offerBottom->isVisible());
    EXPECT_FALSE(gems->noEventBottom->isVisible());
    stepSeconds(1.0f);
    EXPECT_EQ(gems->countdownLabel->getString(), "0:00:01");
    EXPECT_TRUE(gems->countdownLabel->isVisible());
    stepSeconds(1.0f);
    EXPECT_FALSE(gems->countdownLabel->isVisible());
    EXPECT_FALSE(gems->countdownShadow->isVisible());
    EXPECT_FALSE(gems->offerBottom->isVisible());
    EXPECT_TRUE(gems->noEventBottom->isVisible());
    // Passing midnight must not start the next day's offer in a shop that is still open.
    stepSeconds(3.0f);
    EXPECT_FALSE(gems->offerBottom->isVisible()) << "until the shop is opened again";

    gems->pushClosePopup(gems);
    stepSeconds(0.4f);
    // From 13:04:05 to midnight there are 10 h 55 min 55 s.
    pinLocal(41, 13, 4, 5);
    gems = open(coinPopup::newCoinPopup());
    EXPECT_EQ(gems->countdownLabel->getString(), "10:55:55");
}

// The first row meets every condition, and each later row breaks exactly one, so a failing row
// names the check that was lost. Levels 2 and 3 are the two sides of the level limit.
TEST_F(CoinPopupTest, TheVideoButtonComesOnlyWhenThePlayerMayWatchAVideo) {
    const struct {
        const char* name;
        bool tutorialDone;
        int adsMode;
        int level;
        int videoReady;
        bool button;
    } rows[] = {{"all met", true, 1, 3, 1, true},
                {"tutorial running", false, 1, 3, 1, false},
                {"other ads mode", true, 0, 3, 1, false},
                {"early level", true, 1, 2, 1, false},
                {"no video ready", true, 1, 3, 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("tutorialFinish", row.tutorialDone);
        settings().setInt("IAPoptimizedAds", row.adsMode);
        settings().setInt("1tempLevel", row.level);
        answer("isVideoAdReady", "()Z", row.videoReady);
        coinPopup* gems = open(coinPopup::newCoinPopup());
        EXPECT_EQ(gems->videoButton != nullptr, row.button);
        // Asking again must neither add a second button where one exists nor get round the
        // conditions where they are not met.
        gems->createVideoButton();
        EXPECT_EQ(gems->videoButton != nullptr, row.button);
        if (row.button) {
            EXPECT_EQ(gems->videoMenu->getChildrenCount(), 1U) << "one button however often it is asked for";
            // Removal also clears the member, which lets the next createVideoButton() build a new
            // button.
            gems->removeVideoButton();
            EXPECT_EQ(gems->videoButton, nullptr);
            gems->createVideoButton();
            ASSERT_NE(gems->videoButton, nullptr);
            answer("showVideoShop", "()V");
            press(gems->videoButton);
            EXPECT_EQ(callsOf("showVideoShop").size(), 1U) << "the map's video";
        }
        gems->pushClosePopup(gems);
        stepSeconds(0.4f);
    }
}

TEST_F(CoinPopupTest, ClosingCheersForNewGemsAndRefreshesTheScreenBelow) {
    settings().setInt("tempGems", 50);
    coinPopup* gems = shop();
    // The stored count grows while the shop is open, from 50 to 130. Closing compares it with the
    // count at opening.
    settings().setInt("tempGems", 130);
    // Starts after the shop was built, so that a message logged while opening cannot satisfy the
    // check.
    LogCapture log;
    clearSounds();
    press(gems->closeItem);
    EXPECT_EQ(soundsPlayed("purchase_successful"), 1);
    EXPECT_EQ(soundsPlayed("Button"), 1);
    EXPECT_TRUE(log.contains("updateCoins")) << "the map's gem counter";
    // The listener is switched off at the start of closing, before any frame of the fade has run.
    EXPECT_FALSE(gems->touchListener->isEnabled());

    // This shop opens with 130 already stored, so closing it finds no difference and does not
    // cheer.
    gems = shop();
    clearSounds();
    gems->pushClosePopup(gems);
    EXPECT_EQ(soundsPlayed("purchase_successful"), 0) << "no change while it was open";
}

}  // namespace
