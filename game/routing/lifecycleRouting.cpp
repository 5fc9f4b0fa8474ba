// What the app's return to the front and its leaving ask of the screens: the running level, the
// hub screens and their popups, the menus.
#include "app/screenRouting.h"

#include <engine/Director.h>
#include <engine/SettingsStore.h>

#include <type_traits>

#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "menu/MenuScene.h"
#include "menu/MenuSceneQX2.h"
#include "popups/heartPopup.h"

namespace {

/// Away times (s) in which the event offer greets the returning player.
constexpr int kEventPopupMinAway = 121;
constexpr int kEventPopupMaxAway = 43199;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Both bounds count: 121 and 43199 seconds are welcome, 120 and 43200 are not.
bool eventPopupWelcome(int away) { return away >= kEventPopupMinAway && away <= kEventPopupMaxAway; }

/// The refresh a hub screen runs on the engine thread, on the screen still live then.
template <class Screen>
void postHubRefresh(int away) {
    // Only the away time is captured, no screen pointer: the screen may be gone by the time the
    // posted job runs.
    engine::Director::getInstance().getScheduler().post([away] {
        // The live pointer is asked for again before every step, so a step that ends the screen
        // leaves the later ones without effect instead of with a dangling pointer.
        if (Screen* screen = Screen::sharedInstance()) screen->updateCoinEvent();
        if (Screen* screen = Screen::sharedInstance()) screen->calculateHearts();
        if (Screen* screen = Screen::sharedInstance()) screen->createWheelButton();
        if (Screen* screen = Screen::sharedInstance()) screen->createDailyGift();
        // Decided at compile time: the branch is dropped for MapScene, which therefore needs no
        // such method.
        if constexpr (std::is_same_v<Screen, dailyChallengeScene>) {
            if (Screen* screen = Screen::sharedInstance()) screen->updateEloAfterTwoWeeks();
        }
        // After 60 seconds away the refresh above has run in full, and only the event offer is
        // left out.
        if (!eventPopupWelcome(away)) return;
        if (Screen* screen = Screen::sharedInstance()) screen->showEventPopup();
    });
}

}  // namespace

namespace screenRouting {

void pauseRunningLevel() {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    gui->pushBreak(gui);
    gui->stopRecordBreak();
}

void keepRunningLevel() {
    gameGUI* gui = gameGUI::sharedInstance();
    // A level already won is not saved here.
    if (gui != nullptr && !gui->levelWonFlag) gui->saveToUserDefaults();
}

void refreshHub(int awaySeconds) {
    // The map is asked first, so with both hubs live only the map is refreshed. The lobby gets its
    // turn only when QX_Version is 1.
    if (MapScene::sharedInstance() != nullptr) {
        postHubRefresh<MapScene>(awaySeconds);
        settings().setBool("eventPopupShowAble", true);
    } else if (dailyChallengeScene::sharedInstance() != nullptr && settings().getInt("QX_Version") == 1) {
        postHubRefresh<dailyChallengeScene>(awaySeconds);
        settings().setBool("eventPopupShowAble", true);
    }
    // The flag and the live pointer must both agree before the popup is closed.
    if (settings().getBool("heartPopup")) {
        if (heartPopup* popup = heartPopup::sharedInstance()) popup->pushClosePopup(popup);
    }
}

void showDecayedTournament() {
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) lobby->updateEloAfterTwoWeeks();
}

void recordRunningLevel() {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->pushRecord(gui);
}

// Stops timers and actions but removes no node and clears no live pointer. The tests are separate,
// not an else chain, so every one of these screens that is live gets stopped.
void stopScreens() {
    if (gameGUI* gui = gameGUI::sharedInstance()) {
        gui->unscheduleAllCallbacks();
        gui->stopAllActions();
    }
    if (MenuSceneQX2* menu = MenuSceneQX2::sharedInstance()) {
        menu->unscheduleAllCallbacks();
        menu->stopAllActions();
    }
    if (MenuScene* menu = MenuScene::sharedInstance()) {
        menu->unscheduleUpdate();
        menu->unscheduleAllCallbacks();
        menu->stopAllActions();
    }
}

engine::Scene* firstScene() { return MenuScene::scene(); }

}  // namespace screenRouting
