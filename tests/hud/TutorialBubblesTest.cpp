/*
 * Checks the three kinds of tutorial shown during a level: bubbles that point at a boost button,
 * full pictures closed by a tap, and the end of the text tutorial. Two flags hold the game
 * meanwhile: tutorialPause on the level stops the hero during a bubble, and busyFlag on the
 * interface is set during a picture or text. Whatever closes a tutorial must release its flag, or
 * the level stays frozen, so most tests check the flag together with the nodes.
 */
#include "hud/HudTest.h"

#include "hud/gameTutorial.h"
#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;
using hud_testing::HudTest;

class TutorialBubbles : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("selectedLevel", 7);
        settings().setBool("BoostAavailable", true);
        state().dir().write("res/World_1.mp3", "mp3");
    }
    /// A level past its intro whose hero has hearts to fill, held in the tutorial pause of the
    /// lesson `step` as the level holds it.
    gameGUI& lesson(int step) {
        inLevel();
        gameGUI& gui = make();
        gui.introRunning = false;
        gui.heroPower = 1;
        // Set before startTutorial(), because that call can itself end the pause, as it does when
        // a bubble is already open.
        m_level->tutorialPause = 1;
        gui.startTutorial(step);
        return gui;
    }
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    // The text is the first child of the bubble. The count is checked first because front() on an
    // empty list is undefined.
    static const engine::Sprite* bubbleText(const gameGUI& gui) {
        if (gui.tutorialBubble == nullptr || gui.tutorialBubble->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<const engine::Sprite*>(gui.tutorialBubble->getChildren().front());
    }
};

TEST_F(TutorialBubbles, EachLessonPointsAtItsBoostButton) {
    // The buttons are stored as pointers to members because each row builds its own interface, so
    // no button exists yet when the table is made.
    const struct {
        int step;
        engine::MenuItem* gameGUI::*button;
        const char* text;
    } rows[] = {{2, &gameGUI::boostItemA, "tutorialBubbleA.png"},
                {3, &gameGUI::boostItemB, "tutorialBubbleB.png"},
                {4, &gameGUI::boostItemC, "tutorialBubbleC.png"},
                {5, &gameGUI::boostItemD, "tutorialBubbleD.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        gameGUI& gui = lesson(row.step);
        ASSERT_NE(gui.tutorialFinger, nullptr);
        const float x = (gui.*row.button)->getPositionX();
        // The finger follows its button sideways, 10 to the right, but keeps a fixed height of
        // 251.
        EXPECT_FLOAT_EQ(gui.tutorialFinger->getPositionX(), x + 10);
        EXPECT_FLOAT_EQ(gui.tutorialFinger->getPositionY(), 320 - 69);
        EXPECT_TRUE(shows(bubbleText(gui), row.text));
        EXPECT_EQ(gui.tutorialBoostStep, row.step);
        EXPECT_TRUE(gui.tutorialBubbleOpen());
    }
}

TEST_F(TutorialBubbles, TheLessonsButtonGrantsABoostWhenNoneIsLeftAndUsesIt) {
    // With none left, the lesson grants one and uses it: 0 + 1 - 1 = 0. The count alone would look
    // the same if nothing had happened, so the hearts, which rise from 1 to 3, prove the use.
    settings().setInt("BoostA", 0);
    gameGUI& gui = lesson(2);
    gui.pushBoostA(gui.boostItemA);
    EXPECT_EQ(settings().getInt("BoostA"), 0) << "one granted, one used";
    EXPECT_EQ(gui.heroPower, 3) << "the hearts filled";
    EXPECT_FALSE(gui.tutorialBubbleOpen());
    EXPECT_EQ(gui.tutorialFinger, nullptr);
    EXPECT_EQ(m_level->tutorialPause, 0) << "the hero moves again";
}

TEST_F(TutorialBubbles, SkipWorksOnlyOnceItIsFullyShown) {
    gameGUI& gui = lesson(3);
    // At 2 s the skip item is not fully in, and the push must change neither the bubble nor the
    // pause. At 3.5 s the same push closes the lesson.
    stepSeconds(2.0f);
    gui.pushSkip(gui.tutorialSkipItem);
    EXPECT_TRUE(gui.tutorialBubbleOpen()) << "still waiting to come in";
    EXPECT_EQ(m_level->tutorialPause, 1);
    stepSeconds(1.5f);
    gui.pushSkip(gui.tutorialSkipItem);
    EXPECT_FALSE(gui.tutorialBubbleOpen());
    EXPECT_EQ(gui.tutorialBubble, nullptr);
    EXPECT_EQ(gui.tutorialBoostStep, 0);
    EXPECT_EQ(m_level->tutorialPause, 0);
}

TEST_F(TutorialBubbles, TheColouredTilesNoticeHidesTheHudUntilSkipped) {
    gameGUI& gui = lesson(6);
    const Vec2 home = gui.coinIcon->getPosition();
    EXPECT_TRUE(shows(bubbleText(gui), "unlockColourTilesText.png"));
    // This notice points at no button, so the finger exists but stays fully transparent.
    EXPECT_EQ(gui.tutorialFinger->getOpacity(), 0);
    EXPECT_EQ(gui.tutorialSkipItem->getPosition(), (Vec2{480 - 86, 71}));
    // Just past the 1.5 s after which this notice's skip works, which is sooner than in the boost
    // lessons.
    stepSeconds(1.6f);
    EXPECT_NE(gui.coinIcon->getPosition(), home) << "the HUD slid out";
    gui.pushSkip(gui.tutorialSkipItem);
    EXPECT_FALSE(gui.tutorialBubbleOpen()) << "the notice's skip comes after 1.5 s";
    stepSeconds(0.7f);
    EXPECT_EQ(gui.coinIcon->getPosition(), home);
}

TEST_F(TutorialBubbles, ASecondLessonWhileABubbleIsOpenShowsNothingNew) {
    gameGUI& gui = lesson(2);
    engine::Sprite* bubble = gui.tutorialBubble;
    gui.startTutorial(3);
    EXPECT_EQ(gui.tutorialBubble, bubble);
    // The refused lesson still resets the step and lets the hero move, while the first bubble
    // stays open.
    EXPECT_EQ(gui.tutorialBoostStep, 0);
    EXPECT_EQ(m_level->tutorialPause, 0);
    EXPECT_TRUE(gui.tutorialBubbleOpen());
}

TEST_F(TutorialBubbles, AWideScreenMovesTheBubbleInFromTheEdges) {
    // Has to come before lesson(), which builds and places the nodes. On the wide screen both ends
    // move in by 30: the bubble from 155 to 185, the skip item from 743 to 713.
    useScreen(800, 320);
    gameGUI& gui = lesson(2);
    EXPECT_FLOAT_EQ(gui.tutorialBubble->getPositionX(), 155 + 30);
    EXPECT_FLOAT_EQ(gui.tutorialSkipItem->getPositionX(), 800 - 57 - 30);
}

TEST_F(TutorialBubbles, ATutorialPictureIgnoresTouchesWhileItFadesIn) {
    inLevel();
    gameGUI& gui = make();
    gui.startBGSound();
    // This setting holds the id of the running music, so it can be read only after startBGSound().
    const int music = settings().getInt("BackgroundVariable");
    gameTutorial* picture = gameTutorial::createGameTutorial(2);
    ASSERT_NE(picture, nullptr);
    // Creating the picture does not put it on screen. The caller adds it to a parent, and closing
    // it takes it out again.
    m_level->addChild(picture, 10);
    EXPECT_EQ(gameTutorial::sharedInstance(), picture);
    EXPECT_TRUE(gui.busyFlag);
    EXPECT_EQ(engine::AudioEngine::shared().state(music), engine::SoundState::Paused);
    // The tap at 0.9 s is ignored, the one at 1.0 s counts. This keeps a tap meant for the game
    // from closing the picture unread.
    stepSeconds(0.9f);
    tap({240, 160});
    EXPECT_EQ(picture->getParent(), m_level) << "touches before the fade-in's end do not count";
    stepSeconds(0.1f);
    engine::AudioEngine::shared().clearCalls();
    // The tap removes the picture from its parent, which could free it. This reference keeps it
    // alive for the check that follows.
    engine::RefPtr<gameTutorial> kept(picture);
    tap({240, 160});
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_EQ(gameTutorial::sharedInstance(), nullptr);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_EQ(playsOf("CloseTutorial.mp3"), 1);
    EXPECT_EQ(engine::AudioEngine::shared().state(music), engine::SoundState::Playing);
}

TEST_F(TutorialBubbles, EachTutorialNumberShowsItsPicture) {
    // Numbers without a picture of their own, here 9 and 0, fall back to the sixth. Type 7 has its
    // own picture, so only its presence and position are checked.
    const struct {
        int type;
        const char* frame;  ///< null: a picture of its own
    } rows[] = {{1, "Tutorial_1.png"}, {5, "Tutorial_5.png"}, {6, "Tutorial_6.png"},
                {9, "Tutorial_6.png"}, {0, "Tutorial_6.png"}, {7, nullptr}};
    make();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        gameTutorial* picture = gameTutorial::createGameTutorial(row.type);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->picture, nullptr);
        if (row.frame != nullptr) {
            EXPECT_TRUE(shows(picture->picture, row.frame));
        }
        EXPECT_EQ(picture->picture->getPosition(), (Vec2{246, 185}));
    }
}

TEST_F(TutorialBubbles, TheTextTutorialEndsOnceHalfASecondHasPassed) {
    gameGUI& gui = make();
    gui.busyFlag = true;
    // A scheduled callback repeats every 0.5 s, so finishTutorial() has to unschedule this very
    // key. 0.55 s covers exactly one run.
    gui.schedule([&gui](float) { gui.finishTutorial(); }, "finishTutorial", 0.5f);
    stepSeconds(0.55f);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_FALSE(gui.isScheduled("finishTutorial")) << "it runs once";
}

}  // namespace
