/*
 * Tests how the level's HUD shows the gem and coin counts, and how it reacts to the store's
 * answers: a video reward, a failed purchase, a heart package. Tests usually call playing(), which
 * sets up the level scene, puts a fresh HUD layer in it and clears its intro flag; they then
 * change settings or HUD flags and call the method under test. The settings are the shared state:
 * the HUD reads its numbers from there and writes rewards back. Log lines collected in m_log serve
 * as a second sign that a rewind was asked for.
 */
#include "hud/HudTest.h"

#include "hud/gameTutorial.h"
#include "level/gameEngine.h"

#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using hud_testing::HudTest;

class GemCounter : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("selectedLevel", 7);
        settings().setInt("tempGems", 40);
        settings().setInt("1tempCoins", 12);
        settings().setInt("iHerzLifes", 3);
        settings().setInt("availableHearts", 5);
        answer("hideAds", "()V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
        answer("buyIAP", "(Ljava/lang/String;)V");
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            m_log.push_back(tag + ": " + message);
        });
    }
    // The sink captures this fixture, so it is taken away before the base class drops the HUD and
    // before m_log is destroyed.
    void TearDown() override {
        engine::setLogSink({});
        HudTest::TearDown();
    }
    // inLevel() has to come before make(): it makes the level the current scene, and make() adds
    // the HUD to whichever scene is current. With introRunning left on, updateCoins() would change
    // the numbers but not move the counter. Each call replaces the HUD, so a reference from an
    // earlier call must not be used afterwards.
    gameGUI& playing() {
        inLevel();
        gameGUI& gui = make();
        gui.introRunning = false;
        return gui;
    }
    /// Whether the level was asked to play on from its rewind record.
    [[nodiscard]] bool rewindAsked() const {
        // Either sign is enough: the level's own flag, or a log line that has the word in its tag
        // or message. The null check covers a test that never entered a level.
        if (m_level != nullptr && m_level->rewindActive) return true;
        for (const std::string& line : m_log)
            if (line.find("buytimeBack") != std::string::npos) return true;
        return false;
    }
    // Panels are recognised by shape, as the HUD gives no handle to them: a sprite child at
    // z-order 100 whose single child is a LayerColor. The count is tested before front() is
    // called, which needs a non-empty list.
    std::vector<engine::Sprite*> errorPanels(const gameGUI& gui) const {
        std::vector<engine::Sprite*> panels;
        for (engine::Node* child : gui.getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && sprite->getLocalZOrder() == 100 && sprite->getChildrenCount() == 1 &&
                dynamic_cast<engine::LayerColor*>(sprite->getChildren().front()) != nullptr)
                panels.push_back(sprite);
        }
        return panels;
    }
    std::vector<std::string> m_log;
};

TEST_F(GemCounter, TheCountersReadTheStoreBack) {
    gameGUI& gui = playing();
    // Stored after the HUD was built, so the label can show it only if updateCoins() reads the
    // settings again. Five digits pass unchanged, while 7 becomes 0007.
    settings().setInt("tempGems", 12345);
    gui.updateCoins();
    EXPECT_EQ(gui.gemLabel->getString(), "12345") << "all the digits, padded to four, never cut";
    EXPECT_EQ(gui.coinLabel->getString(), "12");
    EXPECT_EQ(gui.levelCoins, 12);
    settings().setInt("tempGems", 7);
    gui.updateCoins();
    EXPECT_EQ(gui.gemLabel->getString(), "0007");
}

TEST_F(GemCounter, TheCounterStandsWhereTheInterfacesStatePutsIt) {
    // Positions are written as offsets from the 480 x 320 screen's edges or from its centre, 240,
    // 160. The paused icon lands at 687, 345, beyond both edges, so the counter is out of view
    // under the pause menu.
    const struct {
        const char* state;
        std::function<void(gameGUI&)> set;
        Vec2 icon;  ///< before a mirrored icon's shift
        Vec2 label;
        bool mirrored;
    } rows[] = {
        {"playing", [](gameGUI&) {}, {480 - 13, 320 - 75}, {480 - 75, 320 - 78}, false},
        {"paused",
         [](gameGUI& g) { g.pauseMenuOpen = true; },
         {480 - 13 + 220, 320 - 75 + 100},
         {480 - 75 + 220, 320 - 78 + 100},
         false},
        {"the boost shop open",
         [](gameGUI& g) { g.boostOfferShown = true; },
         {240 - 28, 160 + 140},
         {240 - 6, 160 + 138},
         true},
        {"the restart board open",
         [](gameGUI& g) { g.restartMenuShown = true; },
         {240 - 95, 160 + 72},
         {240 - 70, 160 + 65},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        // A new HUD for each row keeps a flag set by one row from reaching the next.
        gameGUI& gui = playing();
        row.set(gui);
        gui.updateCoins();
        // A mirrored icon has a horizontal scale of -1 and sits 17 further left. With the boost
        // shop open, 212 becomes 195 while the height stays 300.
        const Vec2 icon = row.mirrored ? Vec2{row.icon.x - 17, row.icon.y} : row.icon;
        EXPECT_EQ(gui.gemIcon->getPosition(), icon);
        EXPECT_EQ(gui.gemLabel->getPosition(), row.label);
        EXPECT_FLOAT_EQ(gui.gemIcon->getScaleX(), row.mirrored ? -1.0f : 0.8f);
        EXPECT_FLOAT_EQ(gui.gemLabel->getScaleX(), row.mirrored ? 1.0f : 0.8f);
    }
}

TEST_F(GemCounter, AWideScreenAndTheGhoulTownLookMoveTheCounter) {
    useScreen(800, 320);
    {
        SCOPED_TRACE("playing on a wide screen");
        gameGUI& gui = playing();
        gui.updateCoins();
        EXPECT_EQ(gui.gemIcon->getPosition(), (Vec2{800 - 13 - 30, 320 - 75}));
    }
    {
        SCOPED_TRACE("paused on a wide screen");
        gameGUI& gui = playing();
        gui.pauseMenuOpen = true;
        gui.updateCoins();
        // Both the shift and an extra term depend on the wide screen: 787 + 366.67 + 13.5 gives
        // about 1167.17.
        EXPECT_FLOAT_EQ(gui.gemIcon->getPositionX(), 800 - 13 + 220 * 800 / 480.0f + 0.3f * 45);
    }
    {
        SCOPED_TRACE("playing in the ghoulTown look: out of sight above");
        // Set before playing() so that the new HUD is built with this look. The level itself is
        // the one already running.
        ghoulTownLevel();
        gameGUI& gui = playing();
        gui.updateCoins();
        EXPECT_EQ(gui.gemIcon->getPosition(), (Vec2{800 - 13 - 30, 640 - 75}));
    }
}

// Uses make() and gameStarts() directly, since playing() would clear the intro flag this case
// depends on.
TEST_F(GemCounter, ARefreshDuringTheIntroChangesTheNumbersButNotThePlace) {
    inLevel();
    gameGUI& gui = make();
    gui.gameStarts();
    stepFrames(2);
    const Vec2 place = gui.gemIcon->getPosition();
    settings().setInt("tempGems", 41);
    gui.updateCoins();
    EXPECT_EQ(gui.gemLabel->getString(), "0041");
    EXPECT_EQ(gui.gemIcon->getPosition(), place);
    EXPECT_TRUE(gui.busyFlag) << "the intro still holds the level";
}

TEST_F(GemCounter, ARefreshNeverLetsGoOfALevelSomethingHolds) {
    const struct {
        const char* holder;
        std::function<void(gameGUI&)> hold;
        bool held;
    } rows[] = {
        {"nothing", [](gameGUI&) {}, false},
        {"the intro", [](gameGUI& g) { g.introRunning = true; }, true},
        {"a tutorial page", [](gameGUI& g) { g.Tutorial1(0.0f); }, true},
        {"the tutorial picture of the level", [](gameGUI& g) { g.Tutorial2(0.0f); }, true},
        {"a tutorial picture over it",
         [](gameGUI& g) {
             if (gameTutorial* picture = gameTutorial::createGameTutorial(3)) g.addChild(picture, 150);
         },
         true},
        {"the pause menu", [](gameGUI& g) { g.pushBreak(&g); }, true},
        {"the boost shop", [](gameGUI& g) { g.boostOfferShown = true; }, true},
        {"the restart board", [](gameGUI& g) { g.restartMenuShown = true; }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.holder);
        gameGUI& gui = playing();
        row.hold(gui);
        // Raised after the hold, so the outcome depends on updateCoins() alone: it drops the flag
        // when nothing holds the level and must keep it in the other rows.
        gui.busyFlag = true;
        gui.updateCoins();
        EXPECT_EQ(gui.busyFlag, row.held);
    }
}

TEST_F(GemCounter, TheVideoOfTheLevelsGemShopPaysEightGems) {
    gameGUI& gui = playing();
    gui.updateCoinsReward();
    EXPECT_EQ(settings().getInt("tempGems"), 48);
    EXPECT_EQ(gui.gemLabel->getString(), "0048");
    EXPECT_FALSE(settings().isDirty()) << "in the store file at once";
    // The HUD object still exists here; only the shared pointer is cleared. The second reward must
    // therefore leave the 48 gems from 40 + 8 as they are.
    gameGUI::setSharedHelperToNULL();
    gui.updateCoinsReward();
    EXPECT_EQ(settings().getInt("tempGems"), 48) << "not once the level has gone";
}

TEST_F(GemCounter, TheVideosGemsStopAtTheLargestCount) {
    gameGUI& gui = playing();
    // Three below the limit, so adding eight would overflow an int; the count has to stop at the
    // maximum.
    settings().setInt("tempGems", std::numeric_limits<int>::max() - 3);
    gui.updateCoinsReward();
    EXPECT_EQ(settings().getInt("tempGems"), std::numeric_limits<int>::max());
}

// The panels run on separate clocks. The first opens at 0 s and the second at 1 s; at 2.7 s both
// remain, at 2.8 s the first is past its 2.75 s, and at 3.8 s the second is 2.8 s old and gone
// too.
TEST_F(GemCounter, EachFailedPurchaseShowsAnErrorPanelForTwoSecondsAndThreeQuarters) {
    gameGUI& gui = playing();
    gui.showError();
    stepSeconds(1.0f);
    gui.showError();
    ASSERT_EQ(errorPanels(gui).size(), 2u);
    EXPECT_EQ(errorPanels(gui).front()->getPosition(), (Vec2{240, 160}));
    stepSeconds(1.7f);
    EXPECT_EQ(errorPanels(gui).size(), 2u);
    stepSeconds(0.1f);
    EXPECT_EQ(errorPanels(gui).size(), 1u) << "the first has gone after 2.75 s";
    stepSeconds(1.0f);
    EXPECT_TRUE(errorPanels(gui).empty());
}

TEST_F(GemCounter, TheStoresAnswerTakesTheWaitingOverlayAway) {
    gameGUI& gui = playing();
    gui.waitOverlay->setOpacity(150);
    gui.withoutError();
    EXPECT_EQ(gui.waitOverlay->getOpacity(), 0);
    // Made visible again so that stopPayment() is checked on its own and not through what
    // withoutError() already did.
    gui.waitOverlay->setOpacity(150);
    gui.stopPayment();
    EXPECT_EQ(gui.waitOverlay->getOpacity(), 0);
}

TEST_F(GemCounter, TheHeartPackageOnTheGameOverBoardPlaysOnByARewind) {
    settings().setInt("iHerzLifes", 0);
    settings().setInt("1tempLevel", 10);
    gameGUI& gui = playing();
    // Differs from the 12 coins in the settings, so finding 57 there at the end proves that the
    // level's own count was written back.
    gui.levelCoins = 57;
    gui.gameOver();
    ASSERT_TRUE(gui.gameOverShown);
    ASSERT_TRUE(gui.heartOfferShown) << "no heart left: the board offers one";
    gui.pushextraTrialAndHeart(gui.extraHeartItem);
    settings().setInt("iHerzLifes", 1);  // the shell adds the package's hearts
    gui.extraLifeBuyed();
    gui.stopPayment();
    EXPECT_TRUE(rewindAsked());
    EXPECT_FALSE(gui.gameOverShown);
    EXPECT_FALSE(gui.heartOfferShown);
    EXPECT_EQ(gui.extraHeartMenu, nullptr);
    EXPECT_EQ(settings().getInt("1tempCoins"), 57);
    EXPECT_TRUE(gui.coinIcon->isVisible());
    EXPECT_EQ(gui.waitOverlay->getOpacity(), 0);
    EXPECT_EQ(gui.mainMenuItem->getOpacity(), 255);
}

// The same call as in the test above, but with no game-over board open, must not start a rewind.
TEST_F(GemCounter, AHeartPackageWithoutTheBoardLeavesPlayAlone) {
    gameGUI& gui = playing();
    gui.extraLifeBuyed();
    EXPECT_FALSE(rewindAsked());
    EXPECT_FALSE(gui.gameOverShown);
}

}  // namespace
