/*
 * Checks two screens that lie over others: the quit popup on a menu and the promotion scene pushed
 * over a plain scene. The quit tests build a popup, attach it as a menu would, answer it through
 * its items or the back key, and then look at the host call log, the menu's children and its
 * listeners. The promotion tests tap the pushed scene and look at the store pages asked for and at
 * the scene running afterwards. In both groups the host log is cleared after the set-up, so that
 * what it holds comes from the answer alone.
 */
#include "menu/CloseAppPopUp.h"
#include "menu/MenuQX2Test.h"

#include "menu/MenuScene.h"
#include "menu/MenuSceneQX2.h"
#include "menu/PromoScene.h"

#include <engine/Director.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <string>

namespace menu_testing {
namespace {

class QuitPopup : public MenuQX2Test {
protected:
    /// Lays a quit popup over `menu` as an opener would: the menu's own input goes quiet.
    template <class Menu>
    CloseAppPopUp* openOver(Menu& menu, engine::EventListener* touches, engine::EventListener* keys) {
        CloseAppPopUp* popup = CloseAppPopUp::createCloseAppPopUp();
        menu.addChild(popup, 1000);
        // The menu's field and its child list both refer to the popup. A "no" has to undo both,
        // and it has to switch the two listeners below back on.
        menu.quitPopup = popup;
        if (touches != nullptr) touches->setEnabled(false);
        if (keys != nullptr) keys->setEnabled(false);
        return popup;
    }

    // Compares addresses only and never looks inside `child`, so it can be asked about a popup
    // that the menu has already let go.
    [[nodiscard]] static bool holds(const engine::Node& parent, const engine::Node* child) {
        const auto& children = parent.getChildren();
        return std::find(children.begin(), children.end(), child) != children.end();
    }
};

// Rows sit on the borders of each choice: 7 inches is still a phone and 8 a tablet, 1216 / 640 is
// exactly 1.9 and 960 / 640 exactly 1.5. The unit is tileSize / 27 but at least 1, so 54 gives 2
// and 20 gives 1.
TEST_F(QuitPopup, PlacementFollowsTheDeviceTheWindowAndTheEdition) {
    const struct {
        const char* screen;
        engine::Size pixels;
        int inches;
        int tileSize;
        int edition;
        float panelScale;
        engine::Vec2 offset;  // of the question from the panel, in units
        float unit;
        engine::Vec2 shift;
    } rows[] = {
        {"phone 3:2", {960.0f, 640.0f}, 5, 27, 3, 1.0f, {85.0f, 81.0f}, 1.0f, {8.0f, 10.0f}},
        {"phone exactly 1.9", {1216.0f, 640.0f}, 7, 27, 3, 1.0f, {20.0f, 78.0f}, 1.0f, {8.0f, 10.0f}},
        {"phone, edition 2", {960.0f, 640.0f}, 5, 27, 2, 1.0f, {85.0f, 81.0f}, 1.0f, {-16.0f, 8.0f}},
        {"tablet from exactly 8 inches", {1024.0f, 768.0f}, 8, 27, 3, 1.07f, {100.0f, 55.0f}, 1.0f, {8.0f, 10.0f}},
        {"tablet exactly 1.5", {960.0f, 640.0f}, 10, 27, 3, 1.07f, {60.0f, 60.0f}, 1.0f, {8.0f, 10.0f}},
        {"double tiles", {960.0f, 640.0f}, 5, 54, 3, 1.0f, {85.0f, 81.0f}, 2.0f, {8.0f, 10.0f}},
        {"tiles below 27 keep one unit", {960.0f, 640.0f}, 5, 20, 3, 1.0f, {85.0f, 81.0f}, 1.0f, {8.0f, 10.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screen);
        launchOn(row.pixels);
        registerQuietHost();
        // Size, tiles and edition are written before the popup is created, because it takes its
        // places from them as it is built.
        settings().setInt("Inches", row.inches);
        settings().setInt("tileSize", row.tileSize);
        settings().setInt("QX_Version", row.edition);
        CloseAppPopUp* popup = CloseAppPopUp::createCloseAppPopUp();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(CloseAppPopUp::sharedInstance(), popup);
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        const engine::Vec2 panel{visible.width / 2.0f, visible.height / 2.0f};
        EXPECT_FLOAT_EQ(popup->panel->getPositionX(), panel.x);
        EXPECT_FLOAT_EQ(popup->panel->getPositionY(), panel.y);
        EXPECT_FLOAT_EQ(popup->panel->getScale(), row.panelScale);
        ASSERT_NE(popup->question, nullptr);
        // The offset grows with the unit but the edition's shift does not. With double tiles the
        // question stands at 85 * 2 + 8 = 178 right of the panel and 81 * 2 + 10 = 172 above it.
        EXPECT_FLOAT_EQ(popup->question->getPositionX(), panel.x + row.offset.x * row.unit + row.shift.x);
        EXPECT_FLOAT_EQ(popup->question->getPositionY(), panel.y + row.offset.y * row.unit + row.shift.y);
        // Both answers scale with the unit alone: with double tiles they stand at -10 and +260
        // from the panel's centre, and "no" lies 44 below it.
        EXPECT_FLOAT_EQ(popup->yesItem->getPositionX(), panel.x - 5.0f * row.unit);
        EXPECT_FLOAT_EQ(popup->noItem->getPositionX(), panel.x + 130.0f * row.unit);
        EXPECT_FLOAT_EQ(popup->noItem->getPositionY(), panel.y - 22.0f * row.unit);
        restart();
    }
}

TEST_F(QuitPopup, TheQuestionIsGermanOnlyForGER) {
    launchOn();
    for (const char* language : {"GER", "ENG", "FRA", ""}) {
        SCOPED_TRACE(language);
        // One launch serves all the languages, since the setting is read anew for each popup
        // created. French has no question of its own and gets the English one.
        settings().setString("Language", language);
        CloseAppPopUp* popup = CloseAppPopUp::createCloseAppPopUp();
        ASSERT_NE(popup->question, nullptr);
        EXPECT_EQ(pictureOf(popup->question), std::string(language) == "GER" ? "closeDE.png" : "closeENG.png");
    }
}

// The answer reaches the live menu the edition expects, else the other one that is live: with
// edition 2 and only the main menu live it is no longer dropped.
TEST_F(QuitPopup, TheAnswerReachesTheLiveMenuByEdition) {
    const struct {
        const char* situation;
        int edition;
        bool secondLayout;  // which menu is live
    } rows[] = {{"edition 2, second layout", 2, true},
                {"edition 2, only the main menu", 2, false},
                {"edition 3, main menu", 3, false},
                {"edition 3, only the second layout", 3, true}};
    for (const auto& row : rows) {
        for (const bool quit : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.situation << (quit ? ", yes" : ", no"));
            launchConsented(false);
            settings().setInt("QX_Version", row.edition);
            engine::Scene* menuScene = nullptr;
            engine::EventListener* touches = nullptr;
            engine::EventListener* keys = nullptr;
            CloseAppPopUp* popup = nullptr;
            // Looks the menu up again at each call, through the shared instance of the class that
            // the row made live.
            const auto quitField = [&]() -> engine::Node* {
                if (row.secondLayout) return MenuSceneQX2::sharedInstance()->quitPopup;
                return MenuScene::sharedInstance()->quitPopup;
            };
            if (row.secondLayout) {
                MenuSceneQX2& menu = loadedSecondLayout();
                // Clearing the other class's shared pointer after loading leaves exactly one menu
                // for the popup to find, whatever the edition asks for first.
                MenuScene::setSharedHelperToNULL();
                menuScene = &menu;
                // The two menu classes name their listeners differently, so they are kept under
                // common pointers for the checks that both share.
                touches = menu.touchListener;
                keys = menu.keyListener;
                popup = openOver(menu, touches, keys);
            } else {
                MenuScene& menu = loadedMenu();
                MenuSceneQX2::setSharedHelperToNULL();
                menuScene = &menu;
                touches = menu.titleTouchListener;
                keys = menu.backKeyListener;
                popup = openOver(menu, touches, keys);
            }
            // Loading a menu can leave host calls behind. Clearing the log here lets the exact
            // count of exitApp calls below speak for the answer only.
            engine::clearHostCallLog();
            if (quit) {
                popup->yesItem->activate();
                stepSeconds(0.1f);
                EXPECT_EQ(callsOf("exitApp").size(), 1U);
                // A "yes" does not wake the menu again: its touches stay off while the app is
                // asked to exit.
                EXPECT_FALSE(touches->isEnabled());
            } else {
                popup->noItem->activate();
                // The fade-out brackets one second: the popup is still a child at 0.9 and gone by
                // 1.1. The menu's field is empty and its listeners are on again by then.
                stepSeconds(0.9f);
                EXPECT_TRUE(holds(*menuScene, popup)) << "the fade-out runs first";
                stepSeconds(0.2f);
                EXPECT_FALSE(holds(*menuScene, popup));
                EXPECT_EQ(quitField(), nullptr);
                EXPECT_TRUE(touches->isEnabled());
                EXPECT_TRUE(keys->isEnabled()) << "consent is given";
                EXPECT_TRUE(callsOf("exitApp").empty());
            }
            restart();
        }
    }
}

TEST_F(QuitPopup, TheBackKeyCountsAsNoAndASecondOneDoesNothing) {
    launchConsented(false);
    MenuSceneQX2& menu = loadedSecondLayout();
    CloseAppPopUp* popup = openOver(menu, menu.touchListener, menu.keyListener);
    engine::clearHostCallLog();
    input().keyReleased(engine::KeyCode::Back);
    // The first key release turns off both the popup's key listener and its "yes" item at once, so
    // no further answer can get in while it fades.
    EXPECT_FALSE(popup->keyListener->isEnabled());
    EXPECT_FALSE(popup->yesItem->isEnabled());
    stepSeconds(0.3f);
    input().keyReleased(engine::KeyCode::Back);  // during the fade-out
    popup->yesItem->activate();                  // a disabled item does not act
    // 0.3 + 0.8 makes 1.1 seconds since the first key. Had the second key started the fade-out
    // again, only 0.8 seconds of it would have run and the popup would still be there.
    stepSeconds(0.8f);
    EXPECT_FALSE(holds(menu, popup));
    EXPECT_TRUE(callsOf("exitApp").empty());
}

TEST_F(QuitPopup, WithNoMenuLiveTheAnswerChangesNothing) {
    launchConsented(false);
    MenuSceneQX2& menu = loadedSecondLayout();
    CloseAppPopUp* popup = openOver(menu, menu.touchListener, menu.keyListener);
    // With both shared pointers cleared, the answer finds no menu to act on. The "yes" then asks
    // for no exit, and the popup stays in the menu's child list.
    MenuSceneQX2::setSharedHelperToNULL();
    MenuScene::setSharedHelperToNULL();
    engine::clearHostCallLog();
    popup->yesItem->activate();
    stepSeconds(0.2f);
    EXPECT_TRUE(callsOf("exitApp").empty());
    EXPECT_TRUE(holds(menu, popup));
}

class Promotion : public MenuQX2Test {
protected:
    /// A plain scene running, with the promotion pushed over it.
    engine::Scene* pushPromotion() {
        // Returns the scene below so that a test can check that leaving the promotion comes back
        // to that very scene. A frame is stepped after the replacement so that it is done before
        // the push.
        launchOn();
        registerQuietHost();
        engine::Scene* below = engine::Scene::create();
        engine::Director::getInstance().replaceScene(below);
        stepFrames(1);
        engine::Director::getInstance().pushScene(PromoScene::scene());
        stepFrames(1);
        engine::clearHostCallLog();
        return below;
    }

    // Takes the first argument of each openMarketURL call, in call order. std::get throws if that
    // argument is not a string, which fails the test.
    [[nodiscard]] static std::vector<std::string> storePages() {
        std::vector<std::string> pages;
        for (const engine::HostCall& call : callsOf("openMarketURL"))
            pages.push_back(std::get<std::string>(call.args.at(0)));
        return pages;
    }
};

TEST_F(Promotion, ATapOrTheStoreButtonOpensTheStorePageAndLeaves) {
    const struct {
        const char* where;
        engine::Vec2 at;
    } rows[] = {{"on the picture", {300.0f, 200.0f}}, {"on the store button", {240.0f, 50.0f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        engine::Scene* below = pushPromotion();
        ASSERT_NE(PromoScene::sharedInstance(), nullptr);
        tap(row.at);
        EXPECT_EQ(storePages(), std::vector<std::string>{"at.qor.ghoulTownFree"});
        // The shared pointer is cleared within the tap itself, while the change of scene is
        // checked only after two more frames.
        EXPECT_EQ(PromoScene::sharedInstance(), nullptr);
        stepFrames(2);
        EXPECT_EQ(engine::Director::getInstance().getRunningScene(), below);
        restart();
    }
}

// The button starts at 1.5 times its size, has shrunk to 1.1 after 1.3 seconds and to 1.0 after
// 2.6.
TEST_F(Promotion, TheCloseButtonLeavesWithoutTheStore) {
    engine::Scene* below = pushPromotion();
    PromoScene* promo = PromoScene::sharedInstance();
    ASSERT_NE(promo, nullptr);
    ASSERT_NE(promo->closeItem, nullptr);
    EXPECT_NEAR(promo->closeItem->getScale(), 1.5f, 0.01f) << "one and a half times its size";
    stepSeconds(1.3f);
    EXPECT_NEAR(promo->closeItem->getScale(), 1.1f, 0.01f) << "the first pulse shrinks it to 1.1";
    stepSeconds(1.3f);
    EXPECT_NEAR(promo->closeItem->getScale(), 1.0f, 0.01f);
    // Aims at the button's own position, so the test follows the layout. The button must take this
    // tap itself, because a tap that reached the picture would open the store page.
    tap(promo->closeItem->getPosition());
    EXPECT_TRUE(storePages().empty());
    stepFrames(2);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), below);
}

}  // namespace
}  // namespace menu_testing
