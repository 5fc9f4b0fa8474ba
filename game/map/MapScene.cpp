#include "map/MapScene.h"

#include <engine/Log.h>

#include "app/LivePointer.h"
#include "map/hubScreens.h"
#include "menu/StoryLayer.h"

namespace {

constexpr const char* kTag = "MapScene";

using Live = LivePointer<MapScene>;

}  // namespace

engine::Scene* MapScene::scene() { return engine::createAutoreleased<MapScene>(); }

MapScene* MapScene::sharedInstance() { return Live::get(); }

void MapScene::setSharedHelperToNULL() { Live::clear(); }

bool MapScene::init() {
    Live::clear();
    if (!Scene::init()) return false;
    setName("MapScene");
    return true;
}

MapScene::~MapScene() {
    Live::clearIfMine(this);
}

void MapScene::loadWithProgressBarD() { Live::set(this); }

// The map's offers, hearts and wheel come with the map subsystem; these say they were asked for.
void MapScene::updateCoinEvent() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinEvent"); }

void MapScene::calculateHearts() { engine::log(engine::LogLevel::Debug, kTag, "calculateHearts"); }

void MapScene::createWheelButton() { engine::log(engine::LogLevel::Debug, kTag, "createWheelButton"); }

void MapScene::updateCoins() { engine::log(engine::LogLevel::Debug, kTag, "updateCoins"); }

void MapScene::updateFromEventPopup() { engine::log(engine::LogLevel::Debug, kTag, "updateFromEventPopup"); }

void MapScene::createDailyGift() { hubScreens::createDailyGift(this); }

void MapScene::removeDailyGift() { hubScreens::removeDailyGift(this); }

void MapScene::dailyGiftReward() { hubScreens::dailyGiftReward(this); }

void MapScene::showEventPopup() { hubScreens::showEventPopup(this); }

void MapScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushVIPAlertView");
}

// Hook for the story comic's close button; the map's buttons come back with the map interface.
void MapScene::removeStory() { removeChildByName(StoryLayer::kNodeName); }
