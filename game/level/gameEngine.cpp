#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"

namespace {

gameEngine* g_liveLevel = nullptr;

}  // namespace

engine::Scene* gameEngine::scene() { return engine::createAutoreleased<gameEngine>(); }

gameEngine* gameEngine::sharedInstance() { return g_liveLevel; }

void gameEngine::setSharedHelperToNULL() { g_liveLevel = nullptr; }

bool gameEngine::init() {
    g_liveLevel = nullptr;
    gameGUI::newgameGUI = nullptr;
    if (!Scene::init()) return false;
    setName("gameEngine");
    return true;
}

gameEngine::~gameEngine() {
    if (g_liveLevel == this) g_liveLevel = nullptr;
}

void gameEngine::loadWithProgressBarD() { g_liveLevel = this; }

void gameEngine::adWrapper() { objcppwrapper::ObjCppInterface::enableAdsWait(); }
