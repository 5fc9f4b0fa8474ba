/*
 * Plays a lost level through to its end: the rewind offer, the board with its reasons and rewards,
 * and the ways back into play. A test writes hearts, gems and level into the settings, builds the
 * layer with level(), calls gameOver(), then presses buttons by calling their handlers. gameOver()
 * either raises timeBackShown, and then pushNext() plays on while pushGiveUp() leads to the board,
 * or it opens the board directly. Results are read from the settings, the layer's fields and the
 * log of host calls. Rewards for videos arrive through videoWatched(), which a test calls after
 * the press.
 */
#include "hud/HudTest.h"

#include "app/DateGroup.h"
#include "app/callIns.h"
#include "level/gameEngine.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"

#include <engine/Clock.h>
#include <engine/Host.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <thread>
#include <variant>

namespace {

using hud_testing::HudTest;

/// 14:03:09 on 2 March 2024, a Saturday, in the test's time zone.
constexpr std::time_t kNow = 1709388189;

class GameOverBoard : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        playerBeforeALoss();
        settings().setBool("inGame", true);
        // Videos are ready by default. A test that needs the opposite answers the same method
        // again after this.
        answer("isVideoAdReady", "()Z", 1);
        answer("showVideoSkip", "()V");
        answer("hideAds", "()V");
        answer("purchaseInApp", "(Ljava/lang/String;)V");
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
    }

    /// A running level's interface.
    gameGUI& level() {
        // The level has to exist before the layer is made, and the settings a test cares about are
        // written before both.
        inLevel();
        return make();
    }
    static bool shows(const engine::Sprite* sprite, const char* frame) {
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    // Returns false for null, for an item that is no sprite item and for a normal image that is no
    // sprite, so a failed check does not crash the test.
    static bool showsPicture(const engine::MenuItem* item, const char* frame) {
        const auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item);
        return sprite != nullptr &&
               shows(dynamic_cast<const engine::Sprite*>(sprite->getNormalImage()), frame);
    }
    /// The host reports a watched video, from its own thread, and the engine takes it up.
    static void videoWatched() {
        std::thread host([] {
            Java_at_qor_pimvale3Plus_SuperAppActivity_nativeRewardUser(engine::nativeCallInEnv(), nullptr);
        });
        // The thread is joined before the frame is stepped. That way the report has been handed
        // over when the frame runs, and the reward is there once this method returns.
        host.join();
        stepFrames(1);
    }
};

TEST_F(GameOverBoard, TheFirstDeathOffersTheRewindAndGivingUpCostsAHeart) {
    // With the clock fixed, the stored date can be compared field by field without a second
    // passing in between.
    engine::pinTime(kNow);
    gameGUI& gui = level();
    gui.gameOver();
    EXPECT_TRUE(gui.gameOverShown);
    EXPECT_TRUE(gui.timeBackShown);
    EXPECT_EQ(gui.boardMenuPicture, nullptr) << "the time-back offer, not the board";
    // At the offer nothing is paid yet: the hearts are still 5 and no refill date exists. The cost
    // falls due on giving up, just below.
    EXPECT_EQ(settings().getInt("iHerzLifes"), 5);
    EXPECT_FALSE(settings().hasKey("savedDateSec"));

    gui.pushGiveUp(&gui);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4);
    // Goes through the same conversion to local time as the expected value, so the comparison
    // holds in the time zone the test runs in.
    const std::tm now = engine::localTime(kNow);
    const std::tm stamped = DateGroup::read(settings(), "savedDate");
    EXPECT_EQ(stamped.tm_sec, now.tm_sec);
    EXPECT_EQ(stamped.tm_min, now.tm_min);
    EXPECT_EQ(stamped.tm_hour, now.tm_hour);
    EXPECT_EQ(stamped.tm_mday, now.tm_mday);
    EXPECT_EQ(stamped.tm_mon, now.tm_mon);
    EXPECT_EQ(stamped.tm_year, now.tm_year);
    EXPECT_EQ(stamped.tm_wday, now.tm_wday);
    EXPECT_EQ(stamped.tm_yday, now.tm_yday);
    // A store that is not dirty has no unsaved changes left, so the loss would survive an app that
    // is closed right here.
    EXPECT_FALSE(settings().isDirty()) << "the heart's loss reached the store file";
    EXPECT_TRUE(shows(gui.boardMenuPicture, "LifeOverMenu.png"));
    engine::unpinTime();
}

TEST_F(GameOverBoard, AHeartIsSpentWhereTheLevelCostsOne) {
    // A date is stamped when the count leaves its maximum, 5 to 4, since that starts the refill.
    // From 3 to 2 a refill already runs, and a new stamp would throw away the time waited so far.
    // At 0 the count stays 0 and does not go negative.
    const struct {
        const char* name;
        int unlocked;
        bool ghoul;
        bool unlimited;
        int hearts;
        int after;
        bool stamped;
    } rows[] = {
        {"the first heart below the maximum", 10, false, false, 5, 4, true},
        {"a refill already running", 10, false, false, 3, 2, false},
        {"the last heart", 10, false, false, 1, 0, false},
        {"none left stays none", 10, false, false, 0, 0, false},
        {"early levels cost nothing", 4, false, false, 5, 5, false},
        {"early levels cost nothing, nor restart the refill", 3, false, false, 4, 4, false},
        {"the ghoulTown look always costs", 3, true, false, 5, 4, true},
        {"unlimited hearts", 10, false, true, 5, 5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("1tempLevel", row.unlocked);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("UnlimitedHearts", row.unlimited);
        settings().setInt("iHerzLifes", row.hearts);
        // Writes a date far from the pinned time first, so that finding kNow afterwards proves
        // that spendHeart() wrote it.
        DateGroup::write(settings(), "savedDate", engine::localTime(0));
        engine::pinTime(kNow);
        gameGUI& gui = level();
        // The return value is the count after spending, so it has to match the stored one checked
        // next.
        EXPECT_EQ(gui.spendHeart(), row.after);
        EXPECT_EQ(settings().getInt("iHerzLifes"), row.after);
        // Compares two truth values: the date must equal the pinned time exactly in the rows
        // marked as stamped and differ in the others.
        EXPECT_EQ(DateGroup::toTime(settings(), "savedDate") == kNow, row.stamped);
        engine::unpinTime();
    }
}

TEST_F(GameOverBoard, TheBoardSaysWhyTheLevelWasLost) {
    // No hearts outranks no time: with 0 hearts the reason is "GameOverMenu.png" whether or not
    // time ran out. In the ghoulTown look 0 hearts still gives the plain lost picture and no heart
    // offer.
    const struct {
        const char* name;
        int hearts;
        bool timeOver;
        bool ghoul;
        const char* reason;
        bool heartOffer;
    } rows[] = {
        {"died with hearts left", 1, false, false, "LifeOverMenu.png", false},
        {"out of time with hearts left", 1, true, false, "TimeOverMenu.png", false},
        {"no heart left", 0, false, false, "GameOverMenu.png", true},
        {"no heart left, out of time", 0, true, false, "GameOverMenu.png", true},
        {"no heart left in the ghoulTown look", 0, false, true, "LifeOverMenuA.png", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        // An early level: the board spends no heart, so it shows what the store holds.
        settings().setInt("1tempLevel", 3);
        settings().setInt("iHerzLifes", row.hearts);
        settings().setInt("selectedLevel", 7);
        gameGUI& gui = level();
        // Set on the finished layer, before gameOver(), which reads it to choose between the two
        // pictures for a player with hearts left.
        gui.timeOver = row.timeOver;
        gui.timeBackShown = row.ghoul;  // the ghoulTown look offers its rewind first; given up
        gui.gameOver();
        ASSERT_NE(gui.boardMenuPicture, nullptr);
        EXPECT_TRUE(shows(gui.boardMenuPicture, row.reason));
        EXPECT_EQ(gui.heartOfferShown, row.heartOffer);
        // The flag and the button must come together, or the offer would be announced without a
        // way to take it.
        EXPECT_EQ(gui.extraHeartItem != nullptr, row.heartOffer);
        EXPECT_TRUE(gui.busyFlag);
        // The character offer is the counterpart of the heart offer: in these rows exactly one of
        // the two is shown.
        EXPECT_EQ(gui.characterOffer, row.hearts > 0 || row.ghoul);
        EXPECT_EQ(gui.boardLevelLabel->getString(), "07");
        EXPECT_EQ(gui.boardWorldLabel->getString(), "01");
    }
}

TEST_F(GameOverBoard, TheBoardNamesWorldAndLevelByTheEditionsWorlds) {
    // Level 27 splits as 20 + 7 into world 2, level 7; as 3 * 8 + 3 into world 4, level 3; and as
    // 2 * 10 + 7 into world 3, level 7. Tutorials use world 0, and 804 becomes level 4. Both
    // labels are padded to two digits.
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int level;
        const char* world;
        const char* inWorld;
    } rows[] = {
        {"edition 3: 20 a world", 3, false, 27, "02", "07"},
        {"edition 2: 8 a world", 2, false, 27, "04", "03"},
        {"ghoulTown: 10 a world", 3, true, 27, "03", "07"},
        {"tutorial 4", 3, false, 804, "00", "04"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("selectedLevel", row.level);
        // One heart and a low level keep the board free of side effects, since such an early level
        // costs no heart.
        settings().setInt("iHerzLifes", 1);
        settings().setInt("1tempLevel", 3);
        gameGUI& gui = level();
        gui.timeBackShown = true;  // straight to the board
        gui.gameOver();
        EXPECT_EQ(gui.boardWorldLabel->getString(), row.world);
        EXPECT_EQ(gui.boardLevelLabel->getString(), row.inWorld);
    }
}

TEST_F(GameOverBoard, ALostBonusLevelCountsAsWon) {
    // With a bonus level set, gameOver() takes the winning path, so neither the offer nor the
    // board appears and the hearts stay at 5.
    settings().setInt("BonusLevel", 2);
    gameGUI& gui = level();
    gui.gameOver();
    EXPECT_TRUE(gui.levelWonFlag);
    EXPECT_FALSE(gui.gameOverShown);
    EXPECT_EQ(gui.boardMenuPicture, nullptr);
    EXPECT_EQ(settings().getInt("iHerzLifes"), 5);
}

TEST_F(GameOverBoard, APlayOnIsPaidInGemsAtTheOffersPrice) {
    // The price rises with the number already bought: 20 - 2 = 18, 30 - 4 = 26 and 40 - 7 = 33
    // gems. The ghoulTown row keeps its 10 gems and ends with a count of 0, though it began at 4.
    const struct {
        const char* name;
        bool ghoul;
        int tries;
        int gems;
        int left;
        int triesAfter;
    } rows[] = {
        {"first play-on", false, 0, 20, 2, 1},
        {"second play-on", false, 1, 30, 4, 2},
        {"third play-on", false, 2, 40, 7, 3},
        {"the ghoulTown look charges nothing", true, 4, 10, 10, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("timeTries", row.tries);
        settings().setInt("tempGems", row.gems);
        gameGUI& gui = level();
        gui.gameOver();
        // pushNext() means playing on just while the rewind offer is up, so the test stops here if
        // the offer is missing.
        ASSERT_TRUE(gui.timeBackShown);
        gui.pushNext(&gui);
        EXPECT_EQ(settings().getInt("tempGems"), row.left);
        EXPECT_EQ(settings().getInt("timeTries"), row.triesAfter);
        EXPECT_FALSE(gui.gameOverShown) << "play goes on";
        EXPECT_FALSE(gui.busyFlag);
        // Gems and count must be saved together with the purchase; a change left in memory could
        // be lost and the gems would come back.
        EXPECT_FALSE(settings().isDirty()) << "the gems spent reached the store file";
    }
}

TEST_F(GameOverBoard, ThePlayOnCostsWhatTheOfferShowed) {
    // With full hearts the offer is the first play-on's price, though one was bought before; the
    // offer itself leaves the hero two hearts.
    settings().setInt("timeTries", 1);
    settings().setInt("tempGems", 30);
    // One play-on is already counted, which in the table above means a price of 26. The hero's
    // power of 3 set here makes the offer say 18 instead.
    gameGUI& gui = level();
    gui.heroPower = 3;
    gui.gameOver();
    ASSERT_TRUE(gui.timeBackShown);
    EXPECT_EQ(gui.playOnPrice, 18);
    // gameOver() has already lowered the power to 2, so a price worked out again at the press
    // would see other hearts than the offer did. Taking playOnPrice leaves 30 - 18 = 12 gems.
    EXPECT_EQ(gui.heroPower, 2);
    gui.pushNext(&gui);
    EXPECT_EQ(settings().getInt("tempGems"), 12);
}

TEST_F(GameOverBoard, ShortOfGemsTheShopOpensAndTheCoinsAreKept) {
    // Less than the lowest price of 18, so the press cannot be paid and leads to the shop.
    settings().setInt("tempGems", 10);
    gameGUI& gui = level();
    gui.levelCoins = 37;
    gui.gameOver();
    gui.pushNext(&gui);
    ASSERT_NE(coinPopup::sharedInstance(), nullptr);
    EXPECT_EQ(coinPopup::sharedInstance()->getParent(), &gui);
    EXPECT_EQ(settings().getInt("tempGems"), 10);
    // The coins collected in this level are put into the store before the shop opens, and saved,
    // while the gems stay untouched.
    EXPECT_EQ(settings().getInt("1tempCoins"), 37);
    EXPECT_FALSE(settings().isDirty());
    EXPECT_TRUE(gui.gameOverShown) << "the offer waits";
    // Counts the children before a second request; an unchanged count shows that no other popup
    // was added.
    const std::size_t children = gui.getChildrenCount();
    gui.pushCoin();
    EXPECT_EQ(gui.getChildrenCount(), children) << "one shop at a time";
}

TEST_F(GameOverBoard, FreePlayOnsAreCountedWhenUsed) {
    // The three blocks share these settings and run in order: the first must leave 2 for the
    // second, which then uses one up.
    settings().setInt("freeTimeBacks", 2);
    settings().setInt("tempGems", 50);
    {
        SCOPED_TRACE("a board merely shown");
        gameGUI& gui = level();
        gui.gameOver();
        gui.pushGiveUp(&gui);
        ASSERT_NE(gui.boardMenuPicture, nullptr);
        // The flag says that the play-on would be free; giving up leaves the stored number alone,
        // so seeing the offer costs nothing.
        EXPECT_TRUE(gui.freePlayOn);
        EXPECT_EQ(settings().getInt("freeTimeBacks"), 2);
    }
    {
        SCOPED_TRACE("the rewind taken");
        gameGUI& gui = level();
        gui.gameOver();
        gui.pushNext(&gui);
        EXPECT_EQ(settings().getInt("freeTimeBacks"), 1);
        EXPECT_EQ(settings().getInt("tempGems"), 50);
        EXPECT_EQ(settings().getInt("timeTries"), 0) << "a free play-on is not a bought one";
        EXPECT_FALSE(gui.gameOverShown);
    }
    {
        SCOPED_TRACE("a tutorial's free rewind with none left");
        // With 0 left the tutorial still offers a free play-on, and the count must stay at 0
        // instead of dropping to -1.
        settings().setInt("freeTimeBacks", 0);
        settings().setInt("selectedLevel", 805);
        gameGUI& gui = level();
        gui.gameOver();
        ASSERT_TRUE(gui.timeBackShown);
        EXPECT_TRUE(gui.freePlayOn);
        gui.pushNext(&gui);
        EXPECT_EQ(settings().getInt("freeTimeBacks"), 0);
        EXPECT_EQ(settings().getInt("tempGems"), 50);
    }
}

TEST_F(GameOverBoard, TheCharacterOfferEndsWithItsBoard) {
    // One heart and an early level: the board comes at once and spends nothing, so a heart remains
    // and the character offer is made.
    settings().setInt("iHerzLifes", 1);
    settings().setInt("1tempLevel", 3);
    gameEngine& scene = inLevel();
    gameGUI& gui = make();
    gui.gameOver();
    ASSERT_TRUE(gui.characterOffer);
    EXPECT_TRUE(showsPicture(gui.nextItem, "CharButtonGreenAll.png"));
    // With characterOffer set, the next button opens the character popup instead of leading on.
    // The same handler is pressed again at the end of the test, with the flag cleared.
    gui.pushNext(&gui);
    ASSERT_NE(characterPopup::sharedInstance(), nullptr);
    // The popup is taken away and a frame stepped so that its shared pointer is null again;
    // otherwise the last check would see this one and not a new one.
    characterPopup::sharedInstance()->removeFromParent();
    stepFrames(1);
    ASSERT_EQ(characterPopup::sharedInstance(), nullptr);
    // A video on the board plays on.
    gui.pushGemsReward(&gui);
    videoWatched();
    EXPECT_FALSE(gui.gameOverShown);
    // Playing on must clear the flag and put the button's usual picture back, as the same item
    // serves the board after a win.
    EXPECT_FALSE(gui.characterOffer);
    EXPECT_TRUE(showsPicture(gui.nextItem, "BreakButtonMainNext.png"));
    // Later the level is won: its next button leads on, not to the shop.
    scene.WonEnd();
    gui.pushNext(&gui);
    EXPECT_EQ(characterPopup::sharedInstance(), nullptr);
    // The second press reaches the normal path of the handler, which marks the level as left.
    EXPECT_TRUE(gui.nextPressed);
}

TEST_F(GameOverBoard, AVideoPlayOnWaitsForItsReward) {
    // The wallet holds 100 gems, more than a play-on costs, so an unchanged 100 at the end shows
    // that the video paid and not that gems were lacking.
    settings().setInt("IAPoptimizedAds", 1);
    settings().setInt("tempGems", 100);
    gameGUI& gui = level();
    gui.gameOver();
    ASSERT_TRUE(gui.timeBackShown);
    gui.videoPlayOnPending = true;  // the offer's video button
    gui.pushNext(&gui);
    // The press asks the host for a video and stops there. The board stays up and the count stays
    // at 0 until the reward arrives.
    EXPECT_EQ(callsOf("showVideoSkip").size(), 1u);
    EXPECT_EQ(settings().getInt("tempGems"), 100) << "a video play-on takes no gems";
    EXPECT_TRUE(gui.gameOverShown) << "nothing goes on before the reward";
    EXPECT_EQ(settings().getInt("timeTries"), 0);
    videoWatched();
    EXPECT_FALSE(gui.gameOverShown);
    EXPECT_EQ(settings().getInt("tempGems"), 100);
    // A play-on paid by video counts like a bought one, unlike a free one, so the next price goes
    // up.
    EXPECT_EQ(settings().getInt("timeTries"), 1);
}

TEST_F(GameOverBoard, AVideoAfterGivingUpPaysGems) {
    settings().setInt("tempGems", 3);
    gameGUI& gui = level();
    gui.gameOver();
    // Giving up first decides what the video is worth: gems on the board here, a play-on while the
    // offer is still open.
    gui.pushGiveUp(&gui);
    ASSERT_NE(gui.gemRewardItem, nullptr);
    EXPECT_TRUE(gui.gemRewardItem->isEnabled()) << "a video is ready";
    EXPECT_NE(gui.gemRewardItem->getChildByTag(2), nullptr);
    gui.pushGemsReward(gui.gemRewardItem);
    videoWatched();
    // The reward is 8 gems, 3 + 8 = 11.
    EXPECT_EQ(settings().getInt("tempGems"), 11);
    EXPECT_FALSE(settings().isDirty());
    EXPECT_TRUE(gui.gameOverShown) << "the board stays";
    // The button pays once: it is switched off and loses its children with tags 2 and 3, so a
    // second video cannot be asked for on the same board.
    EXPECT_FALSE(gui.gemRewardItem->isEnabled());
    EXPECT_EQ(gui.gemRewardItem->getChildByTag(2), nullptr);
    EXPECT_EQ(gui.gemRewardItem->getChildByTag(3), nullptr);
}

TEST_F(GameOverBoard, WithoutAVideoTheGemRewardIsDimmed) {
    // Replaces the answer given in SetUp(). It has to come before gameOver(), as the board sets up
    // its reward button there.
    answer("isVideoAdReady", "()Z", 0);
    settings().setInt("iHerzLifes", 1);
    gameGUI& gui = level();
    gui.gameOver();
    ASSERT_NE(gui.gemRewardItem, nullptr);
    EXPECT_FALSE(gui.gemRewardItem->isEnabled());
    // The board brings its buttons in over time, so the dimmed value is read once 3.1 s have
    // passed. The enabled state is already right at once.
    stepSeconds(3.1f);
    EXPECT_EQ(gui.gemRewardItem->getOpacity(), 120);
}

TEST_F(GameOverBoard, TheExtraHeartIsAskedOfTheStoreOnce) {
    // The last heart goes when the board opens, 1 to 0, and that is what makes it offer the extra
    // heart.
    settings().setInt("iHerzLifes", 1);
    settings().setString("InApp_31", "at.qor.pimvale3plus.inapp31");
    gameGUI& gui = level();
    gui.gameOver();
    ASSERT_NE(gui.extraHeartItem, nullptr);
    gui.pushextraTrialAndHeart(gui.extraHeartItem);
    // Pressed twice with no frame in between, so the overlay must be in place as soon as the first
    // call returns.
    gui.pushextraTrialAndHeart(gui.extraHeartItem);
    const auto purchases = callsOf("purchaseInApp");
    ASSERT_EQ(purchases.size(), 1u) << "the waiting overlay keeps a second press away";
    EXPECT_EQ(std::get<std::string>(purchases[0].args.at(0)), "at.qor.pimvale3plus.inapp31");
    EXPECT_EQ(gui.waitOverlay->getOpacity(), 150);
}

TEST_F(GameOverBoard, TheBoardPostsTheScores) {
    settings().setInt("iHerzLifes", 1);
    gameGUI& gui = level();
    // Building the layer may already have called the host, so the log is emptied to leave the
    // calls made by gameOver().
    engine::clearHostCallLog();
    gui.gameOver();
    EXPECT_FALSE(callsOf("postLeaderboard").empty());
}

// A loss costs 12 points, or 10 if a boost was used. The second row must read -10 and not -22, so
// the loss of the first row must not carry over.
TEST_F(GameOverBoard, ALostDailyLevelCostsTournamentPoints) {
    const struct {
        bool boost;
        int points;
    } rows[] = {{false, -12}, {true, -10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.boost);
        settings().setInt("QX_Version", 1);
        settings().setBool("mergeTileMaps", true);
        settings().setInt("iHerzLifes", 1);
        gameGUI& gui = level();
        // Set on the layer after make() because it describes this run of the level and not a
        // stored choice.
        gui.boostUsed = row.boost;
        gui.gameOver();
        EXPECT_EQ(settings().getInt("newEloPoints"), row.points);
    }
}

TEST_F(GameOverBoard, PlayingOnBringsTheHudBack) {
    settings().setInt("iHerzLifes", 1);
    settings().setInt("1tempLevel", 3);
    gameGUI& gui = level();
    // Both places are noted before gameOver(), since the board moves the button and the shop moves
    // the gem counter; they are what playing on has to restore.
    const engine::Vec2 nextPlace = gui.nextItem->getPosition();
    const engine::Vec2 gemPlace = gui.gemLabel->getPosition();
    gui.heroPower = 0;
    gui.gameOver();
    gui.pushNext(&gui);  // the character shop, moving the gem counter over it
    // Makes sure the counter really moved; without this the comparison at the end would also pass
    // if nothing had happened.
    EXPECT_NE(gui.gemLabel->getPosition(), gemPlace);
    characterPopup::sharedInstance()->removeFromParent();
    stepFrames(1);
    // Called directly, without a video, to look at the return to play alone. It has to undo the
    // changes of the board and of the shop together.
    gui.getReward();
    EXPECT_EQ(gui.nextItem->getPosition(), nextPlace);
    EXPECT_EQ(gui.gemLabel->getPosition(), gemPlace);
    EXPECT_FLOAT_EQ(gui.nextItem->getRotation(), 0.0f);
    // The pointers to the board's parts must be null afterwards, so that a later gameOver() builds
    // a new board and nothing uses the removed nodes.
    EXPECT_EQ(gui.boardBack, nullptr);
    EXPECT_EQ(gui.boardMenuPicture, nullptr);
    EXPECT_EQ(gui.gemRewardMenu, nullptr);
    EXPECT_FALSE(gui.pauseShade->isVisible());
    // The power goes from 0 to 1, so the first heart is lit at 255 and the second stays dim at
    // 100.
    EXPECT_EQ(gui.heroPower, 1) << "a hero with no heart gets one back";
    EXPECT_EQ(gui.heartIcon1->getOpacity(), 255);
    EXPECT_EQ(gui.heartIcon2->getOpacity(), 100);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_FALSE(gui.timeOver);
}

TEST_F(GameOverBoard, AnalyticsCarryTheGemsPaid) {
    // The value is the plain number followed by "Gems", without padding, and 0 gives "0Gems"
    // rather than an empty text.
    EXPECT_EQ(gameGUI::playOnEventValue(26), "26Gems");
    EXPECT_EQ(gameGUI::playOnEventValue(0), "0Gems");
}

}  // namespace
