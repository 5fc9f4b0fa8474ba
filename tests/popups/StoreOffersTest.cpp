// The subscription offer and the sale offer: their plans and package, the store's waiting state
// as they differ from the gem shop, their countdown and what their close hands back.
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Sprite.h>
#include <engine/View.h>
#include <gtest/gtest.h>

#include <string>

#include "app/GameServiceConfig.h"
#include "popups/PopupTest.h"
#include "popups/coinPopup.h"
#include "popups/eventPopup.h"
#include "popups/subscriptionPopup.h"
#include "support/TestSupport.h"

namespace {

using popup_testing::PopupTest;
using testing_support::LogCapture;

// A product name is this prefix with a two-digit code put straight after it, so the monthly plan's
// 51 makes "at.qor.pimvale3plus.inapp51".
constexpr const char* kProductPrefix = "at.qor.pimvale3plus.inapp";

class SubscriptionOffer : public PopupTest {
protected:
    // Opens the offer and runs 0.35 s of frames before handing it over, so a test meets it after
    // that much of its opening. Prices, shop flags and the view therefore have to be in place
    // before the call.
    subscriptionPopup* offer() {
        subscriptionPopup* offer = open(subscriptionPopup::newSubscriptionPopup());
        stepSeconds(0.35f);
        return offer;
    }
};

TEST_F(SubscriptionOffer, TheChosenPlanIsTheOneBought) {
    // The last column is the code expected. Neighbouring rows expect different codes, which
    // matters because the list of purchases grows over the rows: if a row asked for nothing,
    // back() would give the code of the row before and the comparison would fail.
    const struct {
        const char* name;
        void (subscriptionPopup::*choose)(engine::Ref*);
        const char* code;
    } rows[] = {{"no choice", nullptr, "50"},
                {"monthly", &subscriptionPopup::pushSelectSubMonthly, "51"},
                {"yearly", &subscriptionPopup::pushSelectSubYearly, "52"},
                {"weekly again", &subscriptionPopup::pushSelectSubWeekly, "50"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        subscriptionPopup* vip = offer();
        // The handler is called directly with a null sender, so the choice can rest only on which
        // handler ran. The first row skips the call and so shows the plan an untouched offer
        // starts with.
        if (row.choose != nullptr) (vip->*row.choose)(nullptr);
        press(vip->startItem);
        ASSERT_FALSE(purchasesAsked().empty());
        EXPECT_EQ(purchasesAsked().back(), std::string(kProductPrefix) + row.code);
        vip->withoutError();
        vip->pushClosePopup(vip);
        stepSeconds(0.4f);
    }
}

TEST_F(SubscriptionOffer, ChoosingAPlanLightsItsItemAndItsPrices) {
    subscriptionPopup* vip = offer();
    // Reads the pictures anew at each call, so one lambda serves before and after the press. The
    // cast is unchecked: each plan item has to be a MenuItemSprite.
    const auto pictures = [vip] {
        std::vector<std::string> shown;
        for (engine::MenuItem* item : vip->planItems)
            shown.push_back(pictureOf(static_cast<engine::MenuItemSprite*>(item)->getNormalImage()));
        return shown;
    };
    EXPECT_EQ(pictures(), (std::vector<std::string>{"sub_weekly_button_on.png", "sub_monthly_button_off.png",
                                                    "sub_yearly_button_off.png"}));
    clearSounds();
    press(vip->planItems[1]);
    EXPECT_EQ(vip->chosenPlan, subscriptionPopup::kMonthly);
    EXPECT_EQ(soundsPlayed("Button"), 1);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"sub_weekly_button_off.png", "sub_monthly_button_on.png",
                                                    "sub_yearly_button_off.png"}));
    const engine::Color3B white{255, 255, 255};
    const engine::Color3B gold{216, 199, 17};
    // Labels are not numbered like the plan items: labels 0 and 1 both show the weekly price, 2
    // the monthly and 3 the yearly, so choosing item 1 whitens label 2.
    EXPECT_EQ(vip->priceLabels[2]->getColor(), white);
    EXPECT_EQ(vip->priceLabels[0]->getColor(), gold);
    EXPECT_EQ(vip->priceLabels[3]->getColor(), gold);
}

TEST_F(SubscriptionOffer, PricesComeFromThePlansPriceTexts) {
    settings().setString("InApp_50_Price", "2,99 €");
    settings().setString("InApp_51_Price", "7,99 €");
    settings().setString("InApp_52_Price", "49,99 €");
    subscriptionPopup* vip = offer();
    EXPECT_EQ(vip->priceLabels[0]->getString(), "2,99 €");
    EXPECT_EQ(vip->priceLabels[1]->getString(), "2,99 €");
    EXPECT_EQ(vip->priceLabels[2]->getString(), "7,99 €");
    EXPECT_EQ(vip->priceLabels[3]->getString(), "49,99 €");
}

TEST_F(SubscriptionOffer, ARequestDarkensTheOfferAndLeavesTheTermsOpen) {
    subscriptionPopup* vip = offer();
    press(vip->startItem);
    EXPECT_EQ(vip->storeWait.layer->getOpacity(), 150) << "the player sees the store has it";
    // The terms item is missing from this list because it stays usable during the wait, as its
    // press below shows.
    for (engine::MenuItem* item : {vip->backdropItem, vip->closeItem, vip->startItem, vip->privacyItem,
                                   vip->planItems[0], vip->planItems[1], vip->planItems[2]})
        EXPECT_FALSE(item->isEnabled());
    press(vip->startItem);
    // Both presses of the start item are counted here, so a total of 1 means the second asked the
    // store for nothing.
    EXPECT_EQ(purchasesAsked().size(), 1U);
    press(vip->termsItem);
    ASSERT_EQ(callsOf("openURL").size(), 1U);
    EXPECT_EQ(std::get<std::string>(callsOf("openURL")[0].args[0]), GameServiceConfig::termsOfUseLink());

    vip->showError();
    ASSERT_NE(vip->storeWait.errorPanel, nullptr);
    // An error does not free the offer at once: at 3.7 s the start item is still off, and at 3.9 s
    // the panel and the darkening are gone and the items work again.
    stepSeconds(3.7f);
    EXPECT_FALSE(vip->startItem->isEnabled());
    stepSeconds(0.2f);
    EXPECT_EQ(vip->storeWait.errorPanel, nullptr);
    EXPECT_EQ(vip->storeWait.layer->getOpacity(), 0);
    EXPECT_TRUE(vip->startItem->isEnabled());
    EXPECT_TRUE(vip->backdropItem->isEnabled());
    press(vip->privacyItem);
    EXPECT_EQ(std::get<std::string>(callsOf("openURL").back().args[0]),
              GameServiceConfig::privacyPolicyLink());
}

TEST_F(SubscriptionOffer, OverAShopItAddsNoSecondDarkening) {
    const struct {
        const char* name;
        const char* shopFlag;
        int backdrop;
        float pictureScale;
    } rows[] = {{"alone", nullptr, 180, 1.05f},
                {"over the gem shop", "CoinPopup", 0, 1.0f},
                {"over the character shop", "charPopup", 0, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The flag goes up before the offer opens and comes down after it has closed. Left up, the
        // gem shop's flag would still be on in the next row, which could then pass without the
        // character shop's.
        if (row.shopFlag != nullptr) settings().setBool(row.shopFlag, true);
        subscriptionPopup* vip = offer();
        EXPECT_EQ(vip->backdropItem->getOpacity(), row.backdrop);
        EXPECT_FLOAT_EQ(vip->popupPicture->getScale(), row.pictureScale);
        vip->pushClosePopup(vip);
        stepSeconds(0.4f);
        if (row.shopFlag != nullptr) settings().setBool(row.shopFlag, false);
    }
}

TEST_F(SubscriptionOffer, AWideScreenShowsItSmaller) {
    engine::Director::getInstance().setView(engine::View::create("wide", {700, 320}));
    subscriptionPopup* vip = offer();
    EXPECT_TRUE(vip->wide);
    // The two factors multiply to 0.9 * 1.105 = 0.9945, on a view 700 / 320 = 2.19 times as wide
    // as it is high.
    EXPECT_FLOAT_EQ(vip->getScale(), 0.9f * 1.105f);
}

TEST_F(SubscriptionOffer, ClosingOverTheGemShopRefreshesItsCountersAndLeavesTheShop) {
    coinPopup* shop = open(coinPopup::newCoinPopup());
    shop->pushVIP(shop);
    subscriptionPopup* vip = subscriptionPopup::sharedInstance();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->getParent(), shop);
    LogCapture log;
    press(vip->closeItem);
    // Checked before the 0.4 s are stepped: the flag falls and the counters are refreshed with the
    // press, not when the popup has gone.
    EXPECT_FALSE(settings().getBool("subscriptionPopup"));
    EXPECT_TRUE(settings().getBool("CoinPopup"));
    EXPECT_TRUE(log.contains("updateCoins"));
    stepSeconds(0.4f);
    EXPECT_EQ(coinPopup::sharedInstance(), shop);
}

class SaleOffer : public PopupTest {};

TEST_F(SaleOffer, TheStruckOutPriceIsShownOnlyForAKnownPrice) {
    // The struck-out price is twice the stored one: 2.49 gives 4.98. Zero and negative prices
    // count as unknown, and then there is no label at all, not an empty one.
    const struct {
        double stored;
        const char* shown;
    } rows[] = {{2.49, "4.98"}, {0.99, "1.98"}, {0.0, ""}, {-3.0, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        settings().setDouble("IAP6PriceDouble", row.stored);
        eventPopup* sale = open(eventPopup::newgameEventPopup());
        if (*row.shown == '\0') {
            EXPECT_EQ(sale->oldPrice, nullptr) << "no invented price to strike out";
        } else {
            ASSERT_NE(sale->oldPrice, nullptr);
            EXPECT_EQ(labelTexts(sale->oldPrice), (std::vector<std::string>{row.shown, row.shown}));
        }
        sale->pushClosePopup(sale);
        stepSeconds(0.4f);
    }
}

TEST_F(SaleOffer, ItBuysThePackageOnceAndTheErrorPanelSitsOnThePicture) {
    for (int inches : {5, 10}) {
        SCOPED_TRACE(inches);
        objcppwrapper::deviceInches = inches;
        eventPopup* sale = open(eventPopup::newgameEventPopup());
        engine::MenuItem* buy = itemWithTag(sale, 6);
        ASSERT_NE(buy, nullptr);
        press(buy);
        // With a purchase under way the second press must add nothing. The total at the end shows
        // it: two presses on each of two device sizes, yet 2 purchases.
        press(buy);
        EXPECT_EQ(purchasesAsked().back(), std::string(kProductPrefix) + "32");
        EXPECT_EQ(sale->storeWait.layer->getOpacity(), 150);
        EXPECT_FALSE(sale->closeItem->isEnabled());
        clearSounds();
        sale->showError();
        ASSERT_NE(sale->storeWait.errorPanel, nullptr);
        EXPECT_EQ(sale->storeWait.errorPanel->getPosition(), sale->popupPicture->getPosition());
        EXPECT_EQ(soundsPlayed("purchase_fail"), 0);
        stepSeconds(3.7f);
        EXPECT_NE(sale->storeWait.errorPanel, nullptr);
        stepSeconds(0.1f);
        EXPECT_EQ(sale->storeWait.errorPanel, nullptr);
        EXPECT_TRUE(sale->closeItem->isEnabled());
        sale->pushClosePopup(sale);
        stepSeconds(0.4f);
    }
    EXPECT_EQ(purchasesAsked().size(), 2U);
}

TEST_F(SaleOffer, OpenedJustBeforeMidnightItCountsTheLastSecond) {
    pinLocal(100, 23, 59, 59);
    eventPopup* sale = open(eventPopup::newgameEventPopup());
    // Midnight less 23:59:59 leaves 1 s, written as 0:00:01. One second later the text and its
    // shadow are both hidden, not left standing at zero.
    EXPECT_EQ(sale->countdownLabel->getString(), "0:00:01");
    EXPECT_TRUE(sale->countdownLabel->isVisible());
    stepSeconds(1.0f);
    EXPECT_FALSE(sale->countdownLabel->isVisible());
    EXPECT_FALSE(sale->countdownShadow->isVisible());
    EXPECT_EQ(eventPopup::sharedInstance(), sale) << "the offer stays open at 0";
}

TEST_F(SaleOffer, ItsCloseHandsBackToTheLobbyElseTheMap) {
    eventPopup* sale = open(eventPopup::newgameEventPopup());
    LogCapture log;
    press(sale->closeItem);
    EXPECT_FALSE(log.contains("updateFromEventPopup")) << "only once it has gone";
    stepSeconds(0.4f);
    ASSERT_EQ(log.count("updateFromEventPopup"), 1);
    bool fromMap = false;
    // Finds which scene logged the message. The count above is 1, so fromMap speaks for that
    // single line and no later one can overwrite it.
    for (const auto& line : log.lines())
        if (line.message == "updateFromEventPopup") fromMap = line.tag == "MapScene";
    EXPECT_TRUE(fromMap);
}

}  // namespace
