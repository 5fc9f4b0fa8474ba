/*
 * Tests the quick boost button, the fan of boosts it opens, purchases that add to the boost stock,
 * and the checkpoint marker. The stock and the chosen boost live in the settings store, so most
 * checks read BoostA to BoostD and selectedBoost after a press. The look decides what a press
 * means: in ghoulTown the button opens and closes the fan and the fan uses boosts, elsewhere a
 * short press uses the chosen boost and the fan just picks another one.
 */
#include "hud/HudTest.h"

#include "level/gameEngine.h"
#include "popups/boostPopup.h"

#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace {

using engine::Vec2;
using hud_testing::HudTest;

// Child tags that the quick button and the fan's items share: the label with the stock and the
// boost's picture.
constexpr int kCountTag = 2;
constexpr int kPictureTag = 3;

class QuickBoost : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("selectedLevel", 7);
        settings().setBool("BoostAavailable", true);
        settings().setBool("BoostBavailable", true);
        settings().setBool("BoostCavailable", true);
    }
    /// A level past its intro whose hero has hearts to fill, so that boost A takes effect.
    gameGUI& playing() {
        inLevel();
        gameGUI& gui = make();
        gui.introRunning = false;
        gui.heroPower = 1;
        return gui;
    }
    // Tags 1 to 4 stand for boosts A to D and 0 for none. Gives null while the fan is closed.
    // Tests look an item up again after a press, because the press may have closed the fan.
    static engine::MenuItem* fanItem(const gameGUI& gui, int tag) {
        if (gui.quickChooseMenu == nullptr) return nullptr;
        return dynamic_cast<engine::MenuItem*>(gui.quickChooseMenu->getChildByTag(tag));
    }
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

TEST_F(QuickBoost, APressHeldSixtyTicksUsesTheBoostOneTickMoreOpensTheFan) {
    const struct {
        int ticks;
        bool fan;
    } rows[] = {{1, false}, {60, false}, {61, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ticks);
        settings().setInt("selectedBoost", 1);
        settings().setInt("BoostA", 2);
        gameGUI& gui = playing();
        ASSERT_NE(gui.quickBoostItem, nullptr);
        const Vec2 at = gui.quickBoostItem->getPosition();
        EXPECT_EQ(at, (Vec2{480 - 151, 27}));
        // Goes through real touch input instead of the handler, as the length of the hold is what
        // is being tested.
        input().touchDown(1, at);
        updateFrames(row.ticks);
        input().touchUp(1, at);
        EXPECT_EQ(gui.quickChooseMenu != nullptr, row.fan);
        EXPECT_EQ(settings().getInt("BoostA"), row.fan ? 2 : 1);
        stepFrames(1);
    }
}

TEST_F(QuickBoost, WithNoBoostChosenAShortPressDoesNothing) {
    settings().setInt("selectedBoost", 0);
    // There is stock to use, so it is the missing choice and not an empty stock that makes the
    // press do nothing.
    settings().setInt("BoostA", 2);
    gameGUI& gui = playing();
    EXPECT_TRUE(shows(gui.quickBoostItem->getChildByTag(kPictureTag), "Boost0.png"));
    gui.pushBoostQuick(gui.quickBoostItem);
    EXPECT_EQ(settings().getInt("BoostA"), 2);
    EXPECT_EQ(boostPopup::sharedInstance(), nullptr);
    EXPECT_EQ(gui.quickChooseMenu, nullptr);
}

TEST_F(QuickBoost, TheFanOpensToItsPlacesInEitherLook) {
    const struct {
        int tag;
        Vec2 ghoul;
        Vec2 other;
    } rows[] = {{1, {-140, 80}, {-155, 91}},
                {2, {-125, 125}, {-140, 131}},
                {3, {-105, 164}, {-122, 167}},
                {4, {-78, 207}, {-104, 207}},
                {0, {-65, 229}, {-65, 229}}};
    for (const float width : {480.0f, 800.0f}) {
        for (const bool ghoul : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << " " << ghoul);
            useScreen(width, 320);
            settings().setBool("ghoulTownEnabled", ghoul);
            gameGUI& gui = playing();
            // Screens wider than 480 pull the edge in by 30. At 800 it is 770, so outside
            // ghoulTown boost A goes from 619 at the button to 770 - 155 = 615.
            const float edge = width - (width > 480 ? 30.0f : 0.0f);
            gui.createQuickChooseMenu();
            ASSERT_NE(gui.quickChooseMenu, nullptr);
            EXPECT_EQ(fanItem(gui, 1)->getPosition(), (Vec2{edge - 151, 27})) << "all start at the button";
            stepSeconds(0.3f);
            for (const auto& row : rows) {
                SCOPED_TRACE(row.tag);
                const engine::MenuItem* item = fanItem(gui, row.tag);
                ASSERT_NE(item, nullptr);
                const Vec2 place = ghoul ? row.ghoul : row.other;
                EXPECT_EQ(item->getPosition(), (Vec2{edge + place.x, place.y}));
            }
            // The ghoulTown fan uses the boosts: no "none", and each shows its stock.
            EXPECT_EQ(fanItem(gui, 0)->isVisible(), !ghoul);
            EXPECT_EQ(fanItem(gui, 1)->getChildByTag(kCountTag) != nullptr, ghoul);
        }
    }
}

TEST_F(QuickBoost, TheGhoulTownButtonOpensAndClosesTheFan) {
    ghoulTownLevel();
    gameGUI& gui = playing();
    gui.pushBoostQuick(gui.quickBoostItem);
    EXPECT_NE(gui.quickChooseMenu, nullptr);
    // The stored flag follows the fan: set while it is open, cleared when it closes.
    EXPECT_TRUE(settings().getBool("QuickChoose"));
    EXPECT_TRUE(shows(gui.quickBoostItem->getChildByTag(kPictureTag), "BoostXDown.png"));
    gui.pushBoostQuick(gui.quickBoostItem);
    EXPECT_EQ(gui.quickChooseMenu, nullptr);
    EXPECT_FALSE(settings().getBool("QuickChoose"));
    EXPECT_TRUE(shows(gui.quickBoostItem->getChildByTag(kPictureTag), "BoostX.png"));
    EXPECT_EQ(gui.quickBoostItem->getOpacity(), 200);
}

TEST_F(QuickBoost, TheGhoulTownFanUsesABoostAndStaysOpen) {
    ghoulTownLevel();
    settings().setInt("BoostA", 3);
    gameGUI& gui = playing();
    gui.createQuickChooseMenu();
    // The boost takes effect because playing() left the hero with hearts to fill. The count on the
    // item has to follow the stock from 3 to 2 while the fan stays open.
    gui.pushQuickChooseMenu(fanItem(gui, 1));
    EXPECT_EQ(settings().getInt("BoostA"), 2);
    EXPECT_EQ(settings().getInt("selectedBoost"), 1);
    ASSERT_NE(gui.quickChooseMenu, nullptr);
    EXPECT_EQ(static_cast<const engine::Label*>(fanItem(gui, 1)->getChildByTag(kCountTag))->getString(), "2");
}

TEST_F(QuickBoost, OutsideGhoulTownTheFanOnlyChoosesWhatTheButtonCarries) {
    settings().setInt("BoostC", 3);
    gameGUI& gui = playing();
    gui.createQuickChooseMenu();
    gui.pushQuickChooseMenu(fanItem(gui, 3));
    EXPECT_EQ(gui.quickChooseMenu, nullptr);
    EXPECT_EQ(settings().getInt("selectedBoost"), 3);
    EXPECT_EQ(settings().getInt("BoostC"), 3) << "nothing used";
    // The button takes over the tag of the chosen boost, so that its next short press is meant for
    // boost C.
    EXPECT_EQ(gui.quickBoostItem->getTag(), 3);
}

TEST_F(QuickBoost, SomeLevelsHaveNoCheckpointInTheFan) {
    const struct {
        const char* what;
        int edition;
        bool ghoul;
        bool daily;
        int level;
    } rows[] = {{"a ghoulTown level 20 of edition 3", 3, true, false, 20},
                {"a daily level of edition 1", 1, false, true, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("mergeTileMaps", row.daily);
        settings().setInt("selectedLevel", row.level);
        settings().setInt("BoostD", 2);
        settings().setInt("selectedBoost", 1);
        gameGUI& gui = playing();
        gui.createQuickChooseMenu();
        engine::MenuItem* checkpoint = fanItem(gui, 4);
        ASSERT_NE(checkpoint, nullptr);
        EXPECT_FALSE(checkpoint->isVisible());
        // The hidden item is pressed through its handler all the same: hiding is not enough, the
        // handler itself must leave the stock alone. In ghoulTown it must also keep the old
        // choice.
        gui.pushQuickChooseMenu(checkpoint);
        EXPECT_EQ(settings().getInt("BoostD"), 2);
        if (row.ghoul) {
            EXPECT_EQ(settings().getInt("selectedBoost"), 1) << "tag 4 refused";
        }
    }
}

TEST_F(QuickBoost, OnlyAPurchaseFromTheLevelsShopUsesABoostAtOnce) {
    settings().setInt("BoostA", 2);
    settings().setInt("selectedBoost", 3);
    gameGUI& gui = playing();
    // The shell's refresh after a store delivery: no boost bought, none used.
    gui.buyBoostA(0);
    EXPECT_EQ(settings().getInt("BoostA"), 2);
    EXPECT_EQ(settings().getInt("selectedBoost"), 1);
    EXPECT_EQ(static_cast<const engine::Label*>(gui.boostItemA->getChildByTag(kCountTag))->getString(), "2");

    // The level's own shop: the stock runs out, the shop opens, the purchase comes after its close.
    settings().setInt("BoostA", 0);
    // Pressed with nothing in stock, so the shop opens and the level remembers that this boost was
    // wanted.
    gui.pushBoostA(gui.boostItemA);
    ASSERT_NE(boostPopup::sharedInstance(), nullptr);
    gui.boostOfferShown = false;  // what the shop's close does
    // With the shop's flag down, this call ends the pause. The purchase has to come after it,
    // since a boost bought during the pause is not used.
    gui.updateCoins();
    ASSERT_FALSE(gui.busyFlag);
    gui.buyBoostA(3);
    // 0 + 3 - 1 = 2. The wish is met by this one purchase, so the refresh below finds nothing left
    // to use.
    EXPECT_EQ(settings().getInt("BoostA"), 2) << "three bought, one used";
    EXPECT_FALSE(settings().isDirty());
    gui.buyBoostA(0);
    EXPECT_EQ(settings().getInt("BoostA"), 2) << "a later refresh uses nothing";
}

TEST_F(QuickBoost, ABoostBoughtWhilePausedWaitsInTheStock) {
    settings().setInt("BoostB", 0);
    gameGUI& gui = playing();
    gui.pushBoostB(gui.boostItemB);
    // The shop is still open here, unlike in the test above, so all nine go into the stock and
    // boost B just becomes the chosen one.
    ASSERT_TRUE(gui.busyFlag);
    gui.buyBoostB(9);
    EXPECT_EQ(settings().getInt("BoostB"), 9);
    EXPECT_EQ(settings().getInt("selectedBoost"), 2);
}

TEST_F(QuickBoost, AStockAtTheLargestCountTakesNoMore) {
    settings().setInt("BoostB", std::numeric_limits<int>::max() - 1);
    gameGUI& gui = playing();
    gui.pushBoostB(gui.boostItemB);
    // Nine more would run past the range of int. The stock has to stop at the largest value
    // instead of wrapping round to a negative count.
    gui.buyBoostB(9);
    EXPECT_EQ(settings().getInt("BoostB"), std::numeric_limits<int>::max());
}

TEST_F(QuickBoost, TheCheckpointMarkerShowsWhereTheHeroMarkerStands) {
    ghoulTownLevel();
    gameGUI& gui = playing();
    ASSERT_NE(gui.progressFlag, nullptr);
    EXPECT_FALSE(gui.progressFlag->isVisible()) << "no checkpoint yet";
    EXPECT_FALSE(gui.rewindAvailable());
    // The marker takes the place the hero's head has at the moment of the call. A rewind becomes
    // possible in the same step, as there is now a checkpoint to go back to.
    gui.progressHead->setPosition(40, 3);
    gui.enableProgressFlag();
    EXPECT_TRUE(gui.progressFlag->isVisible());
    EXPECT_EQ(gui.progressFlag->getPosition(), (Vec2{40, 3}));
    EXPECT_TRUE(gui.rewindAvailable());
}

}  // namespace
