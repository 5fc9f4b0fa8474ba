#include "map/MapScene.h"

#include <engine/Log.h>

// Hearts and their refill, the treasure countdowns and the wheel's day timer on the map. Until
// they are built the map only notes that it was asked.

namespace {

constexpr const char* kTag = "MapScene";

}  // namespace

void MapScene::calculateHearts() { engine::log(engine::LogLevel::Debug, kTag, "calculateHearts"); }

void MapScene::hideHeartsForChina() {}

void MapScene::sekundenTickSchatz(float dt) { (void)dt; }

void MapScene::createWheelButton() { engine::log(engine::LogLevel::Debug, kTag, "createWheelButton"); }
