/*
 * These tests drive the main menu of edition 3 from its waiting title to the buttons, the first
 * comic, the level or the map, and check its moving decorations. A test first calls
 * launchConsented(), then changes settings, and only then opens a menu, because the menu must find
 * them in place. Scene changes are checked by stepping a quarter of a second and asking which
 * scene runs. The animation tests instead call the menu's step methods by hand with prepared
 * values, so one step gives one exact result.
 */
#include "menu/MenuScene.h"
#include "menu/MenuTest.h"

#include "app/gameSupport.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "menu/StoryLayer.h"

#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <optional>
#include <string>

namespace menu_testing {
namespace {

class MenuTitle : public MenuTest {
protected:
    /// A launched game in the title layout of edition 3 whose player has given consent.
    void launchConsented(bool ghoulTown = false) {
        // The launch comes first: the settings below are meant for the launched game and the menus
        // opened later.
        launchOn();
        registerQuietHost();
        settings().setInt("QX_Version", 3);
        // Written even when false, because a loop that restarts the game keeps the value of the
        // row before.
        settings().setBool("ghoulTownEnabled", ghoulTown);
        settings().setString("gdprAccepted", "true");
    }
};

TEST_F(MenuTitle, BackKeyByMenuState) {
    launchConsented();
    settings().setInt("1tempPoints", 1);
    // From the main screen the app quits at once: nothing here asks first.
    expectBackKeyByMenuState([this]() -> auto& { return loadedMenu(); });
}

// A first start gives 100 gems, or 50 in Lite, and ghoulTown adds 25 to either. With 7 gems in
// store, the Lite row with ghoulTown must end at 7 + 75 = 82.
TEST_F(MenuTitle, FirstStartGoesFromTheComicToLevelOneWithTheStartGems) {
    const struct {
        bool lite;
        bool ghoulTown;
        int gems;
    } rows[] = {{false, false, 100}, {false, true, 125}, {true, false, 50}, {true, true, 75}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "Lite " << row.lite << ", ghoulTown " << row.ghoulTown);
        launchConsented(row.ghoulTown);
        settings().setBool("Lite", row.lite);
        settings().setInt("1tempPoints", 0);  // the store outlives each restart
        // The row before left this marker at 1, which would hold back the gems of this row.
        settings().removeKey("CoinStart");
        // Starting from 7 rather than 0 shows that the gems are added to what the player has, not
        // written over it.
        settings().setInt("tempGems", 7);
        // Set to true so that the false expected below must come from closing the comic.
        settings().setBool("tutLevelBShowed", true);
        MenuScene& menu = loadedMenu();
        ASSERT_TRUE(menu.titleWaiting);
        tap({240.0f, 160.0f});
        auto* story = dynamic_cast<StoryLayer*>(menu.getChildByName(StoryLayer::kNodeName));
        ASSERT_NE(story, nullptr) << "the first start shows comic 1 instead of the buttons";
        EXPECT_EQ(story->getLocalZOrder(), 25);
        // While the comic is up, the title must not also take the taps meant for its pages.
        EXPECT_FALSE(menu.titleTouchListener->isEnabled());
        EXPECT_EQ(settings().getInt("tempGems"), 7) << "nothing is granted before the comic closes";

        // Closes the comic directly instead of tapping through its pages.
        menu.removeStory();
        EXPECT_EQ(menu.getChildByName(StoryLayer::kNodeName), nullptr);
        EXPECT_EQ(settings().getInt("tempGems"), 7 + row.gems);
        EXPECT_EQ(settings().getInt("1tempPoints"), 1);
        EXPECT_EQ(settings().getInt("CoinStart"), 1);
        EXPECT_EQ(settings().getInt("selectedLevel"), 1);
        EXPECT_EQ(settings().getInt("mapLevelAnimation"), 1);
        EXPECT_TRUE(settings().getBool("tutorialFinish"));
        // The default is true, so a missing key would fail here just as an unchanged one would.
        EXPECT_FALSE(settings().getBool("tutLevelBShowed", true));
        EXPECT_EQ(settings().getInt("tutLevelE"), 3);
        EXPECT_EQ(MenuScene::sharedInstance(), nullptr) << "the menu lets go before its fade ends";
        // From here on the menu is no longer used, because the level takes its place as the
        // running scene.
        stepSeconds(0.25f);
        EXPECT_NE(dynamic_cast<gameEngine*>(running()), nullptr);
        restart();
    }
}

// The marker counts as set when it reads as 1, whether stored as text or as a number. A missing
// key or the text "yes" counts as not set, so the gems are still given.
TEST_F(MenuTitle, TheStartGemsComeOnceWhateverFormTheMarkerWasStoredIn) {
    const struct {
        const char* form;
        // At most one of the two values is filled in per row; with neither, the key stays absent.
        std::optional<std::string> text;
        std::optional<int> number;
        bool granted;  // before this close
    } rows[] = {{"missing", std::nullopt, std::nullopt, false},
                {"string \"1\"", "1", std::nullopt, true},
                {"int 1", std::nullopt, 1, true},
                {"not a number", "yes", std::nullopt, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        launchConsented();
        settings().setInt("tempGems", 0);
        // Removing the key first keeps the value and type written by the row before from leaking
        // into this one.
        settings().removeKey("CoinStart");
        if (row.text) settings().setString("CoinStart", *row.text);
        if (row.number) settings().setInt("CoinStart", *row.number);
        MenuScene& menu = loadedMenu();
        // No tap has opened a comic here; the close is called on its own, since the grant depends
        // on the marker.
        menu.removeStory();
        EXPECT_EQ(settings().getInt("tempGems"), row.granted ? 0 : 100);
        stepSeconds(0.25f);
        // The marker also picks the way on: a player who already has the gems goes to the map, a
        // new one into the level.
        if (row.granted) {
            EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<gameEngine*>(running()), nullptr);
        }
        restart();
    }
}

TEST_F(MenuTitle, ASecondCloseOfTheFirstComicGoesToTheMap) {
    launchConsented();
    settings().setInt("tempGems", 0);
    // This first close gives the gems and sets "CoinStart", which is what the second close below
    // finds.
    loadedMenu().removeStory();
    ASSERT_EQ(settings().getInt("tempGems"), 100);
    // Back at the menu later, the comic is closed once more (as a stale tap might).
    MenuScene& menu = loadedMenu();
    menu.removeStory();
    EXPECT_EQ(settings().getInt("tempGems"), 100);
    stepSeconds(0.25f);
    EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
}

TEST_F(MenuTitle, TitleTapsWaitForConsentAndForTheTitle) {
    launchConsented();
    // With 0 here a tap would open the first comic; the last part of this test needs it to build
    // the buttons.
    settings().setInt("1tempPoints", 1);
    settings().setString("gdprAccepted", "false");
    MenuScene& menu = loadedMenu();
    menu.titleTouchListener->setEnabled(true);  // even if the listener were open
    tap({240.0f, 160.0f});
    EXPECT_TRUE(menu.titleWaiting) << "no tap passes the title before consent";
    EXPECT_EQ(menu.mainMenu, nullptr);

    settings().setString("gdprAccepted", "true");
    // The test changes the setting itself instead of pressing the popup's button, so it must also
    // take the popup away.
    gameSupport::removeNode(menu.consentPopup);
    tap({240.0f, 160.0f});
    EXPECT_FALSE(menu.titleWaiting);
    ASSERT_NE(menu.mainMenu, nullptr);
    // Kept to compare addresses: a second tap that built the buttons again would show as another
    // pointer.
    const engine::Menu* built = menu.mainMenu;
    tap({240.0f, 160.0f});
    EXPECT_EQ(menu.mainMenu, built) << "a tap with the title gone does nothing";
}

// startGameScene() must neither change the scene nor open a comic in edition 1. The wait is the
// same quarter second in which the other tests see their scene change.
TEST_F(MenuTitle, EditionOneStartGameSceneWaitsForItsOwnPages) {
    launchConsented();
    settings().setInt("QX_Version", 1);
    MenuScene& menu = loadedMenu();
    menu.startGameScene();
    stepSeconds(0.25f);
    EXPECT_EQ(running(), &menu);
    EXPECT_EQ(menu.getChildByName(StoryLayer::kNodeName), nullptr);
}

// A cloud exactly half its width beyond an edge has not wrapped yet; a little further and it is
// put at the opposite side. The step to the left is taken after the wrap, so all five results
// include it.
TEST_F(MenuTitle, CloudsWrapOnlyWhenWhollyOffScreen) {
    launchConsented();
    settings().setInt("1tempPoints", 1);
    MenuScene& menu = loadedMenu();
    ASSERT_FALSE(menu.spriteList.empty());
    engine::Sprite* cloud = menu.spriteList.front().get();
    cloud->setScale(1.2f);
    // The scaled width counts: a cloud 100 units wide at scale 1.2 has a half of 60 and wraps once
    // its x is below -60.
    const float half = cloud->getContentSize().width * 1.2f / 2.0f;
    // The speed grows with the scale; at 1.2 it is 0.2 * 1.0 = 0.2 units a call.
    const float step = 0.2f * (1.2f - 0.2f);
    const float w = menu.visibleWidth;
    const struct {
        float x;
        float after;
    } rows[] = {{-half, -half - step},
                {-half - 0.5f, w + half - step},
                {w + half, w + half - step},
                {w + half + 0.5f, -half - step},
                {100.0f, 100.0f - step}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        cloud->setPosition(row.x, 200.0f);
        menu.Wolken();
        EXPECT_NEAR(cloud->getPositionX(), row.after, 1e-3f);
        EXPECT_FLOAT_EQ(cloud->getPositionY(), 200.0f);
    }
}

TEST_F(MenuTitle, DriftingSpritesSwingWithinTheirLimit) {
    launchConsented(true);
    settings().setInt("1tempPoints", 1);
    MenuScene& menu = loadedMenu();
    // The hand-made call to update() below is then the single step these sprites take.
    menu.unscheduleUpdate();
    ASSERT_GE(menu.spriteList.size(), 3U);
    // The list is walked as it is, however few sprites it kept.
    menu.spriteList.resize(3);
    // One step changes the speed by 0.1 in its current direction and moves the sprite by limit /
    // speed / 50. In the second row 5.95 becomes 6.05, which exceeds the limit of 6, so the sprite
    // turns, and it moves by 6 / 6.05 / 50 = 0.0198.
    const struct {
        float x;
        float v;
        bool rising;
        float xAfter;
        float vAfter;
        bool risingAfter;
        float dy;
    } rows[] = {
        {100.0f, 0.0f, true, 99.5f, 1.5f, true, 0.08f},     // pushed up to 1.5: 6 / 1.5 / 50
        {100.0f, 5.95f, true, 99.5f, 6.05f, false, 0.0198f},  // past the limit: it turns
        {-1.0f, -3.0f, false, 479.5f, -3.1f, false, -0.0387f},  // off the left edge: back on the right
    };
    for (std::size_t n = 0; n < 3; ++n) {
        engine::Sprite* sprite = menu.spriteList[n].get();
        MenuSpriteRecord& record = sprite->userRecord<MenuSpriteRecord>();
        // In order: vertical speed, rotation per step, speed limit and direction. The rotation of
        // 0.5 is what the last check below reads back.
        record = {rows[n].v, 0.5f, 6.0f, rows[n].rising};
        sprite->setPosition(rows[n].x, 100.0f);
        sprite->setRotation(0.0f);
    }
    menu.update(1.0f);
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const engine::Sprite* sprite = menu.spriteList[n].get();
        const MenuSpriteRecord& record = const_cast<engine::Sprite*>(sprite)->userRecord<MenuSpriteRecord>();
        EXPECT_NEAR(sprite->getPositionX(), rows[n].xAfter, 1e-3f);
        EXPECT_NEAR(record.verticalSpeed, rows[n].vAfter, 1e-4f);
        EXPECT_EQ(record.rising, rows[n].risingAfter);
        EXPECT_NEAR(sprite->getPositionY() - 100.0f, rows[n].dy, 1e-3f);
        EXPECT_FLOAT_EQ(sprite->getRotation(), 0.5f);
    }
}

// The sprite's tag is the counter. An even new count picks a picture, so 2 shows 02, 10 shows 06
// and 12 starts over at 01; an odd one keeps what is shown. Reaching 150 sets the tag back to 0.
TEST_F(MenuTitle, HeadlineFlickersOnEvenCountsAndRestartsAt150) {
    launchConsented();
    settings().setInt("1tempPoints", 1);
    MenuScene& menu = loadedMenu();
    menu.unscheduleUpdate();
    ASSERT_NE(menu.headlineAnimated, nullptr);
    // The order matters: the rows ending at 3 and 13 expect the picture the row before them left.
    const struct {
        int tagBefore;
        int tagAfter;
        const char* picture;
    } rows[] = {{1, 2, "Headline_3_02.png"}, {2, 3, "Headline_3_02.png"}, {9, 10, "Headline_3_06.png"},
                {11, 12, "Headline_3_01.png"}, {12, 13, "Headline_3_01.png"}, {149, 0, "Headline_3_01.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tagBefore);
        menu.headlineAnimated->setTag(row.tagBefore);
        menu.update(1.0f);
        EXPECT_EQ(menu.headlineAnimated->getTag(), row.tagAfter);
        EXPECT_EQ(pictureOf(menu.headlineAnimated), row.picture);
    }
}

TEST_F(MenuTitle, AFogPuffShowsSevenFramesAndGoes) {
    launchConsented();
    settings().setInt("1tempPoints", 1);
    MenuScene& menu = loadedMenu();
    ASSERT_NE(menu.headlineText, nullptr);
    // Puffs are the headline's children that carry a record; sparkles come and go beside them.
    const auto puffs = [&menu] {
        int count = 0;
        for (engine::Node* child : menu.headlineText->getChildren())
            if (child->findUserRecord<MenuSpriteRecord>() != nullptr) ++count;
        return count;
    };
    ASSERT_EQ(puffs(), 0);
    menu.HeadTwoEffekt();
    EXPECT_EQ(puffs(), 4);
    // All four puffs must still be there after 0.6 seconds and be gone by 0.9, which brackets the
    // length of their animation.
    stepSeconds(0.6f);
    EXPECT_EQ(puffs(), 4);
    stepSeconds(0.3f);
    EXPECT_EQ(puffs(), 0) << "each puff removes itself after its seven frames";
    menu.AnimationFog(nullptr);  // a null puff is skipped
}

}  // namespace
}  // namespace menu_testing
