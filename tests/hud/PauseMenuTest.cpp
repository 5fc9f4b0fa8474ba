/*
 * Opens and closes the pause menu and checks when a pause is accepted, where its nodes come to
 * rest, how edition, look, level kind and screen width change them, and what a resume puts back.
 * Most tests store their settings, build the interface with playing(), then go through
 * pauseAndSettle() and resumeAndSettle(), which step time until the slides are over. Positions are
 * compared as final values, so a check made before the settling would see a node on its way. The
 * last tests cover the video frame picture and the stopping of a recording.
 */
#include "hud/HudTest.h"

#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using hud_testing::HudTest;

class PauseMenu : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("selectedLevel", 7);
        // The word pictures depend on the language; the frame names expected further down are the
        // English ones.
        settings().setString("Language", "ENG");
        answer("hideAds", "()V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
    }
    /// A level past its intro.
    gameGUI& playing() {
        inLevel();
        gameGUI& gui = make();
        // Cleared by hand so that no test has to step through the intro before it can pause.
        gui.introRunning = false;
        return gui;
    }
    /// Paused, with every slide and the boost row's drop over.
    void pauseAndSettle(gameGUI& gui) {
        gui.pushBreak(&gui);
        // A failed assertion in a helper leaves the helper, not the test that called it, so the
        // checks after the call still run and may fail as well.
        ASSERT_TRUE(gui.pauseMenuOpen);
        stepSeconds(0.7f);
    }
    void resumeAndSettle(gameGUI& gui) {
        gui.pushResume(gui.resumeItem);
        // Play goes on about 0.8 seconds after the press; 1.2 leaves room for what ends a little
        // later.
        stepSeconds(1.2f);
        ASSERT_FALSE(gui.busyFlag);
    }
    // A node of the wrong type counts as not showing the frame, so the cast never leads to a null
    // access.
    static bool shows(const engine::MenuItem* item, const char* frame) {
        const auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item);
        const auto* shown =
            sprite != nullptr ? dynamic_cast<const engine::Sprite*>(sprite->getNormalImage()) : nullptr;
        return shown != nullptr &&
               shown->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    /// Where every node of the pause layout stands.
    static std::vector<Vec2> layout(const gameGUI& gui) {
        std::vector<Vec2> places;
        // The casts give the list one element type. A node that is not there, such as the title in
        // edition 1, gets (-1, -1), so that two layouts keep the same length and order and can be
        // compared as a whole.
        for (const engine::Node* node : {static_cast<const engine::Node*>(gui.resumeItem),
                                         static_cast<const engine::Node*>(gui.retryItem),
                                         static_cast<const engine::Node*>(gui.mainMenuItem),
                                         static_cast<const engine::Node*>(gui.soundItem),
                                         static_cast<const engine::Node*>(gui.musicItem),
                                         static_cast<const engine::Node*>(gui.pauseBoard),
                                         static_cast<const engine::Node*>(gui.pauseTitle),
                                         static_cast<const engine::Node*>(gui.pauseWorldWord),
                                         static_cast<const engine::Node*>(gui.pauseCorner),
                                         static_cast<const engine::Node*>(gui.boostItemA),
                                         static_cast<const engine::Node*>(gui.boostItemD)})
            places.push_back(node != nullptr ? node->getPosition() : Vec2{-1, -1});
        return places;
    }
};

TEST_F(PauseMenu, EachGuardedStateRefusesThePauseAndLeavesItAsItWas) {
    const struct {
        const char* state;
        // Runs after playing() and before the press, so it changes one condition on an interface
        // that would otherwise pause. The first row changes nothing and proves just that.
        std::function<void(gameGUI&, gameEngine&)> set;
        bool pauses;
    } rows[] = {
        {"playing", [](gameGUI&, gameEngine&) {}, true},
        {"no live interface", [](gameGUI&, gameEngine&) { gameGUI::setSharedHelperToNULL(); }, false},
        {"a tutorial bubble open", [](gameGUI& g, gameEngine&) { g.startTutorial(2); }, false},
        {"the HUD still sliding", [](gameGUI& g, gameEngine&) { g.startEffectIn(); }, false},
        {"the pause menu enabled", [](gameGUI& g, gameEngine&) { g.pauseMenu->setEnabled(true); }, false},
        {"the level won", [](gameGUI& g, gameEngine&) { g.levelWonFlag = true; }, false},
        {"the game-over screen up", [](gameGUI& g, gameEngine&) { g.gameOverShown = true; }, false},
        {"already paused", [](gameGUI& g, gameEngine&) { g.busyFlag = true; }, false},
        {"a tutorial page up", [](gameGUI& g, gameEngine&) { g.tutorialState = 2; }, false},
        {"the first tutorial page to come", [](gameGUI& g, gameEngine&) { g.tutorialState = -1; }, false},
        {"the level rewinding", [](gameGUI&, gameEngine& l) { l.rewindActive = true; }, false},
        {"a speed level's countdown at 179",
         [](gameGUI& g, gameEngine&) {
             // The two countdown rows mark the boundary: at 179 frames the pause is still refused,
             // at 180 it is accepted. The count is written after speedLevel(), so it is the value
             // the press meets.
             g.speedLevel();
             g.speedIntroFrames = 179;
         },
         false},
        {"a speed level's countdown at 180",
         [](gameGUI& g, gameEngine&) {
             g.speedLevel();
             g.speedIntroFrames = 180;
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        gameGUI& gui = playing();
        gameEngine& level = *m_level;
        level.rewindActive = false;
        row.set(gui, level);
        // The row that is already paused has busyFlag set before the press. A refused press must
        // leave it set, so the expected value is the old flag or a new pause.
        const bool wasPaused = gui.busyFlag;
        // Building the interface or the row's own set-up may have played sounds; only those of the
        // press are to be counted.
        engine::AudioEngine::shared().clearCalls();
        gui.pushBreak(&gui);
        EXPECT_EQ(gui.pauseMenuOpen, row.pauses);
        EXPECT_EQ(gui.keyPadLocked, row.pauses);
        EXPECT_EQ(gui.busyFlag, row.pauses || wasPaused);
        EXPECT_EQ(playsOf("Pause.mp3"), row.pauses ? 1 : 0);
        // An accepted pause also arms the heart cost of a restart; a refused one must not.
        EXPECT_EQ(gui.restartCostsHeart, row.pauses);
        level.rewindActive = false;
    }
}

TEST_F(PauseMenu, TheColumnsEndWhereTheirPlacesSay) {
    settings().setInt("QX_Version", 3);
    gameGUI& gui = playing();
    pauseAndSettle(gui);
    // Right and top edge of the 480 by 320 screen. The right column is written as insets from r,
    // because it keeps to that edge on wider screens.
    const float r = 480;
    const float t = 320;
    EXPECT_EQ(gui.resumeItem->getPosition(), (Vec2{r - 100, 160}));
    EXPECT_EQ(gui.retryItem->getPosition(), (Vec2{r - 47, 202}));
    EXPECT_EQ(gui.mainMenuItem->getPosition(), (Vec2{r - 47, 118}));
    EXPECT_EQ(gui.pauseLevelLabel->getPosition(), (Vec2{r - 26, 19}));
    EXPECT_EQ(gui.pauseDashLabel->getPosition(), (Vec2{r - 50, 20}));
    EXPECT_EQ(gui.pauseWorldLabel->getPosition(), (Vec2{r - 74, 19}));
    EXPECT_FLOAT_EQ(gui.pauseWorldLabel->getScaleX(), 0.85f);
    ASSERT_NE(gui.pauseTitle, nullptr);
    EXPECT_EQ(gui.pauseTitle->getPosition(), (Vec2{r - 58, 294}));
    EXPECT_EQ(gui.pauseWorldWord->getPosition(), (Vec2{r - 50, 45}));
    // The board ends a 2.4th of its width in from the edge, at 0.9 of its width.
    ASSERT_NE(gui.pauseBoard, nullptr);
    // The content size is the unscaled one, so the board's scale of 0.9 is applied here. A board
    // 200 wide would count as 180 and stand 180 / 2.4 = 75 in from the edge, at x = 405.
    const float board = gui.pauseBoard->getContentSize().width * 0.9f;
    EXPECT_FLOAT_EQ(gui.pauseBoard->getPositionX(), r - board / 2.4f);
    EXPECT_FLOAT_EQ(gui.pauseBoard->getPositionY(), t / 2);
    // The left column hangs from the top edge.
    const engine::Size sound = gui.soundItem->getContentSize();
    // Half its own size in from the left and the top edge, so the item sits in the corner whatever
    // the size of its picture. The music item stands 50 lower.
    EXPECT_EQ(gui.soundItem->getPosition(), (Vec2{sound.width / 2, t - sound.height / 2}));
    const engine::Size music = gui.musicItem->getContentSize();
    EXPECT_EQ(gui.musicItem->getPosition(), (Vec2{music.width / 2, t - music.height / 2 - 50}));
    ASSERT_NE(gui.pauseCorner, nullptr);
    // The boost buttons dropped into their row along the top.
    const float rowX[] = {138, 183, 228, 273};
    engine::MenuItem* boosts[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC, gui.boostItemD};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(boosts[i]->getPosition(), (Vec2{rowX[i], t - 28})) << i;
    EXPECT_TRUE(gui.pauseBoard->isVisible());
    EXPECT_TRUE(gui.pauseMenu->isVisible());
    EXPECT_EQ(gui.pauseShade->getOpacity(), 160);
    // Android records no screen: the pause menu hides its record button.
    ASSERT_NE(gui.recordItem, nullptr);
    EXPECT_FALSE(gui.recordItem->isVisible());
}

TEST_F(PauseMenu, OnAWideScreenEveryPauseLaysOutLikeTheFirst) {
    const struct {
        int edition;
        float column;  ///< the columns' inset
        float row;     ///< the boost row's inset
    } rows[] = {{2, 30, 45}, {3, 30, 45}, {1, 17, 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        // The screen is set before playing(), since the interface is laid out for the width it
        // finds.
        useScreen(800, 320);
        settings().setInt("QX_Version", row.edition);
        gameGUI& gui = playing();
        pauseAndSettle(gui);
        const std::vector<Vec2> first = layout(gui);
        // The insets come on top of the normal places. Editions 2 and 3 give 800 - 47 - 30 = 723
        // for the main menu item and 45 + 138 = 183 for the first boost; edition 1 gives 736 and
        // 168.
        EXPECT_FLOAT_EQ(gui.mainMenuItem->getPositionX(), 800 - 47 - row.column);
        EXPECT_FLOAT_EQ(gui.boostItemA->getPositionX(), row.row + 138);
        resumeAndSettle(gui);
        stepSeconds(1.0f);
        pauseAndSettle(gui);
        // An inset added again at every pause would pass the first checks and show up here as a
        // shifted layout.
        EXPECT_EQ(layout(gui), first) << "the second pause looks like the first";
    }
}

TEST_F(PauseMenu, EditionOnesLeftColumnAndAutoPauseSwitch) {
    useScreen(800, 320);
    settings().setInt("QX_Version", 1);
    settings().setBool("tapToContinueEnabled", false);
    gameGUI& gui = playing();
    pauseAndSettle(gui);
    const engine::Size sound = gui.soundItem->getContentSize();
    EXPECT_EQ(gui.soundItem->getPosition(),
              (Vec2{sound.width / 2 - 5 + 2.5f * 17, 320 - sound.height / 2 + 5}));
    EXPECT_EQ(gui.pauseTitle, nullptr) << "no title in edition 1";
    ASSERT_NE(gui.autoPauseItem, nullptr);
    EXPECT_EQ(gui.autoPauseItem->getPosition(), (Vec2{145, 320 - 73}));
    EXPECT_TRUE(shows(gui.autoPauseItem, "autoPausedisabled.png"));
    gui.enableTapToContinue(gui.autoPauseItem);
    EXPECT_TRUE(settings().getBool("tapToContinueEnabled"));
    // The switch has to be saved by the press itself, without waiting for the resume.
    EXPECT_FALSE(settings().isDirty());
    EXPECT_TRUE(shows(gui.autoPauseItem, "autoPauseEnabled.png"));
    resumeAndSettle(gui);
    EXPECT_FALSE(gui.autoPauseItem->isVisible());
    stepSeconds(1.0f);
    pauseAndSettle(gui);
    // The resume hid the item, so the next pause has to show it again and take its picture from
    // the stored switch, not from the state it was built in.
    EXPECT_TRUE(gui.autoPauseItem->isVisible());
    EXPECT_TRUE(shows(gui.autoPauseItem, "autoPauseEnabled.png"))
        << "the next pause shows the switch as left";
}

TEST_F(PauseMenu, TournamentAndBonusLevelsKeepTheRestartOutOfView) {
    const struct {
        const char* what;
        int edition;
        bool daily;
        int bonus;
        float mainMenuY;
    } rows[] = {{"a tournament level of edition 1", 1, true, 0, 130}, {"a bonus level", 3, false, 2, 160}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("mergeTileMaps", row.daily);
        settings().setInt("BonusLevel", row.bonus);
        gameGUI& gui = playing();
        pauseAndSettle(gui);
        const float x = gui.retryItem->getPositionX();
        // The item still exists and is merely placed beyond one of the side edges, so its x is
        // tested and not its visibility. The main menu item moves up to fill the gap: in a bonus
        // level to 160, against 118 in the full edition 3 column.
        EXPECT_TRUE(x < 0 || x > 480) << x;
        EXPECT_FLOAT_EQ(gui.mainMenuItem->getPositionY(), row.mainMenuY);
    }
}

TEST_F(PauseMenu, TheBossBarFadesOnAWorldsLastLevelOfEditionsTwoAndThree) {
    const struct {
        int edition;
        bool ghoul;
        int level;
        bool fades;
    } rows[] = {{3, false, 40, true}, {3, true, 10, true}, {2, false, 16, true}, {2, true, 16, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << " " << row.ghoul << " " << row.level);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("selectedLevel", row.level);
        gameGUI& gui = playing();
        ASSERT_NE(gui.bossBarFrame, nullptr);
        gui.pushBreak(&gui);
        // Long enough for the fade to reach zero; the rest of the pause needn't settle for this
        // check.
        stepSeconds(0.35f);
        EXPECT_EQ(gui.bossBarFrame->getOpacity(), row.fades ? 0 : 255);
    }
}

TEST_F(PauseMenu, EditionOneNamesATournamentLevelAndShrinksItsWorldWordInEitherLook) {
    const struct {
        int edition;
        bool ghoul;
        bool tournament;
        const char* word;
        float scale;
        bool labelsShown;
    } rows[] = {
        {1, false, true, "Tournament_English.png", 0.55f, false},
        {1, true, true, "Tournament_English.png", 0.55f, false},
        {1, true, false, "Welt_EnglishA.png", 0.55f, true},
        {1, false, false, "Welt_English.png", 0.55f, true},
        {3, true, true, "Welt_EnglishA.png", 0.8f, true},
        {3, false, false, "Welt_English.png", 0.8f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "edition " << row.edition << (row.ghoul ? " ghoulTown" : "")
                                        << (row.tournament ? " tournament" : ""));
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("mergeTileMaps", row.tournament);
        gameGUI& gui = playing();
        pauseAndSettle(gui);
        ASSERT_NE(gui.pauseWorldWord, nullptr);
        EXPECT_TRUE(gui.pauseWorldWord->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(row.word)));
        EXPECT_FLOAT_EQ(gui.pauseWorldWord->getScale(), row.scale);
        // Tournament levels hide the world and level numbers through their opacity, so isVisible()
        // would not tell the rows apart.
        EXPECT_EQ(gui.pauseWorldLabel->getOpacity() != 0, row.labelsShown);
        EXPECT_EQ(gui.pauseLevelLabel->getOpacity() != 0, row.labelsShown);
        resumeAndSettle(gui);
    }
}

TEST_F(PauseMenu, TheResumeEndsWithThePauseMenuHidden) {
    gameGUI& gui = playing();
    pauseAndSettle(gui);
    gui.pushResume(gui.resumeItem);
    // The two steps enclose the end of the resume: still paused at 0.7 seconds, running again at
    // 0.8. A level that went on earlier would move under items still on their way out.
    stepSeconds(0.7f);
    EXPECT_TRUE(gui.busyFlag) << "play goes on only when the items are out";
    stepSeconds(0.1f);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_FALSE(gui.pauseMenuOpen);
    EXPECT_TRUE(gui.playRunning);
    for (const engine::Node* hidden :
         {static_cast<const engine::Node*>(gui.pauseShade), static_cast<const engine::Node*>(gui.pauseBoard),
          static_cast<const engine::Node*>(gui.pauseMenu),
          static_cast<const engine::Node*>(gui.pauseWorldLabel),
          static_cast<const engine::Node*>(gui.pauseLevelLabel)})
        EXPECT_FALSE(hidden->isVisible());
    // The right edge is at 480, so a greater x means the word has left the screen; nothing here
    // expects it to be made invisible.
    EXPECT_GT(gui.pauseWorldWord->getPositionX(), 480) << "the pictures slid out with the items";
}

TEST_F(PauseMenu, TheResumeBringsTheBoostButtonsHomeWobblingBetweenTwoShapes) {
    gameGUI& gui = playing();
    // Lets the HUD's own entry movement finish, so that the places read next are the resting ones.
    stepSeconds(1.0f);
    engine::MenuItem* boosts[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC, gui.boostItemD};
    std::vector<Vec2> home;
    for (const engine::MenuItem* item : boosts) home.push_back(item->getPosition());
    pauseAndSettle(gui);
    resumeAndSettle(gui);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(boosts[i]->getPosition(), home[i]) << i;
    // The wobble goes between (1.1, 1.05) and (1.05, 1.1): wider than high, then higher than wide.
    bool wider = false;
    bool higher = false;
    // Three seconds at 60 frames each, to catch the wobble near both of its shapes.
    for (int frame = 0; frame < 180; ++frame) {
        stepSeconds(1.0f / 60);
        const float x = gui.boostItemA->getScaleX();
        const float y = gui.boostItemA->getScaleY();
        EXPECT_GE(x, 1.05f - 1e-4f);
        EXPECT_LE(x, 1.1f + 1e-4f);
        // The shapes differ by 0.05 between the axes. The margin of 0.02 ignores the near-square
        // moments in between, so each flag needs a clear swing to its side.
        wider = wider || x > y + 0.02f;
        higher = higher || y > x + 0.02f;
    }
    EXPECT_TRUE(wider);
    EXPECT_TRUE(higher);
}

TEST_F(PauseMenu, TheMusicItemShowsTheSwitchAsTheStoreHasIt) {
    settings().setBool("Music", false);
    gameGUI& gui = playing();
    gui.pushBreak(&gui);
    EXPECT_TRUE(shows(gui.musicItem, "BreakMenuMusicOff.png"));
    // The interface keeps its own copy of the switch, which has to agree with the stored one.
    EXPECT_FALSE(gui.musicOn);
}

TEST_F(PauseMenu, AVideoFramePictureIsMadeOnlyWhenAskedToShow) {
    gameGUI& gui = playing();
    // The baseline is taken after playing(), so the difference counts nothing but frame pictures.
    const std::size_t children = gui.getChildrenCount();
    gui.makeScreenForVideo(false, "Tutorial_7.png");
    EXPECT_EQ(gui.getChildrenCount(), children);
    EXPECT_EQ(gui.videoFramePicture, nullptr);
    gui.makeScreenForVideo(true, "Tutorial_7.png");
    ASSERT_NE(gui.videoFramePicture, nullptr);
    // The picture is made hidden, so asking for it does not yet put it on the screen.
    EXPECT_FALSE(gui.videoFramePicture->isVisible());
    gui.makeScreenForVideo(true, "Tutorial_8.png");
    // The second call names another picture, yet the count is one above the baseline and not two.
    EXPECT_EQ(gui.getChildrenCount(), children + 1) << "one frame picture at a time";
}

TEST_F(PauseMenu, ARecordingStopsOnlyWhileItRuns) {
    gameGUI& gui = playing();
    gui.recording = true;
    gui.stopRecordBreak();
    EXPECT_FALSE(gui.recording);
    // Started again, as the first stop cleared it. With the shared pointer gone the call has to
    // return before it touches the flag, although the object still exists.
    gui.recording = true;
    gameGUI::setSharedHelperToNULL();
    gui.stopRecordBreak();
    EXPECT_TRUE(gui.recording) << "not once the level has gone";
}

}  // namespace
