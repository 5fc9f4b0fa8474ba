/*
 * Checks the offer to play on after the hero dies or time runs out: what it costs, what it brings,
 * and what each way out of it does. The settings written before gameOver() decide whether the
 * rewind is free, paid in gems or paid by a video. The buttons then either let the hero go on,
 * open the shop, start a video or lead to the final board. gameOverShown is the flag most tests
 * read afterwards: it turns false once play goes on and stays true while the offer waits or has
 * been given up.
 */
#include "hud/HudTest.h"

#include "hud/gameTutorial.h"
#include "level/gameEngine.h"
#include "popups/coinPopup.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using hud_testing::HudTest;

class TimeBackOffer : public HudTest {
protected:
    // firstDeath is set to 1 so that the free play-on for the very first death stays out of the
    // way, and a video is reported as ready. Tests that need the opposite override these before
    // calling died().
    void SetUp() override {
        HudTest::SetUp();
        playerBeforeALoss();
        settings().setInt("firstDeath", 1);
        answer("isVideoAdReady", "()Z", 1);
        answer("showVideoSkip", "()V");
        answer("hideAds", "()V");
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
    }

    /// A running level's interface whose hero just died for the first time.
    gameGUI& died() {
        // Settings must be in place before this call, as the offer is built inside gameOver(). The
        // check is an EXPECT because ASSERT macros cannot be used in a function that returns a
        // value.
        inLevel();
        gameGUI& gui = make();
        gui.gameOver();
        EXPECT_TRUE(gui.timeBackShown);
        return gui;
    }
    // False for a null node or one that is not a sprite, so callers need no check of their own.
    static bool shows(const engine::Node* node, const char* frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    static bool showsPicture(const engine::MenuItem* item, const char* frame) {
        const auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item);
        return sprite != nullptr && shows(sprite->getNormalImage(), frame);
    }
};

TEST_F(TimeBackOffer, TheRewindShowsItsPriceAndTheBoostsItBrings) {
    // The price rises with the tries already made: 18, 26, then 33. Boost A comes along from the
    // second rewind and boost B from the third. A free rewind keeps the boosts its tries have
    // earned, whereas a video rewind brings none even after two tries. When both a free rewind and
    // a video apply, the free one wins.
    const struct {
        const char* name;
        int tries;
        int free;
        int ads;
        const char* price;  ///< null: no price shown
        bool freeLabel;
        bool video;
        bool boostA;
        bool boostB;
    } rows[] = {
        {"the first rewind", 0, 0, 0, "18", false, false, false, false},
        {"the second", 1, 0, 0, "26", false, false, true, false},
        {"a later one", 2, 0, 0, "33", false, false, true, true},
        {"a free one", 2, 2, 0, nullptr, true, false, true, true},
        {"a video pays", 2, 0, 1, "-", false, true, false, false},
        {"a free one before a video", 0, 1, 1, nullptr, true, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All three settings are written for each row, so a free rewind or a video from one row
        // cannot leak into the next.
        settings().setInt("timeTries", row.tries);
        settings().setInt("freeTimeBacks", row.free);
        settings().setInt("IAPoptimizedAds", row.ads);
        gameGUI& gui = died();
        ASSERT_NE(gui.rewindItem, nullptr);
        EXPECT_TRUE(showsPicture(gui.rewindItem, "ButtonPlayOn.png"));
        ASSERT_NE(gui.offerPriceLabel, nullptr);
        EXPECT_EQ(gui.offerPriceLabel->isVisible(), row.price != nullptr);
        if (row.price != nullptr) {
            EXPECT_EQ(gui.offerPriceLabel->getString(), row.price);
        }
        EXPECT_EQ(gui.offerFreeLabel != nullptr, row.freeLabel);
        EXPECT_EQ(gui.freePlayOn, row.freeLabel);
        EXPECT_EQ(gui.videoBadge != nullptr, row.video);
        EXPECT_EQ(gui.boostBadgeA != nullptr, row.boostA);
        EXPECT_EQ(gui.boostBadgeB != nullptr, row.boostB);
        EXPECT_EQ(settings().getInt("freeTimeBacks"), row.free) << "counted when used, not when shown";
        EXPECT_EQ(gui.heroPower, 2);
    }
}

TEST_F(TimeBackOffer, FullHeartsOfferTheFirstPrice) {
    // Two tries would cost 33 and bring both boosts, as in the table above. With three hearts
    // left, the price falls back to 18 and no boost A badge appears.
    settings().setInt("timeTries", 2);
    inLevel();
    gameGUI& gui = make();
    gui.heroPower = 3;
    gui.gameOver();
    ASSERT_NE(gui.offerPriceLabel, nullptr);
    EXPECT_EQ(gui.offerPriceLabel->getString(), "18");
    EXPECT_EQ(gui.boostBadgeA, nullptr);
}

TEST_F(TimeBackOffer, ATutorialLevelOffersTheRewindFree) {
    // Here the selected level alone makes the rewind free, and the price label is hidden rather
    // than missing.
    settings().setInt("selectedLevel", 805);
    gameGUI& gui = died();
    EXPECT_TRUE(gui.freePlayOn);
    EXPECT_NE(gui.offerFreeLabel, nullptr);
    EXPECT_FALSE(gui.offerPriceLabel->isVisible());
}

TEST_F(TimeBackOffer, TheRewindButtonBuysThePlayOnAndTheHudComesBack) {
    // 20 gems cover the first price of 18 and leave 2.
    settings().setInt("tempGems", 20);
    inLevel();
    gameGUI& gui = make();
    // Taken before the HUD slides out, so that the end of the test can compare against the true
    // resting place.
    const engine::Vec2 home = gui.coinIcon->getPosition();
    gui.startEffectOut();  // as the hero's death does
    gui.gameOver();
    stepSeconds(0.7f);
    EXPECT_NE(gui.coinIcon->getPosition(), home);
    // Activating the item runs its own callback, so the wiring of the button is tested along with
    // the purchase.
    gui.rewindItem->activate();
    // -1 means that the countdown is stopped. Giving up leaves the same value.
    EXPECT_EQ(gui.offerCountdown, -1);
    EXPECT_EQ(settings().getInt("tempGems"), 2);
    EXPECT_FALSE(gui.gameOverShown);
    EXPECT_EQ(gui.timeBackMenu, nullptr) << "the offer went with its board";
    // The pointers to the offer's nodes have to be cleared along with the board, or later code
    // would reach freed nodes.
    EXPECT_EQ(gui.rewindItem, nullptr);
    EXPECT_EQ(gui.playOnTimeLabel, nullptr);
    stepSeconds(0.7f);
    EXPECT_FALSE(gui.hudOut);
    EXPECT_EQ(gui.coinIcon->getPosition(), home) << "back in its place in the top bar";
}

TEST_F(TimeBackOffer, RunningOutOfTimeKeepsTheGemCounterOnTheBoard) {
    inLevel();
    gameGUI& gui = make();
    // The timer function is called directly with no time left, so the test need not wait for a
    // level to run down.
    gui.timeLeft = 0;
    gui.TimeFkt();  // the offer, then the HUD slides out
    ASSERT_TRUE(gui.timeBackShown);
    EXPECT_TRUE(gui.hudOut);
    // The gem counter is on the board by now, so the slide that takes the HUD out must not carry
    // it along. The 0.7 s give such a movement time to show.
    const engine::Vec2 onBoard = gui.gemLabel->getPosition();
    stepSeconds(0.7f);
    EXPECT_EQ(gui.gemLabel->getPosition(), onBoard);
}

TEST_F(TimeBackOffer, AVideoRewindPlaysTheVideoAndTakesNoGems) {
    settings().setInt("IAPoptimizedAds", 1);
    // 100 gems would pay any price in the table, so an unchanged count shows that the video
    // replaced the payment.
    settings().setInt("tempGems", 100);
    gameGUI& gui = died();
    ASSERT_NE(gui.videoBadge, nullptr);
    gui.rewindItem->activate();
    EXPECT_EQ(callsOf("showVideoSkip").size(), 1u);
    EXPECT_EQ(settings().getInt("tempGems"), 100);
    EXPECT_TRUE(gui.gameOverShown) << "the reward lets the hero go on";
}

TEST_F(TimeBackOffer, TheGhoulTownRewindNeedsTheProgressFlag) {
    ghoulTownLevel();
    // With 50 gems the rewind is affordable, which leaves the hidden progress flag as the reason
    // for the refusal.
    settings().setInt("tempGems", 50);
    inLevel();
    gameGUI& gui = make();
    gui.progressFlag->setVisible(false);
    gui.gameOver();
    ASSERT_TRUE(gui.timeBackShown);
    EXPECT_TRUE(showsPicture(gui.rewindItem, "ButtonPlayOnDis.png"));
    // Forgets the sounds played so far, so the counts below belong to this push alone.
    engine::AudioEngine::shared().clearCalls();
    gui.pushPlayOn(gui.rewindItem);
    EXPECT_EQ(playsOf("heroEnableDisable.mp3"), 1);
    EXPECT_EQ(playsOf("Button.mp3"), 0);
    EXPECT_TRUE(gui.gameOverShown) << "nothing else happens";
    EXPECT_EQ(settings().getInt("tempGems"), 50);
}

TEST_F(TimeBackOffer, TheFirstDeathEverPlaysOnForwardForFree) {
    ghoulTownLevel();
    // Overrides the 1 from SetUp. With no gems at all, going on can only be free.
    settings().setInt("firstDeath", 0);
    settings().setInt("tempGems", 0);
    gameGUI& gui = died();
    ASSERT_NE(gui.forwardItem, nullptr);
    EXPECT_TRUE(shows(gui.forwardItem->getChildByTag(16), "bubbleSpechFree.png"));
    // The first death is used up as soon as the offer appears, not when it is accepted, so a
    // player who leaves now does not get it again.
    EXPECT_EQ(settings().getInt("firstDeath"), 1);
    EXPECT_FALSE(settings().isDirty());
    EXPECT_TRUE(gui.firstDeathFree);
    gui.pushPlayOnForward(gui.forwardItem);
    EXPECT_FALSE(gui.gameOverShown) << "the hero goes on";
    EXPECT_EQ(settings().getInt("tempGems"), 0);
    ASSERT_NE(gameGUI::newGameTutorial, nullptr);
    EXPECT_EQ(gameGUI::newGameTutorial->tutorialType, 7);
    // The tutorial picture hangs on the interface itself, and busyFlag stays set while it is up.
    EXPECT_EQ(gameGUI::newGameTutorial->getParent(), &gui);
    EXPECT_TRUE(gui.busyFlag) << "the picture holds the level";
    // The free play-on is spent by using it, so a second death in the same level would not be
    // free.
    EXPECT_FALSE(gui.firstDeathFree);
}

TEST_F(TimeBackOffer, LaterForwardPlayOnsCostGems) {
    ghoulTownLevel();
    answer("isVideoAdReady", "()Z", 0);
    // Going forward costs 18: 30 gems leave 12, while 10 are too few, so they stay untouched and
    // the shop opens.
    const struct {
        int gems;
        int left;
        bool shop;
    } rows[] = {{30, 12, false}, {10, 10, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gems);
        settings().setInt("tempGems", row.gems);
        gameGUI& gui = died();
        EXPECT_TRUE(shows(gui.forwardItem->getChildByTag(16), "bubbleSpechGem.png"));
        gui.levelCoins = 42;
        gui.pushPlayOnForward(gui.forwardItem);
        EXPECT_EQ(settings().getInt("tempGems"), row.left);
        EXPECT_EQ(gui.gameOverShown, row.shop) << "short of gems the offer waits";
        EXPECT_EQ(coinPopup::sharedInstance() != nullptr, row.shop);
        if (row.shop) {
            // The coins collected in the level are stored when the shop opens, so they are not
            // lost while the offer waits.
            EXPECT_EQ(settings().getInt("1tempCoins"), 42);
            // Takes the shop down again and gives the engine a frame to finish, so the popup does
            // not outlive its row.
            coinPopup::sharedInstance()->removeFromParent();
            stepFrames(1);
        }
        EXPECT_FALSE(settings().isDirty());
    }
}

TEST_F(TimeBackOffer, GivingUpLeadsToTheBoard) {
    gameGUI& gui = died();
    gui.pushGiveUp(gui.giveUpItem);
    EXPECT_TRUE(gui.gameOverShown);
    EXPECT_NE(gui.boardMenuPicture, nullptr);
    // The buttons stop reacting at once but only disappear with the transition, so a second tap in
    // between cannot buy anything.
    EXPECT_FALSE(gui.rewindItem->isEnabled());
    EXPECT_FALSE(gui.giveUpItem->isEnabled());
    EXPECT_EQ(gui.offerCountdown, -1);
    stepSeconds(0.7f);
    EXPECT_FALSE(gui.rewindItem->isVisible());
    EXPECT_FALSE(gui.timeBackHeadline->isVisible()) << "the board's reason takes its place";
}

}  // namespace
