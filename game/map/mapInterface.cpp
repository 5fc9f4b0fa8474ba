#include "map/MapScene.h"

#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

// The map's interface around the world: bars, buttons, counters, the hero's head and its walk,
// and the finger navigation. What stands here so far is what the world itself needs of it; the
// rest comes with the map interface.

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

void MapScene::createTopBars() {}

void MapScene::createPromotionButton() {}

void MapScene::createTopBar() {}

void MapScene::readLevelsAndFriends() {
    engine::SettingsStore& store = settings();
    highestLevel = store.getInt("1tempLevel");
    if (tutorialLevel != 0) highestLevel = tutorialLevel;
    if (highestLevel >= maxLevel) {
        highestLevel = maxLevel;
        store.setInt("1tempLevel", maxLevel);
    }
    if (highestLevel <= 0) {
        highestLevel = 1;
        if (store.getInt("1tempLevel") == 0) store.setInt("1tempLevel", 1);
    }
    store.setInt("mapLevelAnimation", highestLevel);
    selectedLevel = store.getInt("selectedLevel");
    replayedLevel = selectedLevel < highestLevel && lastAnimatedLevel == highestLevel ? selectedLevel : 0;
}

void MapScene::createCounters() {}

void MapScene::createHeroHead() {}

void MapScene::mergeNodeLabels() {}

void MapScene::placeHeadOnFirstVisit() {}

void MapScene::createButtons() {}

void MapScene::startScrollPosition() {
    if (tileMap == nullptr) return;
    // Until the head has a place of its own (a first visit), the view starts on the newest level.
    const engine::Vec2 head = headPlaced ? headPosition : currentLevelPosition;
    const float zoom = tileMap->getScale();
    tileMap->setPosition(screenWidth / 2.0f - head.x * zoom, screenHeight / 2.0f - head.y * zoom);
    if (viewCentre == nullptr) {
        // The map point under the screen centre, or under the fingers while they pinch.
        viewCentre = engine::Sprite::create();
        viewCentre->setVisible(false);
        tileMap->addChild(viewCentre);
    }
    velocity = engine::Vec2{};
    calculateBorders();
    inertia = true;
    autoScrollTarget = head;
}

void MapScene::startHeadWalk() {}

void MapScene::startButtonPulse() {}

void MapScene::storeFriends() {}

