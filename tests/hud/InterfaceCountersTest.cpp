/*
 * Checks what single pick-ups, hits and credits do to the interface's counters. Each test writes a
 * starting state into the settings store, builds the interface with make(), calls its counting
 * methods directly and compares fields, label texts, opacities, sounds and saved settings. The
 * store has to be filled before make(), and what one table row writes stays there for the next, so
 * rows write the values they vary again. stepSeconds lets fades and flights finish, while
 * updateFrames also drives what Update moves on frame by frame.
 */
#include "hud/HudTest.h"

#include "support/TestSupport.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using hud_testing::HudTest;

class InterfaceCounters : public HudTest {
protected:
    /// Effects played since the last call.
    static std::vector<std::string> played() {
        // The engine is shared, so its log may also hold sounds started while make() ran. Tests
        // therefore call played() once before the action and drop the result.
        auto& audio = engine::AudioEngine::shared();
        std::vector<std::string> names;
        for (const auto& call : audio.calls()) {
            if (call.op == engine::AudioOp::Play) names.push_back(call.file);
        }
        audio.clearCalls();
        return names;
    }
    static bool shows(const engine::Sprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

// The level's coins wrap at 100 and keep the rest: 99 + 1 leaves 0, 99 + 2 leaves 1. totalCoins
// does not wrap and goes from 500 to 501 or 502. The second row needs tempGems written again,
// because the first one leaves 8 there.
TEST_F(InterfaceCounters, HundredCoinsMakeAGemThatIsSavedAtOnce) {
    const struct {
        bool premium;
        int coinsAfter;
    } rows[] = {{false, 0}, {true, 1}};  // a coin counts 2 with the subscription: 101 - 100
    for (const auto& row : rows) {
        SCOPED_TRACE(row.premium);
        settings().setBool("PremiumSub", row.premium);
        settings().setInt("1tempCoins", 99);
        settings().setInt("Coins", 500);
        settings().setInt("tempGems", 7);
        gameGUI& gui = make();
        played();
        gui.addCoin({200, 100});
        EXPECT_EQ(gui.levelCoins, row.coinsAfter);
        EXPECT_EQ(gui.totalCoins, row.premium ? 502 : 501);
        EXPECT_EQ(gui.coinLabel->getString(), row.premium ? "01" : "00");
        EXPECT_EQ(settings().getInt("tempGems"), 8);
        EXPECT_FALSE(settings().isDirty()) << "the gem reached the store file";
        EXPECT_TRUE(gui.hundredCoinsReached);
        EXPECT_EQ(played(), (std::vector<std::string>{"CoinCollect.mp3"}));
        EXPECT_EQ(gui.gemLabel->getString(), "0007") << "shown when the flying gem arrives";
        // Until the flight ends the store and the label differ: 8 is saved at once, and the label
        // follows within 1.25 s, together with the second sound.
        stepSeconds(1.25f);
        EXPECT_EQ(gui.gemLabel->getString(), "0008");
        EXPECT_EQ(played(), (std::vector<std::string>{"GetALife.mp3"}));
        EXPECT_TRUE(gui.hundredCoinsReached) << "the gem counter stays while the icon blinks";
        stepSeconds(2.5f);
        EXPECT_FALSE(gui.hundredCoinsReached);
    }
}

// Each of these sums would pass the largest int, and signed overflow is undefined in C++, so the
// limit has to be applied before the addition. The score, for example, has room for 10 more and is
// offered 200.
TEST_F(InterfaceCounters, CreditsAtTheLargestCountStayThere) {
    constexpr int kMost = std::numeric_limits<int>::max();
    settings().setInt("Coins", kMost);
    settings().setInt("1tempCoins", 99);
    settings().setInt("tempGems", kMost);
    settings().setBool("PremiumSub", true);
    gameGUI& gui = make();
    gui.addCoin({200, 100});  // two coins with the subscription, and the hundredth makes a gem
    EXPECT_EQ(gui.totalCoins, kMost);
    EXPECT_EQ(settings().getInt("tempGems"), kMost);
    gui.addCoinSilver({200, 100});
    EXPECT_EQ(gui.totalCoins, kMost);

    gui.score = kMost - 10;
    gui.addPunkte(200);
    EXPECT_EQ(gui.score, kMost);
    gui.lives = kMost;
    gui.addLife();
    EXPECT_EQ(gui.lives, kMost);
    gui.saveToUserDefaults();
    EXPECT_EQ(settings().getInt("Coins"), kMost);
    EXPECT_EQ(settings().getInt("Points"), kMost);
}

// No gem flies in this look: the label and the store both show 1 right after the call, with no
// time stepped.
TEST_F(InterfaceCounters, GhoulTownGemsComeAtOnce) {
    ghoulTownLevel();
    settings().setInt("1tempCoins", 99);
    settings().setInt("tempGems", 0);
    // Fixes the random choice of the coin sound; otherwise the file name expected below could
    // change from run to run.
    engine::pinRandom({2});
    gameGUI& gui = make();
    played();
    gui.addCoin({0, 0});
    EXPECT_EQ(played(), (std::vector<std::string>{"CoinCollect3.mp3"}));
    EXPECT_EQ(gui.levelCoins, 0);
    EXPECT_EQ(gui.gemLabel->getString(), "0001");
    EXPECT_EQ(settings().getInt("tempGems"), 1);
}

TEST_F(InterfaceCounters, ACoinCountsEvenWithoutItsLabel) {
    settings().setInt("1tempCoins", 99);
    settings().setInt("tempGems", 4);
    gameGUI& gui = make();
    gui.coinLabel->removeFromParent();
    // Removing the label may free it, so the field is cleared too; null is what tells
    // addCoinOldFkt that there is nothing to write to.
    gui.coinLabel = nullptr;
    gui.addCoinOldFkt();
    EXPECT_EQ(gui.levelCoins, 0);
    EXPECT_EQ(settings().getInt("tempGems"), 5);
}

TEST_F(InterfaceCounters, FiveCoinPickupCountsFive) {
    settings().setInt("1tempCoins", 10);
    gameGUI& gui = make();
    played();
    gui.addCoinSilver({0, 0});
    EXPECT_EQ(gui.levelCoins, 15);
    EXPECT_EQ(played(), (std::vector<std::string>{"CoinCollectSilver.mp3"}));
}

// A pick-up settles the cap first and limits the count afterwards. With 50 cones under a starting
// cap of 20, the other order would cut the count to 20; this way the cap becomes 50, 51 is limited
// to 50 and no cone is lost.
TEST_F(InterfaceCounters, PineconesStopAtTheirCap) {
    const struct {
        const char* name;
        bool ghoul;
        bool pack;
        int start;
        int capBefore;
        int afterOne;
        int capAfter;
    } rows[] = {
        {"standard look: the first pick-up raises 20 to 50", false, false, 19, 20, 20, 50},
        {"standard look at the raised cap", false, false, 50, 20, 51, 50},  // the cap is raised first
        {"with the pack", false, true, 99, 100, 100, 100},
        {"with the pack, at the cap", false, true, 100, 100, 100, 100},
        {"ghoulTown look: the cap comes down to 50", true, false, 60, 100, 50, 50},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("IAPPackItemEnabled", row.pack);
        settings().setInt("1tempZapfen", row.start);
        gameGUI& gui = make();
        // The stored count is taken as it is, even above the starting cap: the second row holds 50
        // cones under a cap of 20.
        ASSERT_EQ(gui.pineCones, row.start);
        EXPECT_EQ(gui.pineconeCap, row.capBefore);
        played();
        gui.addZapfen();
        EXPECT_EQ(gui.pineconeCap, row.capAfter);
        EXPECT_EQ(gui.pineCones, std::min(row.afterOne, row.capAfter));
        EXPECT_EQ(played(), (std::vector<std::string>{"PineconeCollect.mp3"}));
        // Enough to reach the cap from each row; the first has the longest way, from 20 to 50.
        for (int i = 0; i < 60; ++i) gui.addZapfen();
        EXPECT_EQ(gui.pineCones, row.capAfter);
        EXPECT_EQ(gui.pineconeLabel->getString(), std::to_string(row.capAfter));
    }
}

TEST_F(InterfaceCounters, RefillFillsToFiftyAndShowsTheThrowButton) {
    settings().setInt("1tempZapfen", 0);
    settings().setInt("selectedLevel", 801);  // tutorial 1: no pine cones
    gameGUI& gui = make();
    ASSERT_EQ(gui.pineCones, 2);
    gui.addAllZapfen();
    EXPECT_EQ(gui.pineCones, 50) << "filled to 50, and the extra cone stops at the cap";
    EXPECT_TRUE(gui.throwButtonSprite->isVisible());
    EXPECT_TRUE(shows(gui.throwButtonSprite, "GUI_buttons_pinecone.png"));
}

// Running out looks different by edition. Edition 3 keeps the button and gives it an empty
// picture, with a separate one for ghoulTown, while editions 1 and 2 hide the button and leave its
// picture as it was.
TEST_F(InterfaceCounters, LastPineconeEmptiesTheThrowButton) {
    const struct {
        int edition;
        bool ghoul;
        bool throwVisible;
        const char* picture;
    } rows[] = {{3, false, true, "GUI_buttons_pinecone_empty.png"},
                {1, false, false, "GUI_buttons_pinecone.png"},
                {2, false, false, "GUI_buttons_pinecone.png"},
                {3, true, true, "GUI_buttons_pinecone_emptya.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << row.ghoul);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("1tempZapfen", 1);
        gameGUI& gui = make();
        gui.addZapfen();  // the button shows its full picture again
        while (gui.pineCones > 0) gui.subZapfen();
        EXPECT_EQ(gui.throwButtonSprite->isVisible(), row.throwVisible);
        EXPECT_TRUE(shows(gui.throwButtonSprite, row.picture));
        EXPECT_FALSE(gui.throwButtonOverlay->isVisible());
        if (row.ghoul) {
            EXPECT_FALSE(gui.pineconeLabel->isVisible());
        }
        gui.subZapfen();
        EXPECT_EQ(gui.pineCones, 0) << "never below none";
    }
}

// subHerz returns the hearts left, so 0 means death, and a further hit at 0 returns 0 again. Once
// gameOverShown is set, a hit costs no heart and plays no sound, and kHitIgnored reports that to
// the caller.
TEST_F(InterfaceCounters, LosingHeartsTellsDeathFromAnIgnoredHit) {
    ghoulTownLevel();
    const struct {
        int power;
        bool gameOver;
        int result;
        int powerAfter;
    } rows[] = {
        {3, false, 2, 2},
        {2, false, 1, 1},
        {1, false, 0, 0},  // no heart left: the hero dies
        {0, false, 0, 0},  // a hit on the frame of the death
        {2, true, gameGUI::kHitIgnored, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.power << " " << row.gameOver);
        settings().setInt("1tempState", row.power);
        gameGUI& gui = make();
        // Set on the interface itself, so the row's count holds whatever make() made of the stored
        // value, 0 included.
        gui.heroPower = row.power;
        gui.gameOverShown = row.gameOver;
        played();
        EXPECT_EQ(gui.subHerz(), row.result);
        EXPECT_EQ(gui.heroPower, row.powerAfter);
        EXPECT_EQ(played().size(), row.gameOver ? 0u : 1u) << "\"LooseShamrock\" only for a counted hit";
    }
    // If the two were equal, a caller would take a hit after the end of the game for the hero's
    // death.
    EXPECT_NE(gameGUI::kHitIgnored, 0);
}

// Lost hearts are dimmed to 100, not hidden. On the way from two hearts to one the third icon is
// at 100 right after the call, while the second is still full and needs the stepped time to fade.
TEST_F(InterfaceCounters, TheSecondHeartFadesWhenOneIsLeft) {
    ghoulTownLevel();
    settings().setInt("1tempState", 2);
    gameGUI& gui = make();
    // The boost item may have actions of its own, so the hint is checked as two more than before
    // the hit.
    const std::size_t boostActions = gui.boostItemA->getNumberOfRunningActions();
    ASSERT_EQ(gui.subHerz(), 1);
    EXPECT_EQ(gui.heartIcon3->getOpacity(), 100);
    EXPECT_EQ(gui.heartIcon2->getOpacity(), 255);
    EXPECT_EQ(gui.boostItemA->getNumberOfRunningActions(), boostActions + 2)
        << "the heart boost is pointed at";
    EXPECT_FALSE(gui.heartHintPending);
    stepSeconds(1.7f);
    EXPECT_EQ(gui.heartIcon2->getOpacity(), 100);
    EXPECT_TRUE(gui.heartIcon2->isVisible());
}

// Hearts stop at three, or at four with the helmet: 2 + 3 picks would make 5 but leave 4. A
// pick-up at the limit still plays its sound.
TEST_F(InterfaceCounters, HeartsGrowToThreeAndTheHelmetToFour) {
    const struct {
        const char* name;
        bool helmet;
        int picks;  // from the standard look's two
        int power;
    } rows[] = {{"two to three", false, 1, 3},
                {"three stays three", false, 2, 3},
                {"the helmet makes four", true, 2, 4},
                {"four stays four", true, 3, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("IAPHelmetItemEnabled", row.helmet);
        gameGUI& gui = make();
        ASSERT_EQ(gui.heroPower, 2);
        played();
        for (int i = 0; i < row.picks; ++i) gui.addHerz();
        EXPECT_EQ(gui.heroPower, row.power);
        EXPECT_EQ(played().size(), static_cast<std::size_t>(row.picks)) << "\"CollectingLife\" each time";
        for (engine::Sprite* heart : {gui.heartIcon1, gui.heartIcon2, gui.heartIcon3}) {
            EXPECT_EQ(heart->getOpacity(), 255);
            EXPECT_TRUE(heart->isVisible());
        }
        EXPECT_EQ(gui.helmetIcon->isVisible(), row.helmet);
    }
    // Two hearts, one after the hit, then straight to three. The last row wrote the helmet setting
    // as on and nothing here writes it back, yet the refill ends at three.
    gameGUI& gui = make();
    gui.subHerz();
    gui.addAllHerz();
    EXPECT_EQ(gui.heroPower, 3);
    stepSeconds(1.2f);
    for (engine::Sprite* heart : {gui.heartIcon1, gui.heartIcon2, gui.heartIcon3}) {
        EXPECT_EQ(heart->getOpacity(), 255);
        EXPECT_FLOAT_EQ(heart->getScaleX(), 0.75f);
    }
}

// Edition, look and level decide the step together: level 20 takes thirds in edition 3 but
// quarters in ghoulTown. Four hits run 0.75, 0.5, 0.25, 0 and three hits 0.667, 0.333, 0.
TEST_F(InterfaceCounters, GuardianBarStepsByTheLevel) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int level;
        int hits;  // hits that empty the bar
    } rows[] = {
        {"edition 3, level 40: a quarter each", 3, false, 40, 4},
        {"edition 3, level 20: a third each", 3, false, 20, 3},
        {"edition 2, level 8: a third each", 2, false, 8, 3},
        {"edition 2, level 16: a quarter each", 2, false, 16, 4},
        {"ghoulTown, level 10: a third each", 3, true, 10, 3},
        {"ghoulTown, level 20: a quarter each", 3, true, 20, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("selectedLevel", row.level);
        settings().setBool("bockerlBoos", true);
        gameGUI& gui = make();
        gui.addWizardBalken();
        EXPECT_TRUE(gui.bossBarFrame->isVisible());
        for (int hit = 1; hit < row.hits; ++hit) {
            gui.hitGuardian();
            EXPECT_NEAR(gui.bossBarScale, 1.0f - static_cast<float>(hit) / static_cast<float>(row.hits),
                        1e-4);
            EXPECT_FLOAT_EQ(gui.bossBarFill->getScaleX(), gui.bossBarScale);
        }
        gui.hitGuardian();
        // Thirds are not exact in float, which is why the steps before have a tolerance. The last
        // hit must end on zero itself, as this comparison allows practically no rest.
        EXPECT_FLOAT_EQ(gui.bossBarScale, 0.0f);
        stepSeconds(0.3f);
        for (engine::Sprite* part : {gui.bossBarBack, gui.bossBarFill, gui.bossBarFrame})
            EXPECT_EQ(part->getOpacity(), 0);
    }
}

// The selected level and endLevel are both 40. Calling up the boss bar then also sets the terms of
// the fight: the 30 stored cones become 2, and the clock and its label go to 300.
TEST_F(InterfaceCounters, BossFightArmsTheHeroOnTheLastLevel) {
    settings().setInt("QX_Version", 3);
    settings().setInt("selectedLevel", 40);
    settings().setInt("endLevel", 40);
    settings().setInt("1tempZapfen", 30);
    gameGUI& gui = make();
    gui.addWizardBalken();
    EXPECT_EQ(gui.pineCones, 2) << "a boss is fought with two cones";
    EXPECT_EQ(gui.timeLeft, 300);
    EXPECT_EQ(gui.timeLabel->getString(), "300");
}

// The score is credited at once, but the figure on screen is counted up by Update and needs some
// frames to catch up. The label pops up in the middle of the screen, 38 below the top edge.
TEST_F(InterfaceCounters, PointsPopTheScoreUnderTheTopBar) {
    gameGUI& gui = make();
    gui.addPunkte(150);
    EXPECT_EQ(gui.score, 150);
    EXPECT_TRUE(gui.pointsGained);
    EXPECT_TRUE(gui.retryPenaltyBadge->isVisible()) << "leaving now costs a heart";
    EXPECT_TRUE(gui.leavePenaltyBadge->isVisible());
    EXPECT_TRUE(gui.scoreLabel->isVisible());
    EXPECT_EQ(gui.scoreLabel->getPosition(), (engine::Vec2{240, 320 - 38}));
    updateFrames(12);
    EXPECT_EQ(gui.scoreLabel->getOpacity(), 255);
    EXPECT_EQ(gui.shownScore, 150);
    EXPECT_EQ(gui.scoreLabel->getString(), "00000150");
    stepSeconds(4.9f);
    EXPECT_EQ(gui.scoreLabel->getOpacity(), 0);

    gui.speedLevelFlag = true;
    gui.addPunkte(100);
    EXPECT_EQ(gui.score, 150) << "no points in a speed level";

    settings().setInt("BonusLevel", 1);
    gameGUI& bonus = make();
    bonus.addPunkte(10);
    EXPECT_FALSE(bonus.retryPenaltyBadge->isVisible());
}

// A loss is taken inside addTime, while a gain is put aside and paid out one second per Update.
// From start - 5, 29 frames lead to start + 24; of the next five frames only the first has a
// second left to pay, which ends at start + 25.
TEST_F(InterfaceCounters, TimeIsTakenAtOnceOrPaidOutPerFrame) {
    gameGUI& gui = make();
    const int start = gui.timeLeft;
    gui.addTime(0);
    updateFrames(3);
    EXPECT_EQ(gui.timeLeft, start);
    gui.addTime(-5);
    EXPECT_EQ(gui.timeLeft, start - 5);
    gui.addTime(30);
    updateFrames(29);
    EXPECT_EQ(gui.timeLeft, start + 24);
    updateFrames(5);
    EXPECT_EQ(gui.timeLeft, start + 25);
    // The label is padded to three digits, so the plain number matches only while the clock is at
    // 100 or more.
    EXPECT_EQ(gui.timeLabel->getString(), std::to_string(start + 25));
}

TEST_F(InterfaceCounters, GoldPotsLightUpOnceEach) {
    gameGUI& gui = make();
    played();
    gui.addGoldTopf(2);
    EXPECT_TRUE(gui.potTaken2);
    EXPECT_EQ(gui.goldPotsTaken, 1);
    EXPECT_EQ(gui.goldPotIcon2->getOpacity(), 255);
    EXPECT_EQ(gui.goldPotIcon1->getOpacity(), 50);
    EXPECT_EQ(played(), (std::vector<std::string>{"GoldCupCollecting.mp3"}));
    gui.addGoldTopf(2);
    EXPECT_EQ(gui.goldPotsTaken, 1) << "the same pot counts once";
    testing_support::LogCapture log;
    gui.addGoldTopf(4);
    EXPECT_EQ(gui.goldPotsTaken, 1);
    EXPECT_TRUE(log.contains("addGoldTopf"));

    // In a bonus level a pot pays ten coins, 95 + 10, and the count runs on past 100 instead of
    // turning into a gem.
    settings().setInt("BonusLevel", 2);
    settings().setInt("1tempCoins", 95);
    gameGUI& bonus = make();
    bonus.addGoldTopf(1);
    EXPECT_EQ(bonus.levelCoins, 105) << "not wrapped at 100";
    EXPECT_EQ(bonus.coinLabel->getString(), "105");
}

// Numbers 1 to 5 stand for the letters and 0 for the medal, which is saved as "tempMedal". Letters
// count only after addMedalGUI has put up the row and given it 585 frames.
TEST_F(InterfaceCounters, LettersComeOnlyWhileTheRowIsShown) {
    ghoulTownLevel();
    settings().setInt("selectedLevel", 5);
    gameGUI& gui = make();
    gui.addMedal(1);
    EXPECT_EQ(gui.lettersCollected, 0) << "the row is not up yet";
    gui.addMedalGUI();
    EXPECT_EQ(gui.letterTimer, 585);
    // Moves the fades on without calling Update, so the timer still reads 585 further down.
    stepSeconds(0.5f);
    for (engine::Sprite* dark : gui.letterDark) {
        EXPECT_TRUE(dark->isVisible());
        EXPECT_EQ(dark->getOpacity(), 150);
    }
    // Four letters leave the timer alone; the fifth completes the row and cuts its time to 200.
    for (int k = 1; k <= 4; ++k) gui.addMedal(k);
    EXPECT_EQ(gui.letterTimer, 585);
    gui.addMedal(9);  // counts as E
    EXPECT_EQ(gui.lettersCollected, 5);
    EXPECT_EQ(gui.letterTimer, 200);
    stepSeconds(0.5f);
    EXPECT_TRUE(gui.letterLight[4]->isVisible());
    EXPECT_EQ(gui.letterDark[4]->getOpacity(), 0);
    gui.addMedal(0);
    EXPECT_TRUE(settings().getBool("tempMedal"));
    EXPECT_EQ(gui.medalIcon->getOpacity(), 255);
}

// The arguments are the number of parts and the part being played. For part 1 of 1 the clock stays
// as it was made; for part 2 of 3 the clock, cones and hearts come from the store, so the hero
// keeps them between parts.
TEST_F(InterfaceCounters, LevelPartsCarryTheClockConesAndHearts) {
    ghoulTownLevel();
    gameGUI& one = make();
    const int clock = one.timeLeft;
    one.createLevelProgressParts(1, 1);
    EXPECT_EQ(one.partCount, 1);
    EXPECT_EQ(one.currentPart, 1);
    EXPECT_EQ(one.timeLeft, clock);

    settings().setInt("1tempTime", 77);
    settings().setInt("1tempZapfen", 9);
    settings().setInt("1tempState", 1);
    settings().setInt("1tempState", 3);
    gameGUI& gui = make();
    const std::size_t children = gui.progressBack->getChildrenCount();
    // Changed after make(), so a heroPower of 1 can only come from createLevelProgressParts
    // reading the store itself.
    settings().setInt("1tempState", 1);
    gui.createLevelProgressParts(3, 2);
    ASSERT_EQ(gui.progressBack->getChildrenCount(), children + 3);
    EXPECT_EQ(gui.timeLeft, 77);
    EXPECT_EQ(gui.timeLabel->getString(), "077");
    EXPECT_EQ(gui.pineCones, 9);
    EXPECT_EQ(gui.heroPower, 1);
    EXPECT_EQ(gui.heartIcon2->getOpacity(), 100);
    const auto& kids = gui.progressBack->getChildren();
    std::vector<int> opacities;
    for (engine::Node* kid : kids) {
        // The bar has other children as well; the part markers are recognised by z-order 1 and a
        // scale below 0.8. A change to either in the interface would empty this list.
        if (kid->getLocalZOrder() == 1 && kid->getScaleY() < 0.8f) opacities.push_back(kid->getOpacity());
    }
    EXPECT_EQ(opacities, (std::vector<int>{120, 255, 120})) << "the part being played stands out";
}

}  // namespace
