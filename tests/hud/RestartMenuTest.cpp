/*
 * Checks the board for choosing boosts before a level is restarted: how it opens over a paused
 * level, which text and marks it shows, and how it hands the boost buttons back. The board has no
 * buttons of its own for the boosts. It takes over the ones from the top row, so opening moves and
 * redecorates them and closing has to undo that. Tests write their settings before make() builds
 * the interface, then either go through the pause menu or call createRestartBoostMenu() directly
 * when only the board's content matters.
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

#include <string>

namespace {

using engine::Vec2;
using hud_testing::HudTest;

// Tags of the children looked up on a boost button. They have to match the tags the interface
// gives those children, or the lookups return null.
constexpr int kCountTag = 2;
constexpr int kPictureTag = 3;
constexpr int kSelectTag = 4;
constexpr int kBuyTag = 5;

class RestartMenu : public HudTest {
protected:
    // Makes all three boosts available, so a test that wants a locked one has to switch it off
    // itself. The answers are keyed by Java method name and JNI signature:
    // "(Ljava/lang/String;I)V" takes a string and an int and returns nothing.
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("selectedLevel", 7);
        settings().setBool("BoostAavailable", true);
        settings().setBool("BoostBavailable", true);
        settings().setBool("BoostCavailable", true);
        answer("hideAds", "()V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
    }
    /// Paused in a level past its intro, the board opened from the pause menu's restart item.
    gameGUI& boardOpen() {
        // The order matters: a level first, then its interface, then the pause, because the
        // restart item belongs to the pause menu. The intro flag is cleared by hand instead of
        // playing the intro through.
        inLevel();
        gameGUI& gui = make();
        gui.introRunning = false;
        gui.pushBreak(&gui);
        stepSeconds(0.7f);
        gui.pushRestart(gui.retryItem);
        return gui;
    }
    // Returns the first label among the board's direct children, without searching deeper, so a
    // label added to the board ahead of this one would be found instead. Null means no board or no
    // label on it.
    static const engine::Label* boardLabel(const gameGUI& gui) {
        if (gui.restartBoard == nullptr) return nullptr;
        for (const engine::Node* child : gui.restartBoard->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label;
        return nullptr;
    }
    // Compares the frame on display with the cached frame of that name. A null node fails the cast
    // and gives false, so a missing child reads as "not shown" rather than crashing.
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    // The back of a boost button is the normal image of its menu item, while the picture and the
    // marks are tagged children.
    static bool showsBack(const engine::MenuItem* item, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item);
        return sprite != nullptr && shows(sprite->getNormalImage(), frame);
    }
};

TEST_F(RestartMenu, TheRestartItemOpensTheBoardOverThePausedLevel) {
    gameGUI& gui = boardOpen();
    ASSERT_NE(gui.restartBoard, nullptr);
    EXPECT_TRUE(gui.restartMenuShown);
    EXPECT_FALSE(gui.pauseMenu->isEnabled());
    EXPECT_FALSE(gui.boostItemD->isVisible());
    // The board sits 15 below the middle of the 480 x 320 screen, at (240, 145). The three buttons
    // stand 80 apart around the same x of 240.
    EXPECT_EQ(gui.restartBoard->getPosition(), (Vec2{240, 160 - 15}));
    const float xs[] = {160, 240, 320};
    engine::MenuItem* buttons[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->getPosition(), (Vec2{xs[i], 140})) << i;
    EXPECT_FALSE(gui.coinIcon->isVisible());
    EXPECT_TRUE(gui.gemLabel->isVisible());
    EXPECT_EQ(gui.gemLabel->getPosition(), (Vec2{240 - 85, 160 + 76}));
    gui.pushRestart(gui.retryItem);
    EXPECT_NE(gui.restartBoard, nullptr) << "no second board";
}

// Without the ghoul or alternative setting, editions 1 and 2 fit worlds of 8 levels: 13 = 8 + 5
// gives "02-05". Edition 3 fits worlds of 20: 40 = 20 + 20 gives "02-20". The ghoul row fits
// worlds of 10: 25 = 2 x 10 + 5 gives "03-05". Alternative levels show the world and a letter: 27
// = 3 x 8 + 3 lies in world 4. Numbers above 800 drop the 800, so 803 ends in "03".
TEST_F(RestartMenu, TheLabelNamesWorldAndLevelByTheEditionsWorlds) {
    const struct {
        int edition;
        bool ghoul;
        bool alternative;
        int level;
        const char* text;
    } rows[] = {
        {2, false, false, 13, "02-05"}, {2, false, false, 16, "02-08"}, {3, false, false, 40, "02-20"},
        {1, false, false, 9, "02-01"},  {3, true, false, 25, "03-05"},  {2, false, true, 3, "1 - B"},
        {2, false, true, 27, "4 - B"},  {2, false, true, 12, "2 - A"},  {3, false, false, 803, "00-03"},
        {3, true, false, 802, "02"},
    };
    // Each row sets all four settings, so nothing carries over from the row before, and builds a
    // new interface after them.
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << " " << row.ghoul << " " << row.level);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("alternativeLevel", row.alternative);
        settings().setInt("selectedLevel", row.level);
        gameGUI& gui = make();
        gui.createRestartBoostMenu();
        const engine::Label* label = boardLabel(gui);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), row.text);
    }
}

// One boost for each case: A is available but none is left, so it must be bought; B is in stock
// and chosen; C is locked, and its count of 0 must not bring up the buy mark.
TEST_F(RestartMenu, TheMarksShowWhatIsChosenAndWhatMustBeBought) {
    settings().setInt("BoostA", 0);
    settings().setInt("BoostB", 2);
    settings().setBool("BoostBSelected", true);
    settings().setBool("BoostCavailable", false);
    settings().setInt("BoostC", 0);
    gameGUI& gui = make();
    gui.createRestartBoostMenu();
    const struct {
        engine::MenuItem* button;
        const char* back;
        bool selected;
        bool buy;
    } rows[] = {{gui.boostItemA, "BoostBackButtonMap.png", false, true},
                {gui.boostItemB, "BoostBackButtonMap.png", true, false},
                {gui.boostItemC, "BoostBackButtonMapDis.png", false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.back);
        EXPECT_TRUE(showsBack(row.button, row.back));
        const engine::Node* select = row.button->getChildByTag(kSelectTag);
        const engine::Node* buy = row.button->getChildByTag(kBuyTag);
        ASSERT_NE(select, nullptr);
        ASSERT_NE(buy, nullptr);
        // A select mark can be visible without being at full opacity, so a boost counts as chosen
        // only when both hold.
        EXPECT_EQ(select->isVisible() && select->getOpacity() == 255, row.selected);
        EXPECT_EQ(buy->isVisible(), row.buy);
    }
    // The loop would also accept a visible but dimmed mark here, so visibility is checked by
    // itself.
    EXPECT_FALSE(gui.boostItemC->getChildByTag(kSelectTag)->isVisible())
        << "an unavailable boost has no marks";
}

TEST_F(RestartMenu, ClosingPutsTheButtonsBackInTheirRowAndThePauseMenuBack) {
    gameGUI& gui = boardOpen();
    gui.pushRestartMenuClose(nullptr);
    EXPECT_EQ(gui.restartBoard, nullptr);
    EXPECT_FALSE(gui.restartMenuShown);
    EXPECT_TRUE(gui.pauseMenu->isEnabled());
    EXPECT_TRUE(gui.boostItemD->isVisible());
    EXPECT_TRUE(gui.coinIcon->isVisible());
    // The coin icon is hidden while the board is open, so closing has to restore its scale as well
    // as its visibility.
    EXPECT_FLOAT_EQ(gui.coinIcon->getScaleX(), 0.9f) << "the coin icon is itself again";
    EXPECT_FLOAT_EQ(gui.coinLabel->getScaleX(), 0.8f);
    stepSeconds(0.1f);
    // The row lies at y 297. After 0.1 s the button is still above it, and by 0.3 s all four have
    // arrived, 45 apart.
    EXPECT_GT(gui.boostItemA->getPositionY(), 320 - 23) << "still sliding down";
    stepSeconds(0.2f);
    const float xs[] = {88, 133, 178, 223};
    engine::MenuItem* buttons[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC, gui.boostItemD};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->getPosition(), (Vec2{xs[i], 320 - 23})) << i;
    // The marks exist only while the board is open: closing removes these children instead of
    // hiding them.
    EXPECT_EQ(gui.boostItemA->getChildByTag(kSelectTag), nullptr);
    EXPECT_EQ(gui.boostItemA->getChildByTag(kBuyTag), nullptr);
    EXPECT_TRUE(showsBack(gui.boostItemA, "BoostBackButton.png"));
}

TEST_F(RestartMenu, TheGhoulTownBoardOffersBoostEOnTheThirdButton) {
    ghoulTownLevel();
    // The counts differ on purpose: with 4 of C and 0 of E, a visible buy mark proves that the
    // button reads E's stock.
    settings().setInt("BoostC", 4);
    settings().setInt("BoostE", 0);
    gameGUI& gui = boardOpen();
    const engine::MenuItem* third = gui.boostItemC;
    EXPECT_TRUE(shows(third->getChildByTag(kPictureTag), "Boost5.png"));
    EXPECT_FALSE(third->getChildByTag(kCountTag)->isVisible());
    EXPECT_TRUE(third->getChildByTag(kBuyTag)->isVisible()) << "no boost E yet";
    // Bought from the board, it is boost E that grows, and nothing is used.
    gui.pushBoostC(gui.boostItemC);
    ASSERT_NE(boostPopup::sharedInstance(), nullptr);
    EXPECT_EQ(boostPopup::sharedInstance()->boost, 5);
    // The purchase goes through C's handler but is credited to E: 0 + 3 = 3, while C stays at 4.
    gui.buyBoostC(3);
    EXPECT_EQ(settings().getInt("BoostE"), 3);
    EXPECT_EQ(settings().getInt("BoostC"), 4);
    EXPECT_FALSE(third->getChildByTag(kBuyTag)->isVisible());
    // The same push that opened the shop popup at a stock of 0 now selects the boost. The choice
    // is stored under the button's key, BoostCSelected, even though the boost is E.
    gui.pushBoostC(gui.boostItemC);
    EXPECT_TRUE(settings().getBool("BoostCSelected"));
    EXPECT_EQ(third->getChildByTag(kSelectTag)->getOpacity(), 255);
    gui.pushRestartMenuClose(nullptr);
    // After closing, the button stands for boost C again, with C's picture and its untouched count
    // of 4.
    EXPECT_TRUE(shows(third->getChildByTag(kPictureTag), "Boost3.png"));
    EXPECT_EQ(static_cast<const engine::Label*>(third->getChildByTag(kCountTag))->getString(), "4");
}

}  // namespace
