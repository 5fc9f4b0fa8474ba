/*
 * Checks the rating prompt from the first star tapped to the store page it opens and the four
 * saved flags it sets. Taps go through the popup fixture, and the results are read from the star
 * pictures, the log of host calls and the settings. That log and those flags carry over between
 * prompts in one test, so they are reset before each new round.
 */
#include <gtest/gtest.h>

#include <engine/Host.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

#include <string>
#include <vector>

#include "menu/ratePopup.h"
#include "popups/PopupTest.h"

namespace {

using popup_testing::PopupTest;

class RatePopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        answer("openMarketURL", "(Ljava/lang/String;)V");
        // The flags start as false so that a true value later can only come from the prompt under
        // test.
        for (const char* key : {"lvl8Rate", "lvl16Rate", "lvl35Rate", "lvl60Rate"})
            settings().setBool(key, false);
    }

    // Opened far above the default depth of 99, then given 40 frames before a test taps it.
    ratePopup* openPrompt() {
        ratePopup* prompt = open(ratePopup::newratePopup(), 10000);
        stepFrames(40);
        return prompt;
    }

    /// Which stars show as lit.
    static std::vector<bool> lit(const ratePopup* prompt) {
        // Entry i belongs to star i + 1. An item that is not a MenuItemSprite reads as unlit, so
        // it fails the comparison and does not crash the test.
        std::vector<bool> on;
        for (engine::MenuItem* star : prompt->stars) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(star);
            on.push_back(item != nullptr && pictureOf(item->getNormalImage()) == "rateItStarOn.png");
        }
        return on;
    }

    // Unlike purchasesAsked, a call without an argument is not skipped here: at(0) throws and the
    // test fails.
    static std::vector<std::string> pagesOpened() {
        std::vector<std::string> pages;
        for (const engine::HostCall& call : callsOf("openMarketURL"))
            pages.push_back(std::get<std::string>(call.args.at(0)));
        return pages;
    }
};

// The star at index 2 gives a rating of 3 and lights indexes 0 to 2. Choosing index 0 afterwards
// has to put two of them out again, so a later choice can lower the rating.
TEST_F(RatePopupTest, TheLastStarChosenCounts) {
    ratePopup* prompt = openPrompt();
    press(prompt->stars[2]);
    EXPECT_EQ(lit(prompt), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(prompt->rating, 3);
    press(prompt->stars[0]);
    EXPECT_EQ(lit(prompt), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(prompt->rating, 1);
}

// Both paths must leave the flag false, but only the close button may remove the prompt.
TEST_F(RatePopupTest, RateWithoutAStarDoesNothingAndCloseWithoutOneJustCloses) {
    ratePopup* prompt = openPrompt();
    press(prompt->rateItem);
    stepFrames(1);
    EXPECT_NE(prompt->getParent(), nullptr);
    EXPECT_TRUE(pagesOpened().empty());
    EXPECT_FALSE(settings().getBool("lvl8Rate"));
    press(prompt->closeItem);
    stepFrames(1);
    EXPECT_EQ(map->getChildByName("ratePopup"), nullptr);
    EXPECT_FALSE(settings().getBool("lvl8Rate"));
}

// The last row sets edition 2 and still expects the ghoulTown page, which shows that this switch
// is looked at before the edition.
TEST_F(RatePopupTest, RatingMarksEveryLevelPromptAndOpensTheEditionsPage) {
    const struct {
        const char* name;
        bool ghoulTown;
        int edition;
        const char* page;
    } rows[] = {
        {"edition 1", false, 1, "at.qorkin.Hopster"},
        {"edition 2", false, 2, "at.qor.pimvale2"},
        {"edition 3", false, 3, "at.qor.pimvale3Plus"},
        {"ghoulTown whatever the edition", true, 2, "at.qor.ghoulTownFree"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setInt("QX_Version", row.edition);
        for (const char* key : {"lvl8Rate", "lvl16Rate", "lvl35Rate", "lvl60Rate"})
            settings().setBool(key, false);
        // Each round expects exactly one page, so calls logged by the round before have to go.
        engine::clearHostCallLog();
        ratePopup* prompt = openPrompt();
        press(prompt->stars[4]);
        press(prompt->rateItem);
        stepFrames(1);
        EXPECT_EQ(pagesOpened(), std::vector<std::string>{row.page});
        EXPECT_EQ(map->getChildByName("ratePopup"), nullptr);
        for (const char* key : {"lvl8Rate", "lvl16Rate", "lvl35Rate", "lvl60Rate"})
            EXPECT_TRUE(settings().getBool(key)) << key;
    }
    // After a relaunch only what reached the store file is left, so this shows that the flag was
    // saved.
    ASSERT_TRUE(relaunch());
    EXPECT_TRUE(settings().getBool("lvl60Rate"));
}

}  // namespace
