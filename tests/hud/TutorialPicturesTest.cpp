/*
 * Checks the text hint for new players and the pictures that introduce a feature at certain
 * levels. Both are normally shown by a timer 3.5 s after the start, and some tests call the
 * timer's function directly to skip that wait. tutorialState tells what is up: 0 for nothing, 1 to
 * 3 for the pages of the hint, 10 for a feature picture. busyFlag is set while either is shown and
 * is released only after closing.
 */
#include "hud/HudTest.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using hud_testing::HudTest;

class TutorialPictures : public HudTest {
protected:
    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

TEST_F(TutorialPictures, TheFirstPlayHintComesAfterThreeAndAHalfSeconds) {
    settings().setBool("Tutorial", false);
    settings().setString("Language", "ENG");
    gameGUI& gui = make();
    // 3.4 s is just short of the 3.5 s delay, and the further 0.15 s passes it.
    stepSeconds(3.4f);
    EXPECT_EQ(gui.tutorialText, nullptr);
    stepSeconds(0.15f);
    ASSERT_NE(gui.tutorialText, nullptr);
    EXPECT_TRUE(shows(gui.tutorialText, "TutorialText_1_English.png"));
    EXPECT_EQ(gui.tutorialState, 1);
    EXPECT_TRUE(gui.busyFlag);
    EXPECT_FALSE(gui.isScheduled("Tutorial1")) << "once";
    ASSERT_NE(gui.tutorialBoxA, nullptr);
    stepSeconds(0.6f);
    // The boxes behind the text stop at 180 of 255 and stay see-through, while the text becomes
    // fully opaque.
    EXPECT_EQ(gui.tutorialBoxA->getOpacity(), 180);
    EXPECT_EQ(gui.tutorialBoxB->getOpacity(), 180);
    EXPECT_EQ(gui.tutorialText->getOpacity(), 255);
    // Three taps turn its three pages; play goes on half a second after the last.
    for (int page = 2; page <= 3; ++page) {
        // Two taps move from page 1 to 2 and then 3. The third tap, below the loop, closes the
        // hint.
        tap({240, 160});
        EXPECT_EQ(gui.tutorialState, page);
    }
    tap({240, 160});
    EXPECT_EQ(gui.tutorialText, nullptr);
    EXPECT_EQ(gui.tutorialState, 0);
    // Play stays held for another half second, so the closing tap does not also act on the game.
    EXPECT_TRUE(gui.busyFlag);
    stepSeconds(0.55f);
    EXPECT_FALSE(gui.busyFlag);
}

// German needs edition 3 here, as edition 1 shows English for the same setting. The ghoul setting
// turns French into English but leaves German alone.
TEST_F(TutorialPictures, TheHintSpeaksTheLanguageOfTheEdition) {
    const struct {
        const char* language;
        int edition;
        bool ghoul;
        const char* picture;
    } rows[] = {
        {"GER", 3, false, "TutorialText_1_German.png"},  {"GER", 1, false, "TutorialText_1_English.png"},
        {"ENG", 3, false, "TutorialText_1_English.png"}, {"FRA", 3, false, "TutorialText_1_French.png"},
        {"FRA", 3, true, "TutorialText_1_English.png"},  {"GER", 3, true, "TutorialText_1_German.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.language << " " << row.edition << " " << row.ghoul);
        settings().setString("Language", row.language);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        gameGUI& gui = make();
        gui.Tutorial1(0.0f);
        EXPECT_TRUE(shows(gui.tutorialText, row.picture));
    }
}

TEST_F(TutorialPictures, TheHintWaitsForALiveInterface) {
    gameGUI& gui = make();
    // Clears the shared pointer to the interface while the object itself lives on. Tutorial1()
    // must then show nothing and leave its timer running.
    gameGUI::setSharedHelperToNULL();
    gui.schedule([&gui](float dt) { gui.Tutorial1(dt); }, "Tutorial1", 3.5f);
    stepSeconds(3.6f);
    EXPECT_EQ(gui.tutorialText, nullptr);
    EXPECT_TRUE(gui.isScheduled("Tutorial1")) << "it stays until it can show";
    // With the pointer back, the next run at 7.0 s can show the hint. The two steps of 3.6 s reach
    // 7.2 s, just past it.
    gameGUI::newgameGUI = &gui;
    stepSeconds(3.6f);
    EXPECT_NE(gui.tutorialText, nullptr);
    EXPECT_FALSE(gui.isScheduled("Tutorial1"));
}

TEST_F(TutorialPictures, EachFeatureLevelShowsItsPicture) {
    // The first four pictures come eight levels apart, from 17 to 41. The fifth belongs to level
    // 30, so the picture number does not follow the order of levels.
    const struct {
        int level;
        const char* picture;
    } rows[] = {{17, "Tutorial_1.png"},
                {25, "Tutorial_2.png"},
                {33, "Tutorial_3.png"},
                {41, "Tutorial_4.png"},
                {30, "Tutorial_5.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        settings().setInt("selectedLevel", row.level);
        gameGUI& gui = make();
        gui.Tutorial2(0.0f);
        EXPECT_TRUE(shows(gui.tutorialPicture, row.picture));
        EXPECT_NE(gui.tutorialBack, nullptr);
        ASSERT_NE(gui.tutorialShade, nullptr);
        EXPECT_EQ(gui.tutorialState, 10);
        EXPECT_TRUE(gui.busyFlag);
        stepSeconds(0.7f);
        EXPECT_EQ(gui.tutorialShade->getOpacity(), 150);
    }
}

TEST_F(TutorialPictures, AFeaturePictureKeepsTheHudOutUntilClosed) {
    settings().setInt("QX_Version", 2);
    settings().setInt("1tempTutorial", 1);
    settings().setInt("selectedLevel", 25);
    gameGUI& gui = make();
    const engine::Vec2 home = gui.coinIcon->getPosition();
    gui.startEffectOut();
    // This would normally bring the HUD back. With a picture still due, it has to stay out, or it
    // would slide in only to leave again.
    gui.startEffectIn();  // the intro's slide in, while the picture waits to come
    stepSeconds(3.6f);
    EXPECT_NE(gui.coinIcon->getPosition(), home);
    ASSERT_NE(gui.tutorialPicture, nullptr);
    stepSeconds(0.7f);  // a tap counts once the picture has faded in
    tap({240, 160});
    // Closing the picture starts the slide in that was held back, and 0.7 s also covers the delay
    // before busyFlag is released.
    stepSeconds(0.7f);
    EXPECT_EQ(gui.coinIcon->getPosition(), home);
    EXPECT_FALSE(gui.busyFlag);
}

}  // namespace
