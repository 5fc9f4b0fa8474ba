/*
 * Builds the panel on which a hub shows a level and takes it down again. No state is kept here:
 * the popup's own opacity tells which stage it is in. A popup from `open` starts transparent, is
 * filled by `addButtons` and `addRecordToggle` at offsets from `centreOf`, and reaches full
 * opacity through `slideIn`. `close` depends on that last step, since it refuses a popup that is
 * not fully opaque.
 */
#include "map/levelPopupCommon.h"

#include <engine/Actions.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <cstdint>
#include <utility>

#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"

namespace levelPopupCommon {
namespace {

constexpr std::uint8_t kDimAlpha = 145;
constexpr const char* kDimName = "levelPopupDim";
constexpr float kSlide = 50.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kCloseSeconds = 0.25f;
constexpr std::uint8_t kShown = 255;
// One below `kShown`: the eye sees no difference, but the test in `close` does.
constexpr std::uint8_t kClosing = 254;

constexpr engine::Vec2 kClose{136.0f, 121.0f};
constexpr float kRecordX = -67.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// The menu sits at the popup's origin, so items placed in it use the popup's own coordinates.
engine::Menu* menuOn(engine::Sprite* popup, int z) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    popup->addChild(menu, z);
    return menu;
}

}  // namespace

engine::Sprite* open(engine::Node* hub, const std::string& picture, const engine::Vec2& at, int z,
                     const engine::Size& screen) {
    engine::Sprite* popup = gameSupport::pictureSprite(picture);
    // The empty sprite keeps the result usable without a picture; its size is zero, so `centreOf`
    // then gives (0, 0).
    if (popup == nullptr) popup = engine::Sprite::create();
    popup->setPosition(at.x, at.y + kSlide);
    popup->setOpacity(0);
    // Lets the children fade along with the popup.
    popup->setCascadeOpacityEnabled(true);
    hub->addChild(popup, z);
    const engine::Vec2 c = centreOf(popup);
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimAlpha},
                                                         screen.width * 2.0f, screen.height * 2.0f);
    // Reaches one full screen from the popup's centre to every side: with a 480 x 320 screen and
    // the centre at (150, 160) it starts at (-330, -160) and spans 960 x 640.
    dim->setPosition(c.x - screen.width, c.y - screen.height);
    dim->setName(kDimName);
    popup->addChild(dim, -1);
    return popup;
}

engine::Vec2 centreOf(const engine::Node* popup) {
    const engine::Size size = popup->getContentSize();
    return {size.width / 2.0f, size.height / 2.0f};
}

void addButtons(engine::Sprite* popup, float playY, Handler close, Handler play, engine::MenuItem*& closeItem,
                engine::MenuItem*& playItem) {
    const engine::Vec2 c = centreOf(popup);
    engine::Menu* buttons = menuOn(popup, 6);
    closeItem = gameSupport::imageItem("ButtonXMap.png", std::move(close));
    playItem = gameSupport::imageItem("Button_Play.png", std::move(play));
    const std::pair<engine::MenuItem*, engine::Vec2> placed[] = {{closeItem, c + kClose},
                                                                 {playItem, {c.x, c.y + playY}}};
    for (const auto& [item, at] : placed) {
        // A button without a picture is left out and the caller's pointer is null; the other one
        // is still placed.
        if (item == nullptr) continue;
        item->setPosition(at);
        buttons->addChild(item);
        gameSupport::runOn(item, gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    }
}

engine::MenuItem* addRecordToggle(engine::Sprite* popup, float y, bool recording, bool wide, Handler toggle) {
    engine::MenuItem* item = gameSupport::imageItem(
        recording ? "donotAgainEnabled.png" : "donotAgainDisabled.png", std::move(toggle));
    if (item == nullptr) return nullptr;
    const engine::Vec2 c = centreOf(popup);
    item->setPosition(c.x + kRecordX, c.y + y);
    // A hidden toggle is still created and returned, so null means only the missing picture.
    item->setVisible(objcppwrapper::ObjCppInterface::isAndroid() == 0 && !wide);
    menuOn(popup, 6)->addChild(item);
    return item;
}

void flipRecord(engine::MenuItem* toggle, bool& recording) {
    gameSupport::playEffect("Button");
    // Chosen from the old value, so this must come before the flip.
    gameSupport::setItemPicture(toggle, recording ? "donotAgainDisabled.png" : "donotAgainEnabled.png");
    recording = !recording;
    settings().setBool("recording", recording);
}

void slideIn(engine::Node* popup) {
    popup->runAction(engine::Spawn::create(engine::FadeIn::create(kSlideSeconds),
                                           engine::MoveBy::create(kSlideSeconds, {0.0f, -kSlide})));
}

bool close(engine::Node* popup, std::function<void()> closed) {
    // A popup still fading in is below 255 and is refused too.
    if (popup == nullptr || popup->getOpacity() != kShown) return false;
    popup->setOpacity(kClosing);
    if (engine::Node* dim = popup->getChildByName(kDimName))
        dim->runAction(engine::FadeTo::create(kCloseSeconds, 0));
    popup->runAction(engine::Sequence::create(engine::FadeTo::create(kCloseSeconds, 0),
                                              engine::CallFunc::create([popup, done = std::move(closed)] {
                                                  // The popup leaves first, so `done` can drop the
                                                  // hub's pointers to it and its parts; an empty
                                                  // `closed` is allowed.
                                                  popup->removeFromParent();
                                                  if (done) done();
                                              })));
    return true;
}

}  // namespace levelPopupCommon
