/*
 * Opens the boost shop with a chosen kind and gem balance, presses its buy buttons and reads the
 * outcome from the settings. The balance is written first, then the shop opens and frames are
 * stepped before a button is looked up. A purchase takes the price from tempGems, adds a pack of
 * 3, 9 or 18 to the boost's count, marks the boost selected and closes the shop. A refusal leaves
 * balance, count and shop as they were.
 */
#include <gtest/gtest.h>

#include <engine/Director.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>

#include <vector>

#include "popups/PopupTest.h"
#include "popups/boostPopup.h"
#include "popups/coinPopup.h"

namespace {

using popup_testing::PopupTest;

class BoostPopupTest : public PopupTest {
protected:
    boostPopup* openShop(int kind, int gems) {
        settings().setInt("tempGems", gems);
        boostPopup* shop = open(boostPopup::newBoostPopup(kind));
        stepFrames(30);
        return shop;
    }

    /// The buy buttons from the top row down.
    static std::vector<engine::MenuItem*> buyButtons(const boostPopup* shop) {
        std::vector<engine::MenuItem*> buttons;
        collect(shop, buttons);
        return buttons;
    }

private:
    // Walks the tree depth first, so the buttons come out in child order, and the tests rely on
    // index 0 being the pack of three.
    static void collect(const engine::Node* node, std::vector<engine::MenuItem*>& into) {
        for (engine::Node* child : node->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            // A positive x skew is what tells a buy button from the shop's other menu items, such
            // as the backdrop.
            if (item != nullptr && item->getSkewX() > 0.0f) into.push_back(item);
            collect(child, into);
        }
    }
};

// The balance is 0, so prices must show even when nothing can be afforded.
TEST_F(BoostPopupTest, EachKindShowsItsPricesForThreeNineAndEighteen) {
    const struct {
        int kind;
        std::vector<int> prices;
    } rows[] = {{1, {25, 65, 115}}, {2, {29, 75, 133}}, {3, {32, 83, 148}},
                {4, {20, 52, 92}},  {5, {30, 78, 139}}, {7, {30, 78, 139}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        boostPopup* shop = openShop(row.kind, 0);
        std::vector<int> shown;
        for (const engine::MenuItem* button : buyButtons(shop)) {
            const std::vector<std::string> texts = labelTexts(button);
            ASSERT_EQ(texts.size(), 1u);
            shown.push_back(std::stoi(texts[0]));
        }
        // Comparing whole lists also fixes the number of buttons at three and their order.
        EXPECT_EQ(shown, row.prices);
        shop->pushClosePopup(shop);
        stepFrames(30);
    }
}

// Kind 2 is stored under BoostB. In the first row 29 gems meet a price of 29: the balance ends at
// 0 and the count goes from 1 to 1 + 3 = 4.
TEST_F(BoostPopupTest, ABalanceEqualToThePriceBuysAndEachRowCreditsItsPack) {
    const struct {
        int row;
        int gems;
        int credited;
    } rows[] = {{0, 29, 3}, {1, 75, 9}, {2, 133, 18}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        settings().setInt("BoostB", 1);
        settings().setBool("BoostBSelected", false);
        boostPopup* shop = openShop(2, row.gems);
        press(buyButtons(shop).at(static_cast<std::size_t>(row.row)));
        stepFrames(1);
        EXPECT_EQ(settings().getInt("tempGems"), 0);
        EXPECT_EQ(settings().getInt("BoostB"), 1 + row.credited);
        EXPECT_TRUE(settings().getBool("BoostBSelected"));
        EXPECT_EQ(boostPopup::sharedInstance(), nullptr) << "the shop closes";
        stepFrames(30);
    }
    // The purchase must outlast the running game; the last row left 0 gems and 1 + 18 = 19 boosts.
    ASSERT_TRUE(relaunch());
    EXPECT_EQ(settings().getInt("tempGems"), 0);
    EXPECT_EQ(settings().getInt("BoostB"), 19);
}

// The third pack of kind 1 costs 115, so 114 is the largest balance that must fail.
TEST_F(BoostPopupTest, OneGemTooFewOpensTheGemShopAndTakesNothing) {
    settings().setInt("BoostA", 0);
    boostPopup* shop = openShop(1, 114);
    press(buyButtons(shop).at(2));
    stepFrames(1);
    EXPECT_NE(coinPopup::sharedInstance(), nullptr);
    EXPECT_EQ(settings().getInt("tempGems"), 114);
    EXPECT_EQ(settings().getInt("BoostA"), 0);
    EXPECT_EQ(boostPopup::sharedInstance(), shop);
}

TEST_F(BoostPopupTest, WithNothingBelowToTakeTheBoostNoGemIsTaken) {
    // The flag boost is the level's own: over the map nothing can take it.
    boostPopup* shop = openShop(4, 500);
    press(buyButtons(shop).at(0));
    stepFrames(1);
    EXPECT_EQ(settings().getInt("tempGems"), 500);
    EXPECT_EQ(settings().getInt("BoostD"), 0);
    EXPECT_EQ(boostPopup::sharedInstance(), shop);

    // Nor a boost of the map's when the map has gone.
    boostPopup* orphan = boostPopup::newBoostPopup(1);
    // Added to the scene directly because the next line takes the map away; buyBoost is then
    // called by hand. The balance is still 500, as the first refusal took nothing.
    engine::Director::getInstance().getRunningScene()->addChild(orphan, 99);
    MapScene::setSharedHelperToNULL();
    orphan->buyBoost(buyButtons(orphan).at(0));
    EXPECT_EQ(settings().getInt("tempGems"), 500);
}

// Count and selection use different letters here: the pack goes to BoostE, the choice to
// BoostCSelected.
TEST_F(BoostPopupTest, TheCannonInTheGhoulTownLookIsTheThirdSlotsBoostE) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setBool("BoostCSelected", false);
    settings().setInt("BoostE", 0);
    boostPopup* shop = openShop(5, 30);
    press(buyButtons(shop).at(0));
    stepFrames(1);
    EXPECT_EQ(settings().getInt("BoostE"), 3);
    EXPECT_TRUE(settings().getBool("BoostCSelected")) << "a bought boost is chosen for the next start";
}

// An opacity of 0 must not stop the backdrop from taking the tap.
TEST_F(BoostPopupTest, ATapBesideTheShopClosesItAndOverTheMapTheBackdropIsClear) {
    boostPopup* shop = openShop(1, 0);
    ASSERT_NE(shop->backdropItem, nullptr);
    EXPECT_EQ(shop->backdropItem->getOpacity(), 0);
    tap({5, 5});
    stepFrames(1);
    EXPECT_EQ(boostPopup::sharedInstance(), nullptr);
    EXPECT_FALSE(settings().getBool("boostPopup"));
}

}  // namespace
