#include "map/MapScene.h"

#include <engine/Log.h>

#include "map/hubScreens.h"

namespace {

constexpr const char* kTag = "MapScene";

MapScene* g_liveMap = nullptr;

}  // namespace

engine::Scene* MapScene::scene() { return engine::createAutoreleased<MapScene>(); }

MapScene* MapScene::sharedInstance() { return g_liveMap; }

void MapScene::setSharedHelperToNULL() { g_liveMap = nullptr; }

bool MapScene::init() {
    g_liveMap = nullptr;
    if (!Scene::init()) return false;
    setName("MapScene");
    return true;
}

MapScene::~MapScene() {
    if (g_liveMap == this) g_liveMap = nullptr;
}

void MapScene::loadWithProgressBarD() { g_liveMap = this; }

// The map's offers, hearts and wheel come with the map subsystem; these say they were asked for.
void MapScene::updateCoinEvent() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinEvent"); }

void MapScene::calculateHearts() { engine::log(engine::LogLevel::Debug, kTag, "calculateHearts"); }

void MapScene::createWheelButton() { engine::log(engine::LogLevel::Debug, kTag, "createWheelButton"); }

void MapScene::createDailyGift() { hubScreens::createDailyGift(this); }

void MapScene::removeDailyGift() { hubScreens::removeDailyGift(this); }

void MapScene::dailyGiftReward() { hubScreens::dailyGiftReward(this); }

void MapScene::showEventPopup() { hubScreens::showEventPopup(this); }

void MapScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushVIPAlertView");
}
