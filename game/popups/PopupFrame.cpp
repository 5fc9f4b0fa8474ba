/*
 * Builds the common parts of a popup and takes it down again in two stages. initFrame comes first
 * and raises the open flag, then the add methods hang items and pictures on nodes the caller
 * supplies. closeFrame works once: it switches the frame's items off, starts the fade and gives up
 * the flag and the live pointer at once, while removeNow takes the popup off its parent when the
 * fade has run.
 */
#include "popups/PopupFrame.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"

namespace {

constexpr float kFadeOutSeconds = 0.3f;
constexpr float kEntryMove = 50.0f;
constexpr float kEntrySeconds = 0.3f;
constexpr const char* kBackdropPicture = "BlackButton.png";
constexpr float kCloseBreathLow = 0.92f;
constexpr float kCloseBreathHigh = 0.96f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item != nullptr) item->setEnabled(enabled);
}

/// A menu of one item on `parent`.
engine::MenuItem* addInMenu(engine::Node* parent, int z, engine::MenuItem* item) {
    if (parent == nullptr || item == nullptr) return nullptr;
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    parent->addChild(menu, z);
    return item;
}

}  // namespace

engine::EventListenerTouchAllAtOnce* PopupFrame::makeTouchListener(
    engine::EventListenerTouchAllAtOnce::Handler began, engine::EventListenerTouchAllAtOnce::Handler moved,
    engine::EventListenerTouchAllAtOnce::Handler ended) {
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = std::move(began);
    listener->onTouchesMoved = std::move(moved);
    listener->onTouchesEnded = std::move(ended);
    listener->setEnabled(false);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
    return listener;
}

void PopupFrame::comeIn(engine::Node* node) {
    if (node == nullptr) return;
    // Transparent before the action starts, so the node does not show at full strength first. The
    // move is relative: a node placed at y = 200 comes to rest at 150.
    node->setOpacity(0);
    node->runAction(engine::Spawn::create(engine::MoveBy::create(kEntrySeconds, {0.0f, -kEntryMove}),
                                          engine::FadeIn::create(kEntrySeconds)));
}

bool PopupFrame::initFrame(const Opening& opening) {
    if (!Layer::init()) return false;
    // Only the pointer is kept, so the key's text must outlive the popup, as a string literal
    // does. It is set after the layer's own init, so a failed init leaves no flag behind.
    m_openFlag = opening.openFlag;
    if (opening.hidesBanner) objcppwrapper::ObjCppInterface::disableAds();
    engine::SettingsStore& store = settings();
    edition = store.getInt("QX_Version");
    // Changes this popup's copy only; the stored value stays 2.
    if (opening.editionTwoIsThree && edition == 2) edition = 3;
    ghoulTown = store.getBool("ghoulTownEnabled");
    if (m_openFlag != nullptr) {
        store.setBool(m_openFlag, true);
        // Written through: the file never lags behind what the screens show.
        gameSupport::saveNow("popup", "an open flag");
    }
    const engine::Director& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size size = director.getVisibleSize();
    // The right edge as a coordinate, not a width: an origin of 20 and a size of 480 give 500.
    visibleWidth = origin.x + size.width;
    visibleHeight = origin.y + size.height;
    return true;
}

engine::MenuItem* PopupFrame::addBackdrop(engine::Node* parent, int z, const engine::Vec2& at, float scale,
                                          int opacity, Handler handler) {
    engine::MenuItem* item = gameSupport::imageItem(kBackdropPicture, std::move(handler));
    if (item == nullptr) return nullptr;
    item->setPosition(at);
    item->setScale(scale);
    // Narrowed to eight bits, so callers must stay within 0 to 255; 256 would wrap to 0.
    item->setOpacity(static_cast<std::uint8_t>(opacity));
    item->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    // Kept in the field so that closeFrame can switch the item off; a null `parent` leaves the
    // field null. A missing picture returns earlier and does not touch the field.
    backdropItem = addInMenu(parent, z, item);
    return backdropItem;
}

engine::MenuItem* PopupFrame::addCloseItem(engine::Node* parent, int z, const engine::Vec2& at,
                                           Handler handler, const char* picture, bool breathing) {
    engine::MenuItem* item = gameSupport::imageItem(picture, std::move(handler));
    if (item == nullptr) return nullptr;
    item->setPosition(at);
    if (breathing)
        item->runAction(
            gameSupport::breathe(kCloseBreathLow, kCloseBreathHigh, kCloseBreathHigh, kCloseBreathLow));
    closeItem = addInMenu(parent, z, item);
    return closeItem;
}

engine::MenuItem* PopupFrame::addButton(engine::Node* parent, int z, const char* picture, const engine::Vec2& at,
                                       Handler handler) {
    if (parent == nullptr) return nullptr;
    engine::MenuItem* item = gameSupport::imageItem(picture, std::move(handler));
    if (item == nullptr) return nullptr;
    item->setPosition(at);
    return addInMenu(parent, z, item);
}

engine::Sprite* PopupFrame::addPicture(engine::Node* parent, const char* picture, const engine::Vec2& at,
                                       int z) {
    if (parent == nullptr) return nullptr;
    engine::Sprite* sprite = gameSupport::pictureSprite(picture);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(at);
    sprite->setCascadeOpacityEnabled(true);
    parent->addChild(sprite, z);
    return sprite;
}

bool PopupFrame::closeFrame(const Closing& closing) {
    // A second tap during the fade ends here, so the sound, the callbacks and the removal are not
    // started twice.
    if (m_closing) return false;
    m_closing = true;
    if (closing.sound != nullptr) gameSupport::playEffect(closing.sound);
    setEnabled(backdropItem, false);
    setEnabled(closeItem, false);
    // The class's timers stop with the rest of its callbacks.
    unscheduleAllCallbacks();
    // Copied because `closing` is only a reference and may be gone when the fade ends; the lambda
    // then keeps a copy of its own.
    std::function<void()> atRemoval = closing.atRemoval;
    auto remove = engine::CallFunc::create([this, atRemoval] { removeNow(atRemoval); });
    if (popupPicture != nullptr) {
        popupPicture->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds), remove));
    } else {
        // With no picture to fade, the popup itself waits the same 0.3 s, so removal takes equally
        // long either way.
        runAction(engine::Sequence::create(engine::DelayTime::create(kFadeOutSeconds), remove));
    }
    // Runs before forgetOpen: during this callback the open flag and the live pointer have not yet
    // been given up by this popup.
    if (closing.refreshBelow) closing.refreshBelow();
    forgetOpen();
    return true;
}

void PopupFrame::forgetOpen() {
    // The check spares a write and a save when the flag is already down, as when the destructor
    // calls this after a normal close.
    if (m_openFlag != nullptr && settings().getBool(m_openFlag)) {
        settings().setBool(m_openFlag, false);
        gameSupport::saveNow("popup", "an open flag");
    }
    // A pure virtual in this class, so forgetOpen must not be called from PopupFrame's own
    // constructor or destructor. LivePopup's destructor can call it, since its override is still
    // in force there.
    forgetLive();
}

// Drops the pointers only; the nodes stay in the scene graph. A closeFrame after this finds no
// items to switch off and takes the path without a picture.
void PopupFrame::forgetFrameNodes() {
    popupPicture = nullptr;
    backdropItem = nullptr;
    closeItem = nullptr;
}

void PopupFrame::removeNow(std::function<void()> atRemoval) {
    // Held for the rest of the step: leaving the parent may free the popup and the action that
    // called here (hence the copy of `atRemoval`).
    const engine::RefPtr<PopupFrame> keep(this);
    removeFromParent();
    // Runs after the popup has left its parent but while `keep` still holds it, so the callback
    // can still reach the popup.
    if (atRemoval) atRemoval();
}
