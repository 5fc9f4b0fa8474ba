#include "map/MapScene.h"

#include <engine/Log.h>

#include "app/gameSupport.h"
#include "popups/heartPopup.h"

// Hearts and their refill, the treasure countdowns and the wheel's day timer on the map. Until
// the refill and the countdowns are built the map only notes that it was asked.

namespace {

constexpr const char* kTag = "MapScene";
constexpr int kHeartPopupZ = 99;
constexpr int kHeartPopupZGhoulTown = 100;

}  // namespace

void MapScene::calculateHearts() { engine::log(engine::LogLevel::Debug, kTag, "calculateHearts"); }

void MapScene::pushHeart(engine::Ref* sender) {
    (void)sender;
    if (!ready || busy) return;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    heartPopup* popup = heartPopup::newgameHeartPopup();
    if (popup == nullptr) {
        engine::logError(kTag, "the hearts popup could not be made");
        return;
    }
    addChild(popup, ghoulTown ? kHeartPopupZGhoulTown : kHeartPopupZ);
    // No scroll may go on under the popup.
    busy = true;
    fingerCount = 0;
}

void MapScene::hideHeartsForChina() {}

void MapScene::sekundenTickSchatz(float dt) { (void)dt; }

void MapScene::startTreasureCountdowns() { engine::log(engine::LogLevel::Debug, kTag, "startTreasureCountdowns"); }

void MapScene::grantTreasureBag(int bag) { engine::log(engine::LogLevel::Debug, kTag, "grantTreasureBag %d", bag); }

void MapScene::createWheelButton() { engine::log(engine::LogLevel::Debug, kTag, "createWheelButton"); }
