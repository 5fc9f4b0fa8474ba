/*
 * Feeds a player's input to the level interface and checks the pictures, flags and sounds that
 * result. Buttons are pressed by calling the gameGUI methods directly, while touches and the back
 * key go in through input(), so the listeners take part as well. Settings are written before the
 * interface is made, and a test over several editions or looks makes a new one for each row. Time
 * is moved on by stepSeconds() and stepFrames(), which lets a test check both sides of a delay.
 */
#include "hud/HudTest.h"

#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using hud_testing::HudTest;

class LevelInput : public HudTest {
protected:
    /// A level past its intro.
    gameGUI& playing() {
        inLevel();
        gameGUI& gui = make();
        // The flag is cleared by hand so that a test need not play the intro first; while it runs,
        // the back key does not open the pause menu.
        gui.introRunning = false;
        return gui;
    }
    /// The first-play text tutorial at its first page.
    gameGUI& firstPage() {
        // With this setting false the text tutorial opens without a touch and stands at page 1
        // after 3.6 seconds.
        settings().setBool("Tutorial", false);
        gameGUI& gui = make();
        stepSeconds(3.6f);
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_EQ(gui.tutorialState, 1);
        return gui;
    }
    /// One touch event of two fingers, as the platform reports a batch.
    static void twoFingers() {
        // Both fingers share one call and have different ids, so code that counted touches instead
        // of events would turn two pages here.
        input().touchesBegan({{1, {100, 100}}, {2, {300, 200}}});
        input().touchesEnded({{1, {100, 100}}, {2, {300, 200}}});
    }
    // A null sprite gives false, so a picture that was never made fails the expectation instead of
    // crashing the test.
    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

TEST_F(LevelInput, EditionsOneAndTwoSwapTheButtonPicturesEditionThreeLaysTheOverlayOn) {
    const struct {
        int edition;
        bool normalHiddenWhilePressed;
    } rows[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        settings().setInt("QX_Version", row.edition);
        gameGUI& gui = make();
        // The table is built inside the loop because its sprite pointers belong to the gui made
        // for this row.
        const struct {
            void (gameGUI::*press)(bool);
            engine::Sprite* normal;
            engine::Sprite* overlay;
        } buttons[] = {{&gameGUI::rightButton, gui.rightButtonSprite, gui.rightButtonOverlay},
                       {&gameGUI::leftButton, gui.leftButtonSprite, gui.leftButtonOverlay},
                       {&gameGUI::jumpButton, gui.jumpButtonSprite, gui.jumpButtonOverlay}};
        for (const auto& button : buttons) {
            (gui.*button.press)(true);
            EXPECT_TRUE(button.overlay->isVisible());
            // While pressed, editions 1 and 2 show the overlay alone; edition 3 shows the overlay
            // with the normal picture still visible.
            EXPECT_EQ(button.normal->isVisible(), !row.normalHiddenWhilePressed);
            (gui.*button.press)(false);
            EXPECT_FALSE(button.overlay->isVisible());
            EXPECT_TRUE(button.normal->isVisible());
        }
    }
}

// With 0 cones edition 2 shows neither picture while pressed, and with 4 cones it shows the
// overlay alone. Editions 1 and 3 keep both pictures visible at 0 cones, so the empty throw button
// of edition 1 differs from its move and jump buttons, whose normal picture hides.
TEST_F(LevelInput, WithoutConesEditionTwoHidesBothThrowPictures) {
    const struct {
        int edition;
        int cones;
        bool normalWhilePressed;
        bool overlayWhilePressed;
    } rows[] = {{2, 0, false, false}, {2, 4, false, true}, {1, 0, true, true}, {3, 0, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << " " << row.cones);
        settings().setInt("QX_Version", row.edition);
        gameGUI& gui = make();
        gui.pineCones = row.cones;
        gui.shootButton(true);
        EXPECT_EQ(gui.throwButtonSprite->isVisible(), row.normalWhilePressed);
        EXPECT_EQ(gui.throwButtonOverlay->isVisible(), row.overlayWhilePressed);
    }
}

TEST_F(LevelInput, ADirectionClosesTheFanOutsideTheGhoulTownLook) {
    for (const bool ghoul : {false, true}) {
        SCOPED_TRACE(ghoul);
        settings().setBool("ghoulTownEnabled", ghoul);
        gameGUI& gui = playing();
        gui.createQuickChooseMenu();
        ASSERT_NE(gui.quickChooseMenu, nullptr);
        gui.leftButton(true);
        EXPECT_EQ(gui.quickChooseMenu == nullptr, !ghoul);
        // In the ghoulTown look the fan is still open here and must go before a new one is made.
        // In the other look it has already closed, so this call also has to cope with no fan.
        gui.closeQuickChooseMenu();
        gui.createQuickChooseMenu();
        // A release counts as a direction too: false closes the fan just as the press above did.
        gui.rightButton(false);
        EXPECT_EQ(gui.quickChooseMenu == nullptr, !ghoul);
    }
}

TEST_F(LevelInput, ASpeedLevelKeepsTheMoveButtonsHidden) {
    settings().setInt("QX_Version", 1);
    gameGUI& gui = make();
    gui.speedLevel();
    // The release matters most: outside a speed level it makes the normal picture visible again,
    // which must not happen here.
    for (void (gameGUI::*press)(bool) : {&gameGUI::rightButton, &gameGUI::leftButton}) {
        (gui.*press)(true);
        (gui.*press)(false);
    }
    EXPECT_FALSE(gui.rightButtonSprite->isVisible());
    EXPECT_FALSE(gui.leftButtonSprite->isVisible());
}

TEST_F(LevelInput, TheTextTutorialTurnsOnePagePerTouchEvent) {
    settings().setString("Language", "ENG");
    gameGUI& gui = firstPage();
    twoFingers();
    EXPECT_EQ(gui.tutorialState, 2) << "two fingers, one page";
    EXPECT_TRUE(shows(gui.tutorialText, "TutorialText_2_English.png"));
    // The boxes glide to the places of page 2, so their scale and position are read after the move
    // has had time to end.
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(gui.tutorialBoxA->getScaleX(), 48);
    EXPECT_FLOAT_EQ(gui.tutorialBoxA->getScaleY(), 22);
    EXPECT_EQ(gui.tutorialBoxA->getPosition(), (engine::Vec2{235, 205}));
    EXPECT_EQ(gui.tutorialBoxB->getPosition(), (engine::Vec2{165, 45}));

    twoFingers();
    EXPECT_EQ(gui.tutorialState, 3);
    EXPECT_TRUE(shows(gui.tutorialText, "TutorialText_3_English.png"));
    ASSERT_NE(gui.tutorialBoxC, nullptr);
    // The last tap comes before the boxes have finished: they are set to their last state.
    stepSeconds(0.1f);
    // Held here, since the boxes leave the layer once they have faded.
    const engine::RefPtr<engine::LayerColor> boxC(gui.tutorialBoxC);
    const engine::RefPtr<engine::LayerColor> boxA(gui.tutorialBoxA);
    twoFingers();
    EXPECT_EQ(gui.tutorialState, 0);
    // No time has passed since the tap, so these values show that the boxes jump to their end
    // state instead of gliding on.
    EXPECT_EQ(boxC->getPosition(), (engine::Vec2{390, 190}));
    EXPECT_EQ(boxA->getPosition(), (engine::Vec2{190, 205}));
    EXPECT_FLOAT_EQ(boxA->getScaleX(), 39);
    EXPECT_FALSE(gui.touchListener->isEnabled()) << "no more taps for the rest of the level";
    EXPECT_TRUE(gui.busyFlag);
    // The level is released between 0.45 and 0.55 seconds after the last tap, not at the tap
    // itself.
    stepSeconds(0.45f);
    EXPECT_TRUE(gui.busyFlag) << "the last page is still going";
    stepSeconds(0.1f);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_EQ(boxC->getParent(), nullptr);
    // A further touch must leave the state at 0 and not start the pages again.
    twoFingers();
    EXPECT_EQ(gui.tutorialState, 0);
}

// French appears in edition 2 but falls back to English in edition 1 and in the ghoulTown look;
// German appears in edition 3 and falls back in edition 1.
TEST_F(LevelInput, TheTutorialPagesFollowTheLanguageRule) {
    const struct {
        const char* language;
        int edition;
        bool ghoul;
        const char* page2;
    } rows[] = {
        {"FRA", 2, false, "TutorialText_2_French.png"},  {"FRA", 1, false, "TutorialText_2_English.png"},
        {"FRA", 3, true, "TutorialText_2_English.png"},  {"GER", 3, false, "TutorialText_2_German.png"},
        {"GER", 1, false, "TutorialText_2_English.png"}, {"ENG", 2, false, "TutorialText_2_English.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.language << " " << row.edition << " " << row.ghoul);
        settings().setString("Language", row.language);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        gameGUI& gui = firstPage();
        tap({240, 160});
        EXPECT_TRUE(shows(gui.tutorialText, row.page2));
    }
}

TEST_F(LevelInput, TheBackKeyPausesAndResumesWithASecondsRestAfterEach) {
    gameGUI& gui = playing();
    stepFrames(1);
    input().keyReleased(engine::KeyCode::Back);
    ASSERT_TRUE(gui.busyFlag);
    EXPECT_TRUE(gui.pauseMenu->isEnabled());
    // The rest is tested from both sides: the key is ignored 0.95 seconds after the pause and
    // works at 1.05 seconds.
    stepSeconds(0.95f);
    engine::AudioEngine::shared().clearCalls();
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(playsOf("Continue.mp3"), 0) << "within a second of the pause";
    stepSeconds(0.1f);
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(playsOf("Continue.mp3"), 1) << "the second is over: it resumes";
    stepSeconds(0.8f);
    EXPECT_FALSE(gui.busyFlag);
    // Clearing the record here makes the last check count the second pause alone.
    engine::AudioEngine::shared().clearCalls();
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(gui.busyFlag) << "within a second of the resume";
    // This brings the time since the resume to 1.05 seconds. The flag was already down at 0.8, so
    // the key's rest lasts longer than the resume itself.
    stepSeconds(0.25f);
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(gui.busyFlag);
    EXPECT_EQ(playsOf("Pause.mp3"), 1);
}

TEST_F(LevelInput, TheBackKeyWaitsOutTheLevelsIntro) {
    inLevel();
    gameGUI& gui = make();
    gui.gameStarts();
    stepSeconds(2.5f);
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(gui.pauseMenuOpen);
    stepSeconds(1.1f);  // the music starts and the HUD has slid back in
    input().keyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(gui.pauseMenuOpen) << "the back key reaches the interface over the level scene";
}

TEST_F(LevelInput, TheKeysUnlockDoesNothingOnceTheLevelIsLeft) {
    gameGUI& gui = playing();
    gui.lockKeyPad();
    // Just the shared pointer is cleared; gui stays alive, so its flag can still be read. The flag
    // staying true after 1.1 seconds, past the usual one-second rest, shows that the delayed
    // unlock did nothing.
    gameGUI::setSharedHelperToNULL();
    stepSeconds(1.1f);
    EXPECT_TRUE(gui.keyPadLocked);
}

}  // namespace
