#include "map/MapScene.h"

namespace {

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
