#include "menu/MenuScene.h"

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"

namespace {

MenuScene* g_liveMenu = nullptr;

}  // namespace

engine::Scene* MenuScene::scene() { return engine::createAutoreleased<MenuScene>(); }

MenuScene* MenuScene::sharedInstance() { return g_liveMenu; }

bool MenuScene::init() {
    if (!Scene::init()) return false;
    setName("MenuScene");
    g_liveMenu = this;
    // The host's memory class decides how much the screens animate.
    if (GameApplication* app = GameApplication::sharedInstance())
        app->graphicsLevel = objcppwrapper::ObjCppInterface::getTotalRAMSize();
    return true;
}

MenuScene::~MenuScene() {
    if (g_liveMenu == this) g_liveMenu = nullptr;
}

void MenuScene::pushVIPAlertView(engine::Ref* sender) { (void)sender; }

void MenuScene::loadWithProgressBarB() {}
