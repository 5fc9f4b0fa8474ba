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

// The start gems: a base the Lite build goes without, and a look's own share.
constexpr int kStartGemsBase = 50;
constexpr int kStartGemsPlain = 50;
constexpr int kStartGemsGhoulTown = 75;
constexpr int kTutorialBoosts = 2;
constexpr int kAllTutorialPots = 3;

constexpr std::array<std::string_view, 3> kBoostSelected = {"BoostASelected", "BoostBSelected", "BoostCSelected"};
constexpr std::array<std::string_view, 3> kBoostAvailable = {"BoostAavailable", "BoostBavailable",
                                                             "BoostCavailable"};
constexpr std::array<std::string_view, 4> kBoostStock = {"BoostA", "BoostB", "BoostC", "BoostD"};
constexpr std::array<std::string_view, 4> kTutorialShown = {"tutLevelBShowed", "tutLevelCShowed", "tutLevelDShowed",
                                                            "tutLevelEShowed"};
constexpr std::array<std::string_view, 5> kTutorialPots = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD",
                                                           "tutLevelE"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The start gems go on the balance, and the store is flushed before anything else can happen.
void creditStartGems(int lookShare) {
    const int gems = (settings().getBool("Lite") ? 0 : kStartGemsBase) + lookShare;
    settings().setInt("tempGems", settings().getInt("tempGems") + gems);
    startGems::markGranted();
}

/// What every first start writes before level 1: the map's entrance animation, level 1, no boost chosen.
void writeFirstLevelStart() {
    settings().setInt("mapLevelAnimation", 1);
    settings().setInt("selectedLevel", 1);
    for (auto key : kBoostSelected) settings().setBool(key, false);
    settings().setInt("tutorialVar", 0);
    settings().setBool("tutorialFinish", true);
}

}  // namespace

void MenuScene::leaveTo(engine::Scene* next, float fadeSeconds) {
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
    if (edition == 1) return;
    showFirstComic();
}

void MenuScene::showFirstComic() {
    if (getChildByName(StoryLayer::kNodeName) == nullptr) {
        if (StoryLayer* story = StoryLayer::newStoryLayerWithState(kFirstComic)) addChild(story, kZStory);
    }
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(false);
    if (mainMenu != nullptr) mainMenu->setEnabled(false);
}

void MenuScene::removeStory() {
    removeChildByName(StoryLayer::kNodeName);
    settings().setInt("1tempPoints", 1);
    if (startGems::granted()) {
        gameSupport::saveNow("MenuScene", "the first comic closed");
        leaveTo(screenRouting::worldMapScene());
        return;
    }
    grantFirstStart();
    leaveTo(screenRouting::levelScene());
}

void MenuScene::grantFirstStart() {
    creditStartGems(ghoulTownEnabled ? kStartGemsGhoulTown : kStartGemsPlain);
    writeFirstLevelStart();
    for (auto key : kTutorialShown) settings().setBool(key, false);
    settings().setBool("tutorialTracking", false);
    for (auto key : kTutorialPots) settings().setInt(key, kAllTutorialPots);
    gameSupport::saveNow("MenuScene", "the start gems");
}

void MenuScene::goToTutorial() {
    if (edition == 1) settings().setInt("1tempPoints", 1);
    if (!startGems::granted()) {
        creditStartGems(kStartGemsPlain);
        writeFirstLevelStart();
        settings().setInt("1tempLevel", 1);
        for (auto key : kBoostAvailable) settings().setBool(key, true);
        for (auto key : kBoostStock) settings().setInt(key, kTutorialBoosts);
        gameSupport::saveNow("MenuScene", "the start gems");
    }
    leaveTo(screenRouting::levelScene());
}
