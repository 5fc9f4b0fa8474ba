#include "map/MapScene.h"

#include <engine/Log.h>

#include "map/hubScreens.h"
#include "menu/StoryLayer.h"

// Offers, promotions, the comics, the friends' texts and the rating prompt on the map. The event
// offer is the hubs' shared one; the rest only notes that it was asked until it is built.

namespace {

constexpr const char* kTag = "MapScene";

}  // namespace

void MapScene::updateCoinEvent() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinEvent"); }

void MapScene::updateCoins() { engine::log(engine::LogLevel::Debug, kTag, "updateCoins"); }

void MapScene::updateFromEventPopup() { engine::log(engine::LogLevel::Debug, kTag, "updateFromEventPopup"); }

void MapScene::pushCoin(engine::Ref* sender) {
    (void)sender;
    hubScreens::pushCoin(this, true);
}

void MapScene::buyBoostA(int n) { hubScreens::buyBoost(this, 1, n, boosterSlots[0]); }

void MapScene::buyBoostB(int n) { hubScreens::buyBoost(this, 2, n, boosterSlots[1]); }

void MapScene::buyBoostC(int n) { hubScreens::buyBoost(this, 3, n, boosterSlots[2]); }

void MapScene::showEventPopup() { hubScreens::showEventPopup(this); }

void MapScene::createNewModePopup() {}

void MapScene::createRateMenu() {}

void MapScene::pushStory(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushStory");
}

void MapScene::pushPromoB(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushPromoB");
}

void MapScene::pushPromoC(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushPromoC");
}

void MapScene::pushPromoD(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushPromoD");
}

void MapScene::pushPromoE(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushPromoE");
}

void MapScene::pushVIP(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushVIP");
}

void MapScene::startTutorial() { engine::log(engine::LogLevel::Debug, kTag, "startTutorial"); }

std::string MapScene::getNPCText(int column, int level, bool ahead) {
    (void)column;
    (void)level;
    (void)ahead;
    return "";
}

void MapScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushVIPAlertView");
}

// Until the map's comics are built, the comic only goes; the map's buttons come back with them.
void MapScene::removeStory() { removeChildByName(StoryLayer::kNodeName); }
