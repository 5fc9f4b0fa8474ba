/*
 * Checks what a HUD layer looks like right after it is built, and how it answers a few direct
 * calls, for the different editions, looks, levels and screen sizes. Most tests walk a table: they
 * write a row's settings, call make(), then read the layer's public fields. The settings must come
 * first because the layer picks its clock, hearts, boosts and boss bar from them while it is
 * built. They also carry over from one row to the next within a test, so a row writes each value
 * that its table varies.
 */
#include "hud/HudTest.h"

#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

namespace {

using hud_testing::HudTest;

class GameGUILayer : public HudTest {};

TEST_F(GameGUILayer, ClockStartsByTheLevelAndItsKind) {
    // Levels count in rounds of 20, so level 27 is the 7th of the second round and gets the same
    // 220 s as level 7. The time item adds 100 s to ordinary levels, 200 to 300 and 220 to 320,
    // but leaves the bonus rows alone. Numbers from 801 up are tutorials: 801 is tutorial 1 and
    // gets the plain 200 s.
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int bonus;
        int level;
        bool timeItem;
        int seconds;
    } rows[] = {
        {"first level", 3, false, 0, 1, false, 200},
        {"seventh of a round", 3, false, 0, 7, false, 220},
        {"seventh of the second round", 3, false, 0, 27, false, 220},
        {"eighth", 3, false, 0, 8, false, 310},
        {"sixteenth", 3, false, 0, 16, false, 310},
        {"nineteenth", 3, false, 0, 19, false, 310},
        {"twentieth", 3, false, 0, 20, false, 310},
        {"thirty-ninth", 3, false, 0, 39, false, 310},
        {"fortieth", 3, false, 0, 40, false, 310},
        {"first with the time item", 3, false, 0, 1, true, 300},
        {"seventh with the time item", 3, false, 0, 7, true, 320},
        {"tutorial 1", 3, false, 0, 801, false, 200},
        {"bonus, edition 1, time item ignored", 1, false, 1, 3, true, 25},
        {"bonus, edition 2", 2, false, 2, 3, false, 25},
        {"first bonus, ghoulTown look", 3, true, 1, 3, false, 25},
        {"later bonus, ghoulTown look", 3, true, 2, 3, false, 50},
        {"bonus, standard look", 3, false, 1, 3, true, 20},
    };
    // The last bonus rows differ in one value at a time: with the ghoulTown look, bonus 1 gives 25
    // s and bonus 2 gives 50 s, and without that look bonus 1 gives 20 s.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("BonusLevel", row.bonus);
        settings().setInt("selectedLevel", row.level);
        settings().setBool("IAPTimeBonusEnabled", row.timeItem);
        gameGUI& gui = make();
        EXPECT_EQ(gui.timeLeft, row.seconds);
        ASSERT_NE(gui.timeLabel, nullptr);
        // The clock shows three digits, so 25 s reads "025". One added zero is enough because no
        // row falls below 10 s.
        EXPECT_EQ(gui.timeLabel->getString(),
                  row.seconds < 100 ? "0" + std::to_string(row.seconds) : std::to_string(row.seconds));
    }
}

TEST_F(GameGUILayer, HeartsShowTheHeroPower) {
    // The power is not simply the carried value. The standard look lifts a carried 1 to 2, edition
    // 1 drops a carried 3 to 1 at a score of 600, and a carried 4 stays 4 only with the robot and
    // is otherwise cut to 3.
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int carried;  // "1tempState"
        int elo;
        bool robot;
        int power;
        // A heart the hero has is drawn at 255 and a missing one at 100. With power 2 that makes
        // 255, 255, 100. Power 4 looks like power 3, since there are three hearts.
        int second, third;  // opacities of hearts 2 and 3
        const char* picture;
    } rows[] = {
        {"standard look starts with two", 3, false, 1, 0, false, 2, 255, 100, "pickup_shamrock_01.png"},
        {"edition 1 for a strong player", 1, false, 3, 600, false, 1, 100, 100, "GUI_shamrock_01.png"},
        {"ghoulTown, one", 3, true, 1, 0, false, 1, 100, 100, "GUI_shamrock_01a.png"},
        {"ghoulTown, two", 3, true, 2, 0, false, 2, 255, 100, "GUI_shamrock_01a.png"},
        {"ghoulTown, three", 3, true, 3, 0, false, 3, 255, 255, "GUI_shamrock_01a.png"},
        {"ghoulTown, helmet without the robot", 3, true, 4, 0, false, 3, 255, 255, "GUI_shamrock_01a.png"},
        {"ghoulTown, helmet with the robot", 3, true, 4, 0, true, 4, 255, 255, "GUI_shamrock_01a.png"},
    };
    // Frames are compared through the shared cache, so a heart passes when it shows the frame
    // registered under the row's picture name.
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("1tempState", row.carried);
        settings().setInt("pimEloScore", row.elo);
        settings().setBool("IAPRoboterPimEnabled", row.robot);
        gameGUI& gui = make();
        EXPECT_EQ(gui.heroPower, row.power);
        engine::Sprite* hearts[] = {gui.heartIcon1, gui.heartIcon2, gui.heartIcon3};
        const int opacities[] = {255, row.second, row.third};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(hearts[i], nullptr);
            EXPECT_EQ(hearts[i]->getOpacity(), opacities[i]) << "heart " << i + 1;
            EXPECT_TRUE(hearts[i]->isFrameDisplayed(frames.getSpriteFrameByName(row.picture)));
            EXPECT_FLOAT_EQ(hearts[i]->getScaleX(), 0.65f);
        }
        // The ghoulTown look keeps its hearts out of sight.
        EXPECT_EQ(gui.heartIcon1->getPositionX() < -99000.0f, row.ghoul);
    }
}

TEST_F(GameGUILayer, TutorialLevelsOfferOneBoostAndStockIt) {
    // Tutorials 2, 3 and 4 leave one of the boosts A to C on offer and give one piece of it.
    // Tutorial 5 switches all three off and stocks D, which has no availability field in this
    // table.
    const struct {
        int tutorial;
        bool a, b, c;
        const char* stock;
    } rows[] = {{2, true, false, false, "BoostA"},
                {3, false, true, false, "BoostB"},
                {4, false, false, true, "BoostC"},
                {5, false, false, false, "BoostD"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tutorial);
        // Empties the stock and marks the three boosts available before each row. Otherwise the
        // piece given by the previous row would still be there, and a false flag could be left
        // over instead of being set by the layer.
        for (const char* key : {"BoostA", "BoostB", "BoostC", "BoostD"}) settings().setInt(key, 0);
        for (const char* key : {"BoostAavailable", "BoostBavailable", "BoostCavailable"})
            settings().setBool(key, true);
        settings().setInt("selectedLevel", 800 + row.tutorial);
        gameGUI& gui = make();
        EXPECT_EQ(gui.tutorialNumber, row.tutorial);
        EXPECT_EQ(gui.boostAAvailable, row.a);
        EXPECT_EQ(gui.boostBAvailable, row.b);
        EXPECT_EQ(gui.boostCAvailable, row.c);
        for (const char* key : {"BoostA", "BoostB", "BoostC", "BoostD"}) {
            EXPECT_EQ(settings().getInt(key), std::string(key) == row.stock ? 1 : 0) << key;
        }
        engine::MenuItem* items[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC, gui.boostItemD};
        // D is expected at full opacity in each of these tutorials, even where its stock is 0.
        const bool offered[] = {row.a, row.b, row.c, true};
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(items[i], nullptr);
            EXPECT_EQ(items[i]->getOpacity(), offered[i] ? 255 : 100) << i;
            // The count sits in the item's child with tag 2; the cast gives null if that child is
            // missing or is no label.
            auto* count = dynamic_cast<engine::Label*>(items[i]->getChildByTag(2));
            ASSERT_NE(count, nullptr);
            // Tutorial 2 stocks item 0, tutorial 3 item 1 and so on, hence the offset of 2.
            EXPECT_EQ(count->getString(), i == row.tutorial - 2 ? "1" : "0");
        }
    }
    // A stock already there is left as it is.
    settings().setInt("BoostA", 3);
    // Uses tutorial 2 again, the one that stocks A. The 3 must stay 3: the gift fills an empty
    // stock and is not added to an existing one.
    settings().setInt("selectedLevel", 802);
    make();
    EXPECT_EQ(settings().getInt("BoostA"), 3);
}

TEST_F(GameGUILayer, WideScreensMoveTheGroupsInward) {
    // The horizontal inset depends on the edition, 30 for edition 3 and 17 for edition 1, while
    // the vertical one is 18 for both.
    const struct {
        int edition;
        float inset;
    } rows[] = {{3, 30.0f}, {1, 17.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        settings().setInt("QX_Version", row.edition);
        // The screen size is set before make(), because the layer works out wideScreen and its
        // positions while it is built.
        useScreen(640, 320);
        gameGUI& gui = make();
        EXPECT_TRUE(gui.wideScreen);
        EXPECT_FLOAT_EQ(gui.wideInsetX, row.inset);
        EXPECT_FLOAT_EQ(gui.wideInsetY, 18.0f);
        EXPECT_FLOAT_EQ(gui.pauseButton->getPositionX(), 20 + row.inset);
        EXPECT_FLOAT_EQ(gui.heartIcon1->getPositionX(), 100 + row.inset);
        EXPECT_FLOAT_EQ(gui.clockIcon->getPositionX(), 32 + row.inset);
        // Groups on the right are measured from the right edge, so the inset is subtracted: for
        // edition 3 the coin icon lands at 640 - 33 - 30 = 577.
        EXPECT_FLOAT_EQ(gui.coinIcon->getPositionX(), 640 - 33 - row.inset);
        EXPECT_FLOAT_EQ(gui.goldPotIcon3->getPositionX(), 640 - 100 - row.inset);
        EXPECT_FLOAT_EQ(gui.boostItemA->getPositionX(), row.inset + 58);
        // Control buttons by one and a half insets; on a phone not 480 wide the left one sits 10 further in.
        EXPECT_FLOAT_EQ(gui.rightButtonSprite->getPositionX(), 150 + 1.5f * row.inset);
        // For edition 3 one and a half insets are 45, which puts the left button at 60 + 45 = 105
        // and the right one at 150 + 45 = 195.
        EXPECT_FLOAT_EQ(gui.leftButtonSprite->getPositionX(), 60 + 1.5f * row.inset);
        EXPECT_FLOAT_EQ(gui.jumpButtonSprite->getPositionX(), 640 - 70 - 1.5f * row.inset);
        EXPECT_FLOAT_EQ(gui.throwButtonSprite->getPositionX(), 640 - 42 - 1.5f * row.inset);
    }
    // At 480 wide no inset applies, and the left button stands at 50 instead of 60. The edition is
    // still 1 from the last row.
    useScreen(480, 320);
    gameGUI& narrow = make();
    EXPECT_FALSE(narrow.wideScreen);
    EXPECT_FLOAT_EQ(narrow.pauseButton->getPositionX(), 20);
    EXPECT_FLOAT_EQ(narrow.leftButtonSprite->getPositionX(), 50);
}

TEST_F(GameGUILayer, LivePointerIsTheNewestLayerUntilCleared) {
    gameGUI& first = make();
    EXPECT_EQ(gameGUI::sharedInstance(), &first);
    // The extra reference lets the first layer outlive the making of the second. Dropping it
    // afterwards tests the risky order, in which the old layer goes while the shared pointer
    // already names the new one.
    engine::RefPtr<gameGUI> kept(&first);
    gameGUI& second = make();
    EXPECT_EQ(gameGUI::sharedInstance(), &second);
    kept.reset();
    stepFrames(1);
    EXPECT_EQ(gameGUI::sharedInstance(), &second) << "an old layer going does not clear the new one";
    gameGUI::setSharedHelperToNULL();
    EXPECT_EQ(gameGUI::sharedInstance(), nullptr);
}

TEST_F(GameGUILayer, FirstPlayArmsTheHint) {
    // A stored false means that the hint was not shown yet. Building the layer turns it to true,
    // and that is why the second layer below stays at state 0.
    settings().setBool("Tutorial", false);
    gameGUI& gui = make();
    EXPECT_TRUE(settings().getBool("Tutorial"));
    EXPECT_EQ(gui.tutorialState, -1);
    // While the hint is armed the layer swallows touches, so they do not reach listeners behind
    // it; the second layer lets them through.
    EXPECT_TRUE(gui.touchListener->isSwallowTouches());
    EXPECT_TRUE(gui.isScheduled("Tutorial1"));
    gameGUI& again = make();
    EXPECT_EQ(again.tutorialState, 0) << "once per installation";
    EXPECT_FALSE(again.touchListener->isSwallowTouches());
}

TEST_F(GameGUILayer, EditionTwoShowsItsFeaturePicturesInTurn) {
    settings().setInt("QX_Version", 2);
    // Progress moves on when the level fits the stage reached: 0 with 17, 1 with 25, 2 with 33, 4
    // with 49. Progress 1 with level 33 does not fit, so it stays 1 and shows nothing. Stages 0
    // and 4 advance without a picture, as the last column says.
    const struct {
        int progress, level, progressAfter;
        bool picture;
    } rows[] = {{0, 17, 1, false}, {1, 25, 2, true}, {2, 33, 3, true}, {1, 33, 1, false}, {4, 49, 5, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.progress << " " << row.level);
        settings().setInt("1tempTutorial", row.progress);
        settings().setInt("selectedLevel", row.level);
        gameGUI& gui = make();
        EXPECT_EQ(settings().getInt("1tempTutorial"), row.progressAfter);
        EXPECT_EQ(gui.isScheduled("Tutorial2"), row.picture);
        // State 10 goes with a scheduled picture and 0 with none, so the two checks have to agree
        // in each row.
        EXPECT_EQ(gui.tutorialState, row.picture ? 10 : 0);
    }
}

TEST_F(GameGUILayer, BackKeyPausesAndResumesOnceTheIntroIsOver) {
    gameGUI& gui = make();
    // The same key is sent before and after the intro flag is cleared, which leaves the flag as
    // the single difference.
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(gui.busyFlag) << "not during the intro";
    gui.introRunning = false;
    input().keyReleased(engine::KeyCode::None);
    EXPECT_FALSE(gui.busyFlag) << "only the back key";
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(gui.busyFlag);
    EXPECT_TRUE(gui.keyPadLocked) << "a second's rest for the key";
    // The lock from the first press lasts a second, so the next press has to wait for it or it
    // would be ignored.
    stepSeconds(1.0f);
    input().keyReleased(engine::KeyCode::Back);
    stepSeconds(0.75f);  // the pause menu slides out, then play goes on
    EXPECT_FALSE(gui.busyFlag);
    // The second press locks the key again. After 0.75 s play is back, and at 1.0 s the lock is
    // released too.
    stepSeconds(0.25f);
    EXPECT_FALSE(gui.keyPadLocked);
    // Sets the lock by hand with the game running: a press that got through would raise busyFlag,
    // so a false flag shows that it was refused.
    gui.keyPadLocked = true;
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(gui.busyFlag);
}

TEST_F(GameGUILayer, SpeedLevelsShowTheirCountdownAndStopwatch) {
    gameGUI& gui = make();
    // Called on a finished layer: it hides the direction buttons and the clock that make() has
    // just built, and adds the countdown and the stopwatch.
    gui.speedLevel();
    EXPECT_TRUE(gui.speedLevelFlag);
    EXPECT_FALSE(gui.rightButtonSprite->isVisible());
    EXPECT_FALSE(gui.leftButtonSprite->isVisible());
    ASSERT_NE(gui.speedCountdownLabel, nullptr);
    EXPECT_EQ(gui.speedCountdownLabel->getString(), "3");
    EXPECT_EQ(gui.speedCountdownLabel->getParent(), &gui);
    // The labels must be children of the layer itself, not of the clock, which is hidden a few
    // lines on.
    for (engine::Label* label : gui.stopwatchLabels) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), &gui);
    }
    // The stopwatch is split over three labels; joined in order they must read as one time.
    EXPECT_EQ(gui.stopwatchLabels[0]->getString() + gui.stopwatchLabels[1]->getString() +
                  gui.stopwatchLabels[2]->getString(),
              "000:00");
    EXPECT_FALSE(gui.clockIcon->isVisible()) << "the stopwatch stands in for the clock";
    EXPECT_FALSE(gui.timeLabel->isVisible());

    // In the ghoulTown look the same call leaves the flag down and builds no countdown. What it
    // does change is boost D, faded to 0 with cascading on, so that the item's children fade with
    // it.
    ghoulTownLevel();
    gameGUI& ghoul = make();
    ghoul.speedLevel();
    EXPECT_FALSE(ghoul.speedLevelFlag);
    EXPECT_EQ(ghoul.speedCountdownLabel, nullptr);
    EXPECT_EQ(ghoul.boostItemD->getOpacity(), 0);
    EXPECT_TRUE(ghoul.boostItemD->isCascadeOpacityEnabled());
}

TEST_F(GameGUILayer, BossBarOnlyInBossLevels) {
    // Edition 3 has its boss at level 40, or at 10 in the ghoulTown look. Edition 2 has one at 8
    // and at 16, and the edition 1 rows expect none. Neighbours such as 41 guard against a test
    // that is too wide.
    const struct {
        int edition;
        bool ghoul;
        int level;
        bool built;
    } rows[] = {{3, false, 40, true}, {3, false, 41, false}, {3, false, 10, false},
                {3, true, 10, true},  {2, false, 8, true},   {2, false, 10, false},
                {2, true, 16, true},  {1, false, 20, false}, {1, true, 10, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << " " << row.ghoul << " " << row.level);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("selectedLevel", row.level);
        gameGUI& gui = make();
        EXPECT_EQ(gui.bossBarFrame != nullptr, row.built);
        // Read before the early continue, so the full scale is checked even where no bar is built.
        EXPECT_FLOAT_EQ(gui.bossBarScale, 1.0f);
        if (!row.built) continue;
        for (engine::Sprite* part : {gui.bossBarBack, gui.bossBarFill, gui.bossBarFrame}) {
            ASSERT_NE(part, nullptr);
            // The parts exist from the start but stay hidden, so a boss level must show them later
            // rather than build them.
            EXPECT_FALSE(part->isVisible());
        }
        // Anchored at the middle of its left edge, the fill keeps that edge in place when its
        // width is scaled.
        EXPECT_EQ(gui.bossBarFill->getAnchorPoint(), (engine::Vec2{0.0f, 0.5f}));
        EXPECT_FLOAT_EQ(gui.bossBarFrame->getPositionX(), 240.0f);
    }
}

TEST_F(GameGUILayer, LetterRowWaitsHiddenInItsArc) {
    gameGUI& gui = make();
    // Offsets and turns of the five letters. The middle letter is highest, at -35, and the outer
    // ones hang lower and lean away from it, which forms the arc.
    const float x[] = {-52, -28, -4, 20, 44};
    const float y[] = {-41, -37, -35, -38, -42};
    const float turn[] = {-14, -7, 2, 7, 14};
    for (std::size_t i = 0; i < gameGUI::kLetterCount; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* dark = gui.letterDark[i];
        engine::Sprite* light = gui.letterLight[i];
        ASSERT_NE(dark, nullptr);
        ASSERT_NE(light, nullptr);
        // The offsets count from 15 right of the middle, 240, and from the top, 320. The first
        // letter is therefore at (203, 279).
        EXPECT_EQ(dark->getPosition(), (engine::Vec2{240 + 15 + x[i], 320 + y[i]}));
        // Dark and light letters share place and rotation, so that one can replace the other
        // without a jump.
        EXPECT_EQ(light->getPosition(), dark->getPosition());
        EXPECT_FLOAT_EQ(dark->getRotation(), turn[i]);
        EXPECT_FLOAT_EQ(light->getRotation(), turn[i]);
        EXPECT_FLOAT_EQ(light->getScaleX(), 0.9f);
        for (engine::Sprite* letter : {dark, light}) {
            // Hidden in two ways, by visibility and by opacity 0. Code that brings a letter in has
            // to change both.
            EXPECT_FALSE(letter->isVisible());
            EXPECT_EQ(letter->getOpacity(), 0);
            EXPECT_EQ(letter->getLocalZOrder(), 10);
        }
    }
}

TEST_F(GameGUILayer, PenaltyBadgesWaitForTheFirstPoints) {
    // Unlimited hearts take the badge to opacity 0, as no heart can be lost. A daily level brings
    // it back to 255, because its penalty is points and not a heart.
    const struct {
        bool unlimited, daily;
        int opacity;
    } rows[] = {{false, false, 255}, {true, false, 0}, {true, true, 255}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.unlimited << row.daily);
        settings().setBool("UnlimitedHearts", row.unlimited);
        settings().setBool("mergeTileMaps", row.daily);
        gameGUI& gui = make();
        for (engine::Sprite* badge : {gui.retryPenaltyBadge, gui.leavePenaltyBadge}) {
            ASSERT_NE(badge, nullptr);
            // Invisible in all rows; the opacity decides what will be seen once the badge is
            // switched on.
            EXPECT_FALSE(badge->isVisible());
            EXPECT_EQ(badge->getOpacity(), row.opacity);
        }
        // The picture follows the daily flag alone, so the row with unlimited hearts still carries
        // the heart picture at opacity 0.
        EXPECT_EQ(gui.leavePenaltyBadge->isFrameDisplayed(
                      engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                          row.daily ? "-15PE.png" : "minusHeart.png")),
                  true);
    }
}

}  // namespace
