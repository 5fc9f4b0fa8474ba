/*
 * Builds a full-screen promotion whose picture and buttons fade in together, and leads its two
 * ways out through one exit. The store button or a touch on the screen opens the store page and
 * then takes the close button's path, which pops the scene. The live pointer is the state they
 * share: init sets it once the fields are cleared, leaving clears it, and a press that no longer
 * finds this layer there does nothing.
 */
#include "menu/PromoScene.h"

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>

namespace {

using Live = LivePointer<PromoScene>;
using objcppwrapper::ObjCppInterface;

constexpr const char* kPromotedPackage = "at.qor.ghoulTownFree";
constexpr int kTablet = 2;  // ObjCppInterface::infoTabletOrPhone()
constexpr float kCloseScale = 1.5f;
constexpr float kDownloadScale = 0.8f;
constexpr float kPulseSeconds = 1.3f;
constexpr float kBannerAgainAfter = 1.3f;
constexpr float kFadeInSeconds = 0.6f;

// One full cycle takes 2.6 s: 1.3 s to `high`, then 1.3 s to `low`. Both are target scales, not
// factors, so the scale an item has beforehand only decides where its first leg starts.
engine::Action* pulse(float high, float low) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, high), 1.0f),
                                 engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, low), 1.0f)));
}

// The normal and the pressed state each get a sprite of their own from the same file. The result
// is null when the picture cannot be made, so callers must check it.
engine::MenuItemSprite* fileItem(const char* file, engine::MenuItem::Handler handler) {
    engine::Sprite* normal = engine::Sprite::create(file);
    if (normal == nullptr) return nullptr;
    return engine::MenuItemSprite::create(normal, engine::Sprite::create(file), std::move(handler));
}

}  // namespace

engine::Scene* PromoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (PromoScene* layer = engine::createAutoreleased<PromoScene>()) scene->addChild(layer, 0);
    return scene;
}

PromoScene* PromoScene::sharedInstance() { return Live::get(); }

// Only forgets the pointers: no node is removed and no listener is unregistered here.
void PromoScene::setzeAllesAufNULL() {
    Live::clear();
    touchListener = nullptr;
    picture = nullptr;
    downloadItem = closeItem = nullptr;
    menu = nullptr;
}

PromoScene::~PromoScene() {
    touchListener = nullptr;
    // Clears the pointer only if it still names this layer, so a late destruction cannot wipe out
    // a newer screen's entry.
    Live::clearIfMine(this);
}

bool PromoScene::init() {
    if (!Layer::init()) return false;
    setzeAllesAufNULL();
    engine::Director& director = engine::Director::getInstance();
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener, this);
    ObjCppInterface::disableAds();
    // Has to come after setzeAllesAufNULL, which clears the pointer; otherwise both push methods
    // would return at their first check.
    Live::set(this);
    touchListener->setEnabled(true);
    rightEdge = director.getVisibleSize().width + director.getVisibleOrigin().x;
    topEdge = director.getVisibleSize().height + director.getVisibleOrigin().y;

    const bool tablet = ObjCppInterface::infoTabletOrPhone() == kTablet;
    picture = engine::Sprite::create(tablet ? "QX3_Promo_iPad.png" : "QX3_Promo_iPhone.png");
    if (picture != nullptr) {
        picture->setPosition(rightEdge / 2.0f, topEdge / 2.0f);
        addChild(picture, 0);
    }
    closeItem = fileItem("Close_Promo_QX3.png", [this](engine::Ref* sender) { pushClose(sender); });
    downloadItem = fileItem("GooglePlay.png", [this](engine::Ref* sender) { pushDownload(sender); });
    menu = engine::Menu::create();
    // A missing picture costs only its own button. The screen can still be left, since a touch
    // goes through pushDownload.
    for (engine::MenuItemSprite* item : {closeItem, downloadItem})
        if (item != nullptr) menu->addChild(item);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 1);

    // Places are given on a 480 by 320 grid and stretched to the screen: with edges at 960 and
    // 640, (20, 300) becomes (40, 600), near the top left corner.
    const auto grid = [this](float x, float y) { return engine::Vec2{x * rightEdge / 480.0f, y * topEdge / 320.0f}; };
    if (closeItem != nullptr) {
        closeItem->setPosition(grid(20.0f, 300.0f));
        closeItem->setScale(closeItem->getScale() * kCloseScale);
        closeItem->runAction(pulse(1.1f, 1.0f));
    }
    if (downloadItem != nullptr) {
        downloadItem->setPosition(grid(240.0f, 50.0f));
        downloadItem->setScale(kDownloadScale);
        downloadItem->runAction(pulse(0.8f, 0.7f));
        // Runs beside the pulse and calls disableAds a second time after 1.3 s. The wait hangs on
        // this button, so without the button the second call does not happen.
        downloadItem->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerAgainAfter),
                                                         engine::CallFunc::create([] { ObjCppInterface::disableAds(); })));
    }
    for (engine::Node* shown : {static_cast<engine::Node*>(picture), static_cast<engine::Node*>(menu)}) {
        if (shown == nullptr) continue;
        shown->setOpacity(0);
        shown->runAction(engine::FadeIn::create(kFadeInSeconds));
    }
    return true;
}

void PromoScene::pushClose(engine::Ref* sender) {
    (void)sender;
    // A second touch before the pop has gone through finds the screen already left.
    if (!Live::is(this)) return;
    // The listener and the live pointer are both shut off before the pop, so neither a touch nor a
    // button press can pop a second scene.
    if (touchListener != nullptr) touchListener->setEnabled(false);
    Live::clearIfMine(this);
    engine::Director::getInstance().popScene();
}

void PromoScene::pushDownload(engine::Ref* sender) {
    (void)sender;
    // Checked here as well as in pushClose, or a second tap would open the store page again before
    // the close is refused.
    if (!Live::is(this)) return;
    ObjCppInterface::openCrossApp(kPromotedPackage);
    // The live pointer must still name this layer at this point, as pushClose would otherwise
    // return without popping.
    pushClose(sender);
}

void PromoScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)touches;
    (void)event;
    pushDownload(nullptr);
}
