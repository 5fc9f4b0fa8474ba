#include "menu/MenuScene.h"

#include <engine/Log.h>

#include "app/GameApplication.h"
#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "menu/StoryLayer.h"

namespace {

using Live = LivePointer<MenuScene>;

}  // namespace

engine::Scene* MenuScene::scene() { return engine::createAutoreleased<MenuScene>(); }

MenuScene* MenuScene::sharedInstance() { return Live::get(); }

bool MenuScene::init() {
    if (!Scene::init()) return false;
    setName("MenuScene");
    Live::set(this);
    attachOptions();
    // The host's memory class decides how much the screens animate.
    if (GameApplication* app = GameApplication::sharedInstance())
        app->graphicsLevel = objcppwrapper::ObjCppInterface::getTotalRAMSize();
    return true;
}

MenuScene::~MenuScene() {
    Live::clearIfMine(this);
}

void MenuScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, "MenuScene", "pushVIPAlertView");
}

void MenuScene::loadWithProgressBarB() {
    engine::log(engine::LogLevel::Debug, "MenuScene", "loadWithProgressBarB");
}

// Hook for the story comic's close button. What a first start earns and where it goes next is
// the title screen's matter.
void MenuScene::removeStory() { removeChildByName(StoryLayer::kNodeName); }
