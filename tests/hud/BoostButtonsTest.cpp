/*
 * Drives the boost buttons of a gameGUI by calling their push handlers directly, as a tap would,
 * with no touch input. Each test writes stocks and flags to the settings, builds the HUD through
 * playing(), presses, and then reads back three places: the settings, the button's child nodes and
 * the shared boostPopup. The settings that shape the HUD have to be in place before playing(),
 * while state such as restartMenuShown or tutorialBoostStep is set on the built object just before
 * the press.
 */
#include "hud/HudTest.h"

#include "level/gameEngine.h"
#include "popups/boostPopup.h"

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

// These tags find the children of a button. They are separate from the button's own tag, which on
// the quick button is the boost number, so a 1 can mean either the badge or boost A.
constexpr int kBadgeTag = 1;
constexpr int kCountTag = 2;
constexpr int kPictureTag = 3;

class BoostButtons : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        settings().setBool("BoostAavailable", true);
        settings().setBool("BoostBavailable", true);
        settings().setBool("BoostCavailable", true);
        settings().setInt("selectedLevel", 7);
    }
    // Enters the level before building the HUD. Tests that loop call this once per row, after
    // changing the settings, so that the new values are there when make() runs.
    gameGUI& playing() {
        inLevel();
        gameGUI& gui = make();
        gui.heroPower = 1;  // a heart boost has hearts to fill
        return gui;
    }
    static engine::Label* countOf(engine::Node* item) {
        return item->getChildByTag<engine::Label>(kCountTag);
    }
    // The cast yields null for a missing child as well as for a node that is no sprite, so a lost
    // picture fails the expectation instead of crashing the test.
    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

TEST_F(BoostButtons, APressUsesOneFromTheStockAndTheNextOpensTheShop) {
    settings().setInt("BoostA", 1);
    // Starts at another boost, so the later 1 can only come from the press.
    settings().setInt("selectedBoost", 3);
    gameGUI& gui = playing();
    gui.levelCoins = 33;
    gui.pushBoostA(gui.boostItemA);
    EXPECT_EQ(settings().getInt("BoostA"), 0);
    EXPECT_EQ(settings().getInt("selectedBoost"), 1);
    EXPECT_FALSE(settings().isDirty()) << "the stock reached the store file";
    EXPECT_TRUE(gui.boostUsed);
    EXPECT_FALSE(countOf(gui.boostItemA)->isVisible()) << "none left: no count";
    EXPECT_FALSE(gui.boostItemA->getChildByTag(kBadgeTag)->isVisible());
    ASSERT_NE(gui.quickBoostItem, nullptr);
    EXPECT_EQ(gui.quickBoostItem->getTag(), 1) << "the quick boost is the one used last";
    EXPECT_TRUE(shows(gui.quickBoostItem->getChildByTag(kPictureTag), "Boost1.png"));
    EXPECT_EQ(boostPopup::sharedInstance(), nullptr);

    // The stock is now 0, so the same handler opens the shop, and the stock must stay at 0 rather
    // than drop to -1.
    gui.pushBoostA(gui.boostItemA);
    ASSERT_NE(boostPopup::sharedInstance(), nullptr);
    EXPECT_EQ(boostPopup::sharedInstance()->boost, 1);
    EXPECT_EQ(boostPopup::sharedInstance()->getParent(), &gui);
    EXPECT_TRUE(gui.boostOfferShown);
    EXPECT_TRUE(gui.busyFlag) << "the level waits under the shop";
    EXPECT_EQ(settings().getInt("1tempCoins"), 33);
    EXPECT_EQ(settings().getInt("BoostA"), 0);
}

TEST_F(BoostButtons, EachButtonUsesItsOwnStock) {
    const struct {
        void (gameGUI::*push)(engine::Ref*);
        const char* stock;
        int boost;
    } rows[] = {{&gameGUI::pushBoostA, "BoostA", 1},
                {&gameGUI::pushBoostB, "BoostB", 2},
                {&gameGUI::pushBoostC, "BoostC", 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stock);
        // Refilled for each row because the previous row spent one: the pressed boost goes from 3
        // to 2 and the others must still read 3.
        for (const char* stock : {"BoostA", "BoostB", "BoostC", "BoostD"}) settings().setInt(stock, 3);
        gameGUI& gui = playing();
        (gui.*row.push)(nullptr);
        // One side is made a std::string so that the names are compared by text, not by pointer.
        for (const char* stock : {"BoostA", "BoostB", "BoostC", "BoostD"})
            EXPECT_EQ(settings().getInt(stock), stock == std::string(row.stock) ? 2 : 3) << stock;
        EXPECT_EQ(settings().getInt("selectedBoost"), row.boost);
    }
}

TEST_F(BoostButtons, ARefusedBoostKeepsItsStock) {
    // The checkpoint boost needs ground under the hero; this level has none.
    settings().setInt("BoostD", 2);
    // Zero means no boost chosen, so a refused press that still recorded boost 4 would show.
    settings().setInt("selectedBoost", 0);
    gameGUI& gui = playing();
    gui.pushBoostD(gui.boostItemD);
    EXPECT_EQ(settings().getInt("BoostD"), 2);
    EXPECT_EQ(settings().getInt("selectedBoost"), 0);
    EXPECT_EQ(countOf(gui.boostItemD)->getString(), "2");
    EXPECT_FALSE(gui.boostUsed);
}

TEST_F(BoostButtons, TheTutorialWaitsForItsBoost) {
    // With no stock an ordinary press would open the shop; here the tutorial has to supply the
    // boost, leaving the stock at 0 and no popup.
    settings().setInt("BoostB", 0);
    settings().setInt("BoostA", 2);
    // playing() calls inLevel() again, so this reference is useful only as long as both calls give
    // the same level.
    gameEngine& level = inLevel();
    gameGUI& gui = playing();
    gui.tutorialBoostStep = 3;  // boost B
    level.tutorialPause = 1;
    gui.pushBoostA(gui.boostItemA);
    EXPECT_EQ(settings().getInt("BoostA"), 2) << "not the awaited boost";
    EXPECT_EQ(gui.tutorialBoostStep, 3);
    gui.pushBoostB(gui.boostItemB);
    EXPECT_EQ(gui.tutorialBoostStep, 0);
    EXPECT_EQ(level.tutorialPause, 0) << "the level goes on";
    EXPECT_EQ(settings().getInt("BoostB"), 0) << "the tutorial's boost was given and used";
    EXPECT_EQ(boostPopup::sharedInstance(), nullptr);
}

// Boost A is in stock, so the unchanged 2 and the absent popup show that the press is ignored, not
// turned into a shop visit.
TEST_F(BoostButtons, ABonusLevelUsesNoBoosts) {
    settings().setInt("BonusLevel", 2);
    settings().setInt("BoostA", 2);
    gameGUI& gui = playing();
    gui.pushBoostA(gui.boostItemA);
    EXPECT_EQ(settings().getInt("BoostA"), 2);
    EXPECT_EQ(boostPopup::sharedInstance(), nullptr);
}

TEST_F(BoostButtons, TheRestartMenuTicksTheBoostsInsteadOfUsingThem) {
    settings().setInt("BoostA", 1);
    settings().setInt("BoostC", 0);
    settings().setInt("BoostD", 1);
    settings().setBool("BoostASelected", false);
    gameGUI& gui = playing();
    // The test adds the tick itself and keeps the pointer, to watch its opacity follow
    // BoostASelected: 255 after the first press, 0 after the second.
    auto* tick = engine::Sprite::create();
    gui.boostItemA->addChild(tick, 5, 4);
    gui.restartMenuShown = true;
    gui.pushBoostA(gui.boostItemA);
    EXPECT_TRUE(settings().getBool("BoostASelected"));
    EXPECT_EQ(tick->getOpacity(), 255);
    EXPECT_EQ(settings().getInt("BoostA"), 1) << "chosen for the next try, not used";
    gui.pushBoostA(gui.boostItemA);
    EXPECT_FALSE(settings().getBool("BoostASelected"));
    EXPECT_EQ(tick->getOpacity(), 0);
    gui.pushBoostD(gui.boostItemD);
    EXPECT_EQ(settings().getInt("BoostD"), 1) << "a boost used now would be lost with the restart";
    // An empty stock leads to the shop here too, but unlike a press during play it must leave
    // busyFlag unset.
    gui.pushBoostC(gui.boostItemC);
    ASSERT_NE(boostPopup::sharedInstance(), nullptr) << "none in stock: the shop";
    EXPECT_FALSE(gui.busyFlag) << "the restart menu holds the level already";
}

TEST_F(BoostButtons, TheQuickButtonShowsTheLastBoostAndItsStock) {
    const struct {
        const char* name;
        int chosen;
        bool daily;
        int edition;
        const char* picture;
        bool count;
    } rows[] = {
        {"boost B", 2, false, 3, "Boost2.png", true},
        {"none chosen yet", 0, false, 3, "Boost0.png", false},
        {"a daily level of edition 1 shows D as A", 4, true, 1, "Boost1.png", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("selectedBoost", row.chosen);
        settings().setBool("mergeTileMaps", row.daily);
        settings().setInt("QX_Version", row.edition);
        // Equal stocks make the expected label 4 whichever boost a row ends up showing, including
        // the row where choice 4 appears with picture 1.
        for (const char* stock : {"BoostA", "BoostB", "BoostC", "BoostD"}) settings().setInt(stock, 4);
        gameGUI& gui = playing();
        ASSERT_NE(gui.quickBoostItem, nullptr);
        EXPECT_TRUE(shows(gui.quickBoostItem->getChildByTag(kPictureTag), row.picture));
        engine::Label* count = countOf(gui.quickBoostItem);
        EXPECT_EQ(count->isVisible(), row.count);
        // With no boost chosen the label is hidden, so its text is not checked.
        if (row.count) {
            EXPECT_EQ(count->getString(), "4");
        }
    }
}

TEST_F(BoostButtons, TheRingEffectSoundsByTheBoost) {
    gameGUI& gui = playing();
    const struct {
        engine::MenuItem* item;
        const char* sound;
    } rows[] = {{gui.boostItemA, "use_boost_a.mp3"},
                {gui.boostItemB, "use_boost_b.mp3"},
                {gui.boostItemD, "use_boost_a.mp3"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sound);
        // Cleared per row so that front() is the sound of this press and not one left from
        // building the HUD or from an earlier row.
        engine::AudioEngine::shared().clearCalls();
        // Counted beforehand because the button has other children, which must outlive the rings.
        const std::size_t children = row.item->getChildrenCount();
        gui.BoostButtonEffect(row.item);
        ASSERT_FALSE(engine::AudioEngine::shared().calls().empty());
        EXPECT_EQ(engine::AudioEngine::shared().calls().front().file, row.sound);
        EXPECT_EQ(row.item->getChildrenCount(), children + 2) << "two rings";
        // The step has to outlast the fade and the removal of both rings; a longer effect needs a
        // longer step.
        stepSeconds(0.8f);
        EXPECT_EQ(row.item->getChildrenCount(), children) << "gone once faded";
    }
}

}  // namespace
