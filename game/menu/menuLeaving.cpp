/*
 * Takes the player out of the main menu: to the world map, to a level, or first into the opening
 * comic. Each scene change here goes through leaveTo, which shuts the menu down before the fade
 * begins. The stored "1tempPoints" ties the paths together: closing the comic sets it, and from
 * then on startGameScene skips the comic and goes straight to the world map.
 */
#include "menu/MenuScene.h"

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "app/screenRouting.h"
#include "menu/StoryLayer.h"
#include "menu/startGems.h"

#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/TransitionFade.h>

#include <array>
#include <string_view>

namespace {

constexpr int kZStory = 25;
constexpr int kFirstComic = 1;

// The start gems' share of each look.
constexpr int kStartGemsPlain = 50;
constexpr int kStartGemsGhoulTown = 75;
constexpr int kAllTutorialPots = 3;

constexpr std::array<std::string_view, 4> kTutorialShown = {"tutLevelBShowed", "tutLevelCShowed", "tutLevelDShowed",
                                                            "tutLevelEShowed"};
constexpr std::array<std::string_view, 5> kTutorialPots = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD",
                                                           "tutLevelE"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

void MenuScene::leaveTo(engine::Scene* next, float fadeSeconds) {
    // Callbacks, touches and the live pointer are let go first, so that they no longer drive this
    // menu while the fade runs.
    unscheduleAllCallbacks();
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(false);
    LivePointer<MenuScene>::clearIfMine(this);
    if (next == nullptr) return;
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(fadeSeconds, next));
}

void MenuScene::goToGameScene() {
    objcppwrapper::ObjCppInterface::disableAds();
    leaveTo(screenRouting::worldMapScene());
}

void MenuScene::startGameScene() {
    if (settings().getInt("1tempPoints") != 0) {
        leaveTo(screenRouting::worldMapScene());
        return;
    }
    // Edition 1 gets no comic here. It passes the test above once goToTutorial has stored
    // "1tempPoints".
    if (edition == 1) return;
    showFirstComic();
}

void MenuScene::showFirstComic() {
    // The lookup by name keeps a second call from stacking another comic on the first.
    if (getChildByName(StoryLayer::kNodeName) == nullptr) {
        if (StoryLayer* story = StoryLayer::newStoryLayerWithState(kFirstComic)) addChild(story, kZStory);
    }
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(false);
    if (mainMenu != nullptr) mainMenu->setEnabled(false);
}

void MenuScene::removeStory() {
    removeChildByName(StoryLayer::kNodeName);
    settings().setInt("1tempPoints", 1);
    // "1tempPoints" is already written here, so the save on either path comes after it.
    if (startGems::granted()) {
        gameSupport::saveNow("MenuScene", "the first comic closed");
        leaveTo(screenRouting::worldMapScene());
        return;
    }
    grantFirstStart();
    leaveTo(screenRouting::levelScene());
}

void MenuScene::grantFirstStart() {
    // 75 gems with ghoulTownEnabled, otherwise 50. The save stays last so that it follows the
    // tutorial resets too.
    startGems::credit(ghoulTownEnabled ? kStartGemsGhoulTown : kStartGemsPlain);
    startGems::writeFirstLevelStart();
    for (auto key : kTutorialShown) settings().setBool(key, false);
    settings().setBool("tutorialTracking", false);
    for (auto key : kTutorialPots) settings().setInt(key, kAllTutorialPots);
    gameSupport::saveNow("MenuScene", "the start gems");
}

void MenuScene::goToTutorial() {
    if (edition == 1) settings().setInt("1tempPoints", 1);
    if (!startGems::granted()) startGems::grantWithBoosts("MenuScene");
    leaveTo(screenRouting::levelScene());
}
