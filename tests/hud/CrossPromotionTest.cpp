/*
 * Presses the cross-promotion button of a HUD layer and reads what reaches the host. A test builds
 * a layer with make(), lets createCrossPromotionMenu() fill promoMenu, and finds the item and its
 * label through the two static helpers of the fixture. Settings are written before make(), and the
 * host call log is emptied just before the press, so that what it holds afterwards comes from that
 * press.
 */
#include "hud/HudTest.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using hud_testing::HudTest;

class CrossPromotion : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        answer("openMarketURL", "(Ljava/lang/String;)V");
    }
    static engine::MenuItem* button(const gameGUI& gui) {
        return gui.promoMenu != nullptr && !gui.promoMenu->getChildren().empty()
                   ? dynamic_cast<engine::MenuItem*>(gui.promoMenu->getChildren().front())
                   : nullptr;
    }
    // Looks at direct children and takes the first label. The item is dereferenced at once, so it
    // must not be null.
    static engine::Label* title(const engine::MenuItem* item) {
        for (engine::Node* child : item->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }
};

TEST_F(CrossPromotion, ThePressOpensTheSiblingProduct) {
    // Edition 3 appears twice because the look decides there: without ghoul the button names
    // "Pimvale Z", with it "Pimvale".
    const struct {
        int edition;
        bool ghoul;
        const char* title;
        const char* package;
    } rows[] = {
        {3, false, "Pimvale Z", "at.qor.ghoulTownFree"},
        {1, true, "Pimvale 3", "at.qor.pimvale3Plus"},
        {2, true, "Pimvale 3", "at.qor.pimvale3Plus"},
        {3, true, "Pimvale", "at.qorkin.Hopster"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.package);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        gameGUI& gui = make();
        gui.createCrossPromotionMenu();
        engine::MenuItem* item = button(gui);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(title(item), nullptr);
        EXPECT_EQ(title(item)->getString(), row.title);
        engine::clearHostCallLog();
        item->activate();
        const auto opened = callsOf("openMarketURL");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(std::get<std::string>(opened[0].args.at(0)), row.package);
    }
}

TEST_F(CrossPromotion, TheButtonComesAfterTheBoard) {
    gameGUI& gui = make();
    gui.createCrossPromotionMenu();
    // The steps add up: still hidden at 1.05 s, fully shown at 1.75 s. The label is checked by its
    // displayed opacity, which takes in what its parents pass down.
    stepSeconds(1.05f);
    EXPECT_EQ(gui.promoMenu->getOpacity(), 0);
    EXPECT_EQ(title(button(gui))->getDisplayedOpacity(), 0);
    stepSeconds(0.7f);
    EXPECT_EQ(gui.promoMenu->getOpacity(), 255);
    EXPECT_GT(title(button(gui))->getDisplayedOpacity(), 0);
}

TEST_F(CrossPromotion, NothingWhileTheRestartMenuIsOpen) {
    gameGUI& gui = make();
    gui.createCrossPromotionMenu();
    // Raised after the menu is built, so the press itself has to look at the flag.
    gui.restartMenuShown = true;
    engine::AudioEngine::shared().clearCalls();
    engine::clearHostCallLog();
    button(gui)->activate();
    EXPECT_TRUE(callsOf("openMarketURL").empty());
    EXPECT_TRUE(engine::AudioEngine::shared().calls().empty()) << "not even the button's sound";
}

}  // namespace
