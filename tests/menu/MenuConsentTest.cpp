/*
 * Covers the consent popup of the title menu: when it appears, how large it is drawn, and what
 * accepting or opening its web pages does. The state lives in two settings, "gdprAccepted" and
 * "gdprPopup", which a menu reads as it loads; tests therefore write them first and load a new
 * menu for each case. Accepting writes both keys, starts analytics and hands the touches on to the
 * comic or the title.
 */
#include "menu/MenuScene.h"
#include "menu/MenuTest.h"

#include "app/GameApplication.h"
#include "menu/StoryLayer.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <optional>
#include <string>

namespace menu_testing {
namespace {

class MenuConsent : public MenuTest {
protected:
    // Writes the edition but neither consent nor points, which leaves those to the single tests.
    void launchFresh(int edition = 3) {
        launchOn();
        registerQuietHost();
        settings().setInt("QX_Version", edition);
    }
};

// Only "gdprAccepted" decides, compared letter for letter: "TRUE" still shows the popup, and
// "true" hides it even when "gdprPopup" says it is due.
TEST_F(MenuConsent, ShownWheneverConsentIsNotExactlyTrue) {
    launchFresh();
    const struct {
        std::optional<std::string> accepted;
        const char* due;  // "gdprPopup"
        bool shown;
    } rows[] = {{"false", "true", true}, {std::nullopt, "false", true}, {"", "false", true},
                {"TRUE", "false", true}, {"true", "true", false},        {"true", "", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.accepted.value_or("(never written)") << " / " << row.due);
        if (row.accepted) {
            settings().setString("gdprAccepted", *row.accepted);
        } else {
            // The rows share one launch, so the value written by the row before has to be removed
            // to get a key that was never written.
            settings().removeKey("gdprAccepted");
        }
        settings().setString("gdprPopup", row.due);
        MenuScene& menu = loadedMenu();
        EXPECT_EQ(menu.consentPopup != nullptr, row.shown);
        if (!row.shown) continue;
        ASSERT_NE(menu.consentPanel, nullptr);
        ASSERT_NE(menu.acceptItem, nullptr);
        EXPECT_EQ(menu.consentPopup->getLocalZOrder(), 10);
        EXPECT_EQ(menu.consentPanel->getLocalZOrder(), 23);
        const std::size_t children = menu.getChildren().size();
        menu.createGDPRPopup();
        EXPECT_EQ(menu.getChildren().size(), children) << "a second request builds nothing";
    }
}

// 1.25 is drawn at 0.85 and 1.3 already at full size, so the limit lies above 1.25 and no higher
// than 1.3.
TEST_F(MenuConsent, NarrowScreensDrawItSmaller) {
    launchFresh();
    const struct {
        float aspect;
        float scale;
    } rows[] = {{1.25f, 0.85f}, {1.3f, 1.0f}, {1.5f, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.aspect);
        // Overrides the ratio before the menu is loaded, because the popup takes its scale while
        // it is built.
        GameApplication::sharedInstance()->aspectRatio = row.aspect;
        MenuScene& menu = loadedMenu();
        ASSERT_NE(menu.consentPopup, nullptr);
        EXPECT_FLOAT_EQ(menu.consentPopup->getScale(), row.scale);
        EXPECT_FLOAT_EQ(menu.consentPanel->getScale(), row.scale);
    }
}

TEST_F(MenuConsent, AcceptWritesTheKeysStartsAnalyticsAndGoesOn) {
    launchFresh();
    for (int points : {0, 1}) {
        SCOPED_TRACE(points == 0 ? "first start" : "first comic seen");
        settings().setInt("1tempPoints", points);
        // The first round leaves "true" behind, and with it the second menu would show no popup to
        // accept.
        settings().setString("gdprAccepted", "false");
        MenuScene& menu = loadedMenu();
        ASSERT_NE(menu.acceptItem, nullptr);
        EXPECT_FALSE(menu.titleTouchListener->isEnabled());
        engine::clearHostCallLog();
        menu.acceptItem->activate();
        EXPECT_EQ(settings().getString("gdprAccepted"), "true");
        EXPECT_EQ(settings().getString("gdprPopup"), "false");
        EXPECT_EQ(callsOf("initFirebase").size(), 1U);
        // The item is off at once, though the popup needs up to 0.35 seconds to go, so a second
        // press in between does nothing.
        EXPECT_FALSE(menu.acceptItem->isEnabled());
        if (points == 0) {
            EXPECT_NE(menu.getChildByName(StoryLayer::kNodeName), nullptr) << "a first start goes on to comic 1";
            EXPECT_FALSE(menu.titleTouchListener->isEnabled()) << "the comic has the touches";
        } else {
            EXPECT_NE(menu.mainMenu, nullptr) << "the buttons come at once, the title tap skipped";
            EXPECT_TRUE(menu.titleTouchListener->isEnabled());
        }
        stepSeconds(0.35f);
        EXPECT_EQ(menu.consentPopup, nullptr);
        EXPECT_EQ(menu.consentPanel, nullptr);
    }
}

TEST_F(MenuConsent, AcceptInEditionOneLeavesItsButtonsWaiting) {
    launchFresh(1);
    MenuScene& menu = loadedMenu();
    ASSERT_NE(menu.acceptItem, nullptr);
    menu.acceptItem->activate();
    EXPECT_EQ(menu.getChildByName(StoryLayer::kNodeName), nullptr);
    EXPECT_TRUE(menu.titleWaiting);
}

TEST_F(MenuConsent, TheWebPagesLeaveThePopupOpen) {
    launchFresh();
    MenuScene& menu = loadedMenu();
    engine::clearHostCallLog();
    menu.pushPrivacyGDPR(nullptr);
    menu.pushTerms(nullptr);
    // Three handlers run but only two addresses are opened: this one neither opens a page nor
    // closes the popup.
    menu.pushClosePopupBig(nullptr);
    const auto opened = callsOf("openURL");
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_NE(opened[0].args, opened[1].args) << "privacy policy, then terms of use";
    // Half a second is longer than the popup takes to leave after an accept, so a closing under
    // way would show here.
    stepSeconds(0.5f);
    EXPECT_NE(menu.consentPopup, nullptr);
    EXPECT_NE(settings().getString("gdprAccepted"), "true");
}

}  // namespace
}  // namespace menu_testing
