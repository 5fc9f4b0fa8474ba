/*
 * Shows a layer that asks for one to five stars and passes a rating on to the store. `init` builds
 * the backdrop, the panel with the stars and the two buttons, all wired to the push methods.
 * `pushRateStar` sets `rating`, and until it has done so `pushRate` does nothing. Both buttons end
 * in `pushClose`, which sets `m_closed`, reports the rating and removes the layer; after that the
 * flag turns further star, rate and close taps away.
 */
#include "menu/ratePopup.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "app/screenRouting.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr int kZBackdrop = 10;
constexpr int kZPanel = 10;
constexpr int kZButtons = 100;
constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 140;
// The stars carry the tags 31 to 35, and `pushRateStar` works the number of stars back out of the
// tag.
constexpr int kFirstStarTag = 31;
constexpr float kStarSpacing = 40.0f;
constexpr float kStarDrop = 32.0f;
constexpr float kStarScale = 0.65f;
// Measured from the middle of the layer, not of the panel, since the buttons are not the panel's
// children.
constexpr float kButtonApart = 62.0f;
constexpr float kButtonDrop = 77.0f;
constexpr float kButtonScale = 0.85f;
constexpr float kPulse = 1.04f;
constexpr float kPulseSeconds = 1.0f;
constexpr float kFadeInSeconds = 0.6f;
constexpr float kReviewFromVersion = 10.3f;
constexpr engine::Color3B kPressedTint{225, 225, 225};

constexpr const char* kStarOn = "rateItStarOn.png";
constexpr const char* kStarOff = "rateItStarOff.png";

/// Every prompt the won levels show: rating answers them all.
constexpr const char* kRateKeys[] = {"lvl8Rate", "lvl16Rate", "lvl35Rate", "lvl60Rate"};

// Only a missing normal picture prevents the item; the selected picture is passed on unchecked.
engine::MenuItemSprite* item(const char* normal, const char* selected, engine::MenuItem::Handler handler) {
    engine::Sprite* up = gameSupport::pictureSprite(normal);
    if (up == nullptr) return nullptr;
    auto* made = engine::MenuItemSprite::create(up, gameSupport::pictureSprite(selected), std::move(handler));
    if (made != nullptr) made->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    return made;
}

}  // namespace

// Autoreleased, so the popup lives on only if it is soon added to a parent.
ratePopup* ratePopup::newratePopup() { return engine::createAutoreleased<ratePopup>(); }

// A missing picture leaves its field null, and the later methods test for that, so the fields must
// be cleared before anything is built.
void ratePopup::setzeAllesAufNULL() {
    panel = nullptr;
    for (engine::MenuItem*& star : stars) star = nullptr;
    rateItem = closeItem = backdropItem = nullptr;
    buttonMenu = backdropMenu = nullptr;
}

bool ratePopup::init() {
    if (!Layer::init()) return false;
    setName("ratePopup");
    setzeAllesAufNULL();
    ObjCppInterface::disableAds();
    const engine::Director& director = engine::Director::getInstance();
    // `W` and `H` are the far edges of the visible area, equal to its size only when the origin is
    // 0.
    W = director.getVisibleOrigin().x + director.getVisibleSize().width;
    H = director.getVisibleOrigin().y + director.getVisibleSize().height;

    // A dark item stretched over the screen whose handler does nothing: taps beside the panel end
    // here and do not close the popup.
    backdropItem =
        gameSupport::imageItem("BlackButton.png", [this](engine::Ref* sender) { pushEmpty(sender); });
    if (backdropItem != nullptr) {
        backdropItem->setPosition(W / 2, H / 2);
        backdropItem->setScale(kBackdropScale);
        backdropItem->setOpacity(kBackdropOpacity);
        backdropItem->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
        backdropMenu = engine::Menu::create({backdropItem});
        backdropMenu->setPosition(0, 0);
        addChild(backdropMenu, kZBackdrop);
    }

    panel = gameSupport::pictureSprite("rateItPopup.png");
    if (panel == nullptr) return true;  // logged by the loader; the backdrop still closes nothing
    panel->setPosition(W / 2, H / 2);
    panel->setCascadeOpacityEnabled(true);
    addChild(panel, kZPanel);
    rating = 0;

    const engine::Size size = panel->getContentSize();
    engine::Menu* starMenu = engine::Menu::create();
    starMenu->setPosition(0, 0);
    panel->addChild(starMenu, kZButtons);
    for (int k = 1; k <= 5; ++k) {
        engine::MenuItemSprite* star =
            item(kStarOff, kStarOn, [this](engine::Ref* sender) { pushRateStar(sender); });
        if (star == nullptr) continue;
        // k - 3 centres the row: the stars sit at -80, -40, 0, 40 and 80 from the panel's middle.
        // A star that could not be made leaves a gap and a null slot, and the others keep their
        // places.
        star->setPosition(size.width / 2 + kStarSpacing * static_cast<float>(k - 3),
                          size.height / 2 - kStarDrop);
        star->setScale(kStarScale);
        star->setTag(kFirstStarTag - 1 + k);
        starMenu->addChild(star);
        stars[k - 1] = star;
    }

    // Grey until a star is chosen. The item takes taps even so, but `pushRate` ignores them while
    // `rating` is 0.
    rateItem = item("close_button_yesRateGrey.png", "close_button_yesRateGrey.png",
                    [this](engine::Ref* sender) { pushRate(sender); });
    closeItem = item("close_button_noRateNew.png", "close_button_noRateNew.png",
                     [this](engine::Ref* sender) { pushClose(sender); });
    buttonMenu = engine::Menu::create();
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, kZButtons);
    // The buttons hang on the layer, so the panel's scale does not reach them and has to be
    // multiplied in.
    const float scale = kButtonScale * panel->getScale();
    if (closeItem != nullptr) {
        closeItem->setPosition(W / 2 - kButtonApart, H / 2 - kButtonDrop);
        closeItem->setScale(scale);
        buttonMenu->addChild(closeItem);
    }
    if (rateItem != nullptr) {
        rateItem->setPosition(W / 2 + kButtonApart, H / 2 - kButtonDrop);
        rateItem->setScale(scale);
        // The two steps swap width and height, so the button first widens and then grows tall: at
        // a scale of 0.85 it goes to 0.884 by 0.85, then to 0.85 by 0.884.
        rateItem->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulse * scale, scale),
                                     engine::ScaleTo::create(kPulseSeconds, scale, kPulse * scale))));
        buttonMenu->addChild(rateItem);
    }
    // Needed for the fade below: it runs on the menu, and the buttons must follow the menu's
    // opacity.
    buttonMenu->setCascadeOpacityEnabled(true);
    for (engine::Node* node : {static_cast<engine::Node*>(panel), static_cast<engine::Node*>(buttonMenu)}) {
        // Set clear first so that the fade starts from nothing; the panel and the button menu are
        // siblings and each need their own.
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(kFadeInSeconds));
    }
    return true;
}

void ratePopup::pushRateStar(engine::Ref* sender) {
    auto* star = dynamic_cast<engine::MenuItem*>(sender);
    if (star == nullptr || m_closed) return;
    // Tag 33 gives 33 - 30 = 3 stars.
    const int chosen = star->getTag() - (kFirstStarTag - 1);
    if (chosen < 1 || chosen > 5) return;
    // All five are redrawn on each tap, so a lower choice takes stars back: after 5, a tap on the
    // second leaves 1 and 2 lit. Each item gets a sprite of its own.
    for (int k = 1; k <= 5; ++k)
        if (auto* each = dynamic_cast<engine::MenuItemSprite*>(stars[k - 1]))
            each->setNormalImage(gameSupport::pictureSprite(k <= chosen ? kStarOn : kStarOff));
    if (auto* rate = dynamic_cast<engine::MenuItemSprite*>(rateItem)) {
        if (engine::Sprite* live = gameSupport::pictureSprite("close_button_yesRateNew.png")) {
            rate->setNormalImage(live);
            // A second sprite of the same picture, because the tint must not colour the normal
            // one.
            if (engine::Sprite* pressed = gameSupport::pictureSprite("close_button_yesRateNew.png")) {
                pressed->setColor(kPressedTint);
                rate->setSelectedImage(pressed);
            }
        }
    }
    rating = chosen;
}

// The `ghoulTownEnabled` flag is tested first and wins over "QX_Version"; any version other than 1
// or 2 takes the default.
const char* ratePopup::storePackage() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.getBool("ghoulTownEnabled")) return "at.qor.ghoulTownFree";
    switch (store.getInt("QX_Version")) {
        case 2:
            return "at.qor.pimvale2";
        case 1:
            return "at.qorkin.Hopster";
        default:
            return "at.qor.pimvale3Plus";
    }
}

void ratePopup::pushRate(engine::Ref* sender) {
    if (rating == 0 || m_closed) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // Rated once means rated: no won level asks again.
    for (const char* key : kRateKeys) store.setBool(key, true);
    // Saved before the store opens, because the app may then go to the background and be ended
    // there.
    gameSupport::saveNow("ratePopup", "the rating");
    // The review call needs both a high enough iOS version and a device that is not Android; all
    // others are sent to the store page.
    if (ObjCppInterface::getIOSVersion() >= kReviewFromVersion && ObjCppInterface::isAndroid() == 0)
        ObjCppInterface::specialReview();
    else
        ObjCppInterface::openCrossApp(storePackage());
    // Must stay the last call, since the layer may be gone when it returns.
    pushClose(sender);
}

void ratePopup::pushClose(engine::Ref* sender) {
    (void)sender;
    if (m_closed) return;
    m_closed = true;
    // Also sent when stars were chosen but the player then used the close button; without a choice
    // nothing is reported.
    if (rating != 0) ObjCppInterface::sendeFireBaseEvent("new_Rating", "Stars", formatted("%d", rating));
    screenRouting::refreshCoinsBehindRating();
    // Removal may drop the last other reference, so this one keeps the object alive until the
    // method ends.
    const engine::RefPtr<ratePopup> keep(this);
    removeFromParent();
}

void ratePopup::pushEmpty(engine::Ref* sender) { (void)sender; }

bool ratePopup::touchBegan(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
    // True claims the touch for this layer, though the handlers that follow do nothing with it.
    return true;
}

void ratePopup::touchMoved(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
}

void ratePopup::touchEnded(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
}

void ratePopup::touchCancelled(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
}
