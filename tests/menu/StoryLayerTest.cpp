/*
 * Plays the story comics on a simulated clock and checks where their panels settle, which button
 * ends them and what closing does over different screens. A test opens a comic on the running
 * scene, steps time or taps to skip, then reads the layer's panels, state and menu items. Edition
 * and look are settings, so they are written before the comic is opened. Expected places follow
 * from the picture sizes registered in SetUp, so changing a size in the tables moves the
 * coordinates in several tests.
 */
#include "menu/OverlayTest.h"

#include "app/formatted.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "menu/MenuScene.h"
#include "menu/StoryLayer.h"

#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/MenuItem.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

namespace {

struct FrameSize {
    const char* name;
    float width;
    float height;
};

// Comic 1's pictures, each of its own size so that a panel placed by the wrong neighbour shows.
constexpr FrameSize kComicOne[] = {
    {"Comic1-01.png", 120, 80}, {"Comic1-02.png", 100, 70}, {"Comic1-03.png", 90, 60},
    {"Comic1-04.png", 140, 50}, {"Comic1-05.png", 110, 40}, {"Comic1-06.png", 130, 80},
    {"Comic1-07.png", 100, 70}, {"Comic1-08.png", 90, 60},  {"Comic1-09.png", 140, 50},
    {"Comic1-10.png", 110, 40}, {"Comic1-11.png", 120, 45}, {"Comic1-12.png", 100, 50},
    {"Comic1-13.png", 100, 50}};
// The first five pictures of every other comic share comic 1's first sizes.
constexpr FrameSize kFirstFive[] = {{"01", 120, 80}, {"02", 100, 70}, {"03", 90, 60}, {"04", 140, 50}, {"05", 110, 40}};
// Indexed by comic number, so entry 0 is a filler. The loop in addPictures starts at 2, because
// comic 1's thirteen pictures come from their own table.
constexpr int kComicPictures[] = {0, 13, 5, 5, 6, 8, 7};

class StoryLayerTest : public overlay_testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        addPictures();
        // Edition 3 is the default here; tests for edition 2 overwrite it before opening a comic.
        settings().setInt("QX_Version", 3);
    }

    void addPictures() {
        for (const FrameSize& frame : kComicOne) addFrame(frame.name, frame.width, frame.height);
        for (int comic = 2; comic <= 6; ++comic) {
            for (int k = 1; k <= kComicPictures[comic]; ++k) {
                // Pictures past the fifth reuse the fifth size. Comic 5's picture 8, for example,
                // takes index 4 and is 110 x 40. The names in kFirstFive are not used for the
                // cache key, which is built from the two numbers.
                const FrameSize& size = kFirstFive[k <= 5 ? k - 1 : 4];
                addFrame(formatted("Comic%d-%02d.png", comic, k), size.width, size.height);
            }
        }
        for (const char* button : {"Delete.png", "Button_Back.png", "ButtonXMap.png", "BackMap.png"})
            addFrame(button, 40, 40);
    }

    /// The comic laid over the running scene as its openers lay it.
    StoryLayer& open(int comic, int z = 25) {
        // m_story holds a reference of its own, so a test can still ask a closed layer for its
        // parent. The next open() replaces that reference, so do not use an earlier comic's
        // StoryLayer& after it.
        m_story.reset(StoryLayer::newStoryLayerWithState(comic));
        EXPECT_NE(m_story.get(), nullptr);
        scene()->addChild(m_story.get(), z);
        return *m_story;
    }

    static void expectAt(const engine::Node* node, engine::Vec2 place, const char* what) {
        SCOPED_TRACE(what);
        // A failed ASSERT leaves only this helper, so the test goes on with its other panels; it
        // also protects the two reads below from a null panel.
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), place.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), place.y, 0.01f);
    }

    static bool shows(const engine::MenuItem* item) {
        // An item counts as shown only if it could also be pressed, so a visible but disabled
        // button gives false.
        return item != nullptr && item->isVisible() && item->isEnabled();
    }

    /// The corner where the comic's buttons sit on a 480 x 320 screen.
    static constexpr engine::Vec2 kButtonCorner{417.5f, 30.0f};

    engine::RefPtr<StoryLayer> m_story;
};

// The coordinates follow from widths and gaps. The first row is 120 + 4 + 100 + 4 + 90 = 318 wide,
// which leaves (480 - 318) / 2 = 81 on the left and puts panel 1's centre at 81 + 60 = 141. Panel
// 4 is 140 wide with the same left edge, so its centre is 81 + 70 = 151.
TEST_F(StoryLayerTest, ComicOneSettlesItsPagesByTheRightAndBelowRulesAndEndsWithTheCloseButton) {
    StoryLayer& story = open(1);
    EXPECT_EQ(story.backdrop->getOpacity(), 0);
    stepSeconds(11.0f);
    // Panel 1 is centred with panels 2 and 3 beside it, 70 above the middle; panel 4 hangs below
    // it with the left edges in line, panel 5 beside panel 4.
    expectAt(story.panel(1), {141, 230}, "panel 1");
    expectAt(story.panel(2), {255, 230}, "panel 2");
    expectAt(story.panel(3), {354, 230}, "panel 3");
    expectAt(story.panel(4), {151, 161}, "panel 4");
    expectAt(story.panel(5), {280.4f, 161}, "panel 5");
    EXPECT_EQ(story.backdrop->getOpacity(), 210);
    EXPECT_EQ(story.state, StoryLayer::kFirstPageDone);
    EXPECT_TRUE(shows(story.continueItem));
    EXPECT_FALSE(shows(story.closeItem));
    EXPECT_EQ(timesPlayed("Intro"), 5) << "one per arrival and one at the page's end";

    // Continue and close share this corner, so the same tap presses whichever is showing. Here it
    // turns the page, which has to hide the panels again before the new pictures come in.
    tap(kButtonCorner);
    EXPECT_EQ(story.state, StoryLayer::kSecondPage);
    EXPECT_FALSE(shows(story.continueItem));
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(story.panel(k)->getOpacity(), 0) << "panel " << k;
    stepSeconds(12.0f);
    // The same rules run again with wider pictures: 130 + 4 + 100 + 4 + 90 = 328 leaves 76 on the
    // left, and 76 + 65 gives 141 once more. Panel 4 then sits at 76 + 70 = 146.
    expectAt(story.panel(1), {141, 230}, "page 2, panel 1");
    expectAt(story.panel(2), {260, 223}, "page 2, panel 2");
    expectAt(story.panel(3), {359, 223}, "page 2, panel 3");
    expectAt(story.panel(4), {146, 161}, "page 2, panel 4");
    expectAt(story.panel(5), {275.4f, 138.5f}, "page 2, panel 5");
    expectAt(story.panel(6), {394.8f, 138.5f}, "page 2, panel 6");
    // The second page shows "Comic1-06.png" to "Comic1-11.png".
    EXPECT_EQ(story.panel(1)->getContentSize().width, 130);
    EXPECT_EQ(story.panel(4)->getContentSize().width, 140);
    EXPECT_EQ(story.panel(5)->getContentSize().width, 110);
    EXPECT_TRUE(shows(story.closeItem));
    EXPECT_FALSE(shows(story.continueItem));
}

TEST_F(StoryLayerTest, ComicsThreeFiveAndSixSettleTheirRows) {
    StoryLayer& three = open(3);
    stepSeconds(10.0f);
    // Panel 1 is centred with panels 3 and 4; 2 sits above-right of it, 3 below-right, 4 after 3.
    expectAt(three.panel(1), {122, 160}, "comic 3, panel 1");
    expectAt(three.panel(2), {234, 192}, "comic 3, panel 2");
    // A sixth of panel 1's height below its centre and 12 more: 160 - 13.33 - 12 is about 134.67.
    expectAt(three.panel(3), {229, 160 - 80.0f / 6 - 12}, "comic 3, panel 3");
    expectAt(three.panel(4), {321, 160 - 80.0f / 6 - 12}, "comic 3, panel 4");
    EXPECT_TRUE(shows(three.closeItem));
    three.removeFromParent();

    // Gaps are 2 wide here. Panel 1 spans 11 to 131, panel 2 starts at 133 and panel 3 at 235. The
    // lower row starts at 11 again, so panel 5, 110 wide, is centred at 66. Comic 6 has seven
    // pictures and so no panel 8.
    for (int comic : {5, 6}) {
        SCOPED_TRACE(comic);
        StoryLayer& story = open(comic);
        stepSeconds(16.0f);
        // Four panels in the upper row, the rest in the lower one under panel 1's left edge.
        expectAt(story.panel(1), {71, 230}, "panel 1");
        expectAt(story.panel(2), {183, 222.5f}, "panel 2");
        expectAt(story.panel(3), {280, 222.5f}, "panel 3");
        expectAt(story.panel(4), {397, 222.5f}, "panel 4");
        expectAt(story.panel(5), {66, 168}, "panel 5");
        expectAt(story.panel(6), {178, 143.5f}, "panel 6");
        expectAt(story.panel(7), {290, 143.5f}, "panel 7");
        if (comic == 5) {
            expectAt(story.panel(8), {402, 143.5f}, "panel 8");
        } else {
            EXPECT_EQ(story.panel(8), nullptr);
        }
        EXPECT_TRUE(shows(story.closeItem));
        story.removeFromParent();
    }
}

// Compares a comic played out with the same comic cut short. The skip leaves panels 2 and 3 at 181
// instead of 180, while the other panels end in the same places. The 1 is expected behaviour here,
// not rounding: expectAt allows only 0.01.
TEST_F(StoryLayerTest, ATouchPlacesComicTwoWhereItsChainEndsSaveTheSkippedOffsets) {
    // Without a touch: panels 2 and 3 settle a quarter of panel 1's height above it.
    StoryLayer& played = open(2);
    stepSeconds(12.0f);
    expectAt(played.panel(1), {142.25f, 160}, "played, panel 1");
    expectAt(played.panel(2), {254.25f, 180}, "played, panel 2");
    expectAt(played.panel(3), {351.75f, 180}, "played, panel 3");
    expectAt(played.panel(4), {274.75f, 160 - 80.0f / 6 - 23.5f}, "played, panel 4");
    expectAt(played.panel(5), {402.75f, 160 - 80.0f / 6 - 23.5f}, "played, panel 5");
    EXPECT_TRUE(shows(played.closeItem));
    played.removeFromParent();

    StoryLayer& story = open(2);
    stepSeconds(1.5f);  // panel 1 in, panel 2 waiting
    // Forgets the arrivals heard before the tap, so the zero below covers the skip itself and the
    // ten seconds in which the rest of the chain would have played.
    forgetEffects();
    tap({240, 160});
    expectAt(story.panel(1), {142.25f, 160}, "skipped, panel 1");
    expectAt(story.panel(2), {254.25f, 181}, "skipped, panel 2");
    expectAt(story.panel(3), {351.75f, 181}, "skipped, panel 3");
    expectAt(story.panel(4), {274.75f, 160 - 80.0f / 6 - 23.5f}, "skipped, panel 4");
    EXPECT_TRUE(shows(story.closeItem));
    EXPECT_FALSE(shows(story.continueItem));
    stepSeconds(10.0f);
    EXPECT_EQ(timesPlayed("Intro"), 0) << "the chain ended with the touch";
    expectAt(story.panel(5), {402.75f, 160 - 80.0f / 6 - 23.5f}, "skipped, panel 5 stays");
}

TEST_F(StoryLayerTest, ATouchBeforePanelOneIsInDoesNothing) {
    StoryLayer& story = open(2);
    stepSeconds(0.3f);
    // Makes sure the tap comes early enough: panel 1 settles at 142.25, so below 70 it is still on
    // its way in. If its entry were made faster, this line would fail rather than let the test
    // pass for the wrong reason.
    ASSERT_LT(story.panel(1)->getPositionX(), 70);
    tap({240, 160});
    EXPECT_FALSE(shows(story.closeItem));
    EXPECT_GT(story.panel(2)->getPositionY(), 320.0f) << "panel 2 still waits above the screen";
    stepSeconds(12.0f);
    EXPECT_TRUE(shows(story.closeItem));
    // All five effects are still heard, so the early tap neither cut the chain short nor started
    // it a second time.
    EXPECT_EQ(timesPlayed("Intro"), 5);
}

TEST_F(StoryLayerTest, SkippingComicOneShowsContinueAndTheSecondPageSkipsToItsSixPictures) {
    StoryLayer& story = open(1);
    stepSeconds(2.0f);
    tap({240, 160});
    // A skipped first page is compared with the number 1, the state that comics 3 to 5 also have
    // when opened in the ghoul town look. A page played to its end is compared with
    // kFirstPageDone.
    EXPECT_EQ(story.state, 1);
    EXPECT_TRUE(shows(story.continueItem));
    EXPECT_FALSE(shows(story.closeItem));
    expectAt(story.panel(5), {280.4f, 161}, "first page, panel 5");

    tap(kButtonCorner);
    ASSERT_EQ(story.state, StoryLayer::kSecondPage);
    stepSeconds(2.0f);
    tap({240, 160});
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(story.panel(k)->getOpacity(), 255);
        // Page 2 starts at the sixth picture, which is index 5 of the table, so panel k uses index
        // k + 4. Panel 1 must be 130 wide and panel 6, from index 10, 120. This catches a skip
        // that leaves first-page pictures in place.
        EXPECT_EQ(story.panel(k)->getContentSize().width, kComicOne[k + 4].width) << "its page-2 picture";
    }
    expectAt(story.panel(6), {394.8f, 138.5f}, "page 2, panel 6");
    EXPECT_TRUE(shows(story.closeItem));
    EXPECT_FALSE(shows(story.continueItem));
}

TEST_F(StoryLayerTest, ATouchAfterTheFirstPageEndedIsIgnored) {
    StoryLayer& story = open(1);
    stepSeconds(11.0f);
    ASSERT_EQ(story.state, StoryLayer::kFirstPageDone);
    // The tap lands in mid-screen, away from the button corner, so it can only act as a skip. With
    // the page already over it must not bring up the close button early.
    tap({240, 160});
    EXPECT_TRUE(shows(story.continueItem));
    EXPECT_FALSE(shows(story.closeItem));
}

// Comics 3 to 5 open in state 1 here, yet must end with close where comic 1 offers continue. The
// state alone therefore cannot decide which button appears.
TEST_F(StoryLayerTest, TheGhoulTownLookPlaysComicsThreeToFiveAsComicOneAndComicSixAsComicTwo) {
    settings().setBool("ghoulTownEnabled", true);
    const struct {
        int comic;
        int state;
    } rows[] = {{3, 1}, {4, 1}, {5, 1}, {6, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.comic);
        StoryLayer& story = open(row.comic);
        EXPECT_EQ(story.state, row.state);
        stepSeconds(12.0f);
        EXPECT_TRUE(shows(story.closeItem)) << "only comic 1 itself has a second page";
        EXPECT_FALSE(shows(story.continueItem));
        story.removeFromParent();
    }
}

TEST_F(StoryLayerTest, EditionTwoComicsFourToSixEndWithTheCloseButtonOnComicThreesPictures) {
    settings().setInt("QX_Version", 2);
    for (int comic : {4, 5, 6}) {
        SCOPED_TRACE(comic);
        StoryLayer& story = open(comic);
        EXPECT_EQ(story.state, comic);
        // Five panels are expected even though six to eight pictures are registered for these
        // comics, because this edition draws on comic 3, which has five.
        EXPECT_EQ(story.panel(6), nullptr);
        stepSeconds(15.0f);
        EXPECT_TRUE(shows(story.closeItem));
        EXPECT_FALSE(shows(story.continueItem));
        story.removeFromParent();
    }
}

TEST_F(StoryLayerTest, WideScreensLiftTheFirstRowOfComicsOneToFour) {
    // Sized six so that the comic number is the index; entry 0 stays unused.
    float lifted[6] = {};
    float plain[6] = {};
    for (int pass = 0; pass < 2; ++pass) {
        useScreen(pass == 0 ? 480 : 640, 320);
        for (int comic = 1; comic <= 5; ++comic) {
            StoryLayer& story = open(comic);
            // One second is enough to read the row's height, as only the vertical position is
            // compared. Taking the difference between the two screens keeps the test free of each
            // comic's own row height.
            stepSeconds(1.0f);
            (pass == 0 ? plain : lifted)[comic] = story.panel(1)->getPositionY();
            story.removeFromParent();
        }
    }
    for (int comic = 1; comic <= 5; ++comic) {
        SCOPED_TRACE(comic);
        EXPECT_FLOAT_EQ(lifted[comic] - plain[comic], comic <= 4 ? 5.0f : 0.0f);
    }
}

TEST_F(StoryLayerTest, AnUnknownComicCanStillBeClosed) {
    // No pictures are registered for comic 9. The close button must be there at once, without any
    // time stepped, or the player could not leave the empty layer.
    StoryLayer& story = open(9);
    EXPECT_EQ(story.panel(1), nullptr);
    EXPECT_TRUE(shows(story.closeItem));
}

// Adds the way out of a comic to the fixture above. The screen handed in becomes scene(), so the
// comic is laid over it and the outcome depends on which screen that is.
class StoryClose : public StoryLayerTest {
protected:
    /// The comic played to its end over `screen`, then its close button pressed.
    StoryLayer& closeOver(engine::Scene* screen, int comic) {
        run(screen);
        StoryLayer& story = open(comic);
        // Panel 1 has to be in before a tap skips anything, hence the wait before each mid-screen
        // tap.
        stepSeconds(1.0f);
        tap({240, 160});
        if (shows(story.continueItem)) {  // comic 1's second page
            tap(kButtonCorner);
            stepSeconds(1.0f);
            tap({240, 160});
        }
        EXPECT_TRUE(shows(story.closeItem));
        tap(kButtonCorner);
        return story;
    }
};

TEST_F(StoryClose, OverTheWorldMapInEveryLook) {
    for (bool ghoul : {false, true}) {
        SCOPED_TRACE(ghoul ? "ghoulTown" : "plain");
        // The look is set before the map is created, so map and comic are both built under it.
        settings().setBool("ghoulTownEnabled", ghoul);
        auto* map = static_cast<MapScene*>(MapScene::scene());
        // Its loading stages would free the cached pictures the comic is drawn from here.
        map->stopAllActions();
        // Calls this loading stage by hand, since the actions that would have led to it were just
        // stopped.
        map->loadWithProgressBarD();
        StoryLayer& story = closeOver(map, 3);
        EXPECT_EQ(story.getParent(), nullptr);
    }
}

TEST_F(StoryClose, OverTheMainMenuTheMenuRemovesIt) {
    StoryLayer& story = closeOver(MenuScene::scene(), 1);
    EXPECT_EQ(timesPlayed("Button"), 2) << "continue, then close";
    EXPECT_EQ(story.getParent(), nullptr);
}

TEST_F(StoryClose, OverTheMainMenuInEditionTwoTheLevelStarts) {
    settings().setInt("QX_Version", 2);
    StoryLayer& story = closeOver(MenuScene::scene(), 1);
    // scene() still names the menu that was run, not the director's current scene. The layer stays
    // attached to it during the change, and its listener is switched off so that further touches
    // do not reach the comic.
    EXPECT_EQ(story.getParent(), scene()) << "the level's fade takes it away with the menu";
    EXPECT_FALSE(story.touchListener->isEnabled());
    stepSeconds(0.25f);
    // The cast gives null for any other scene type, so this checks that a level is running and not
    // merely that the menu has gone.
    EXPECT_NE(dynamic_cast<gameEngine*>(engine::Director::getInstance().getRunningScene()), nullptr);
}

TEST_F(StoryClose, WithNoOpenerLiveNothingHappens) {
    // A bare scene is neither map nor menu, so the close button finds no one to act on it and the
    // layer stays where it was.
    StoryLayer& story = closeOver(engine::Scene::create(), 2);
    EXPECT_EQ(story.getParent(), scene());
}

}  // namespace
