/*
 * Sells one special offer and counts down the seconds to local midnight. init places the picture
 * by screen shape and device kind, then hangs the offer, the struck-out old price and the
 * countdown on it. buyGold sends the purchase to the host's store and starts storeWait; one of
 * stopPayment, showError and withoutError then takes the answer. While storeWait is waiting, a
 * further purchase is refused.
 */
#include "popups/eventPopup.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <cmath>
#include <string>

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"
#include "popups/shopClock.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "eventPopup";

constexpr float kWideOffset = 5.5f;
constexpr float kWideScale = 0.88f;
constexpr float kPhoneShift = 35.0f;
constexpr int kPhone = 1;
constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;
constexpr int kOfferTag = 6;
constexpr const char* kOfferCode = "32";
constexpr const char* kPriceFont = "Roboto-Black";
constexpr const char* kCountdownFont = "baker book.ttf";
constexpr float kPriceSize = 18.0f;
constexpr float kCountdownSize = 12.5f;
constexpr engine::Color3B kShadow{10, 10, 10};
constexpr engine::Color3B kOldPriceColour{250, 250, 250};
constexpr int kZPicture = 10;
constexpr int kZMenu = 6;
constexpr int kZLabel = 12;
constexpr int kZShadow = 11;
constexpr int kZWaiting = 100;
constexpr const char* kDealPictures[] = {"SpecialDeal_AGem.png", "SpecialDeal_BGem.png",
                                         "SpecialDeal_CGem.png"};
/// The error panel shows for the fade-in and 3.5 s more, with no sound.
constexpr StoreWait::ErrorTiming kErrorTiming{.fadeIn = 0.25f, .removal = 3.75f, .failSound = false};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

engine::Label* addLabel(engine::Node* parent, const std::string& text, const char* font, bool systemFont,
                        float size, const engine::Vec2& at, const engine::Color3B& colour, int z) {
    engine::Label* label = systemFont ? engine::Label::createWithSystemFont(text, font, size)
                                      : engine::Label::createWithTTF(text, font, size);
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

}  // namespace

// Twice the plain price with two decimals and no currency sign: 4.99 gives "9.98". Zero, a
// negative number, infinity and NaN give an empty text, which buildOldPrice takes as a reason to
// show nothing.
std::string eventPopup::oldPriceText(double plainPrice) {
    if (!std::isfinite(plainPrice) || plainPrice <= 0.0) return {};
    return formatted("%.2f", static_cast<double>(static_cast<float>(plainPrice) * 2.0f));
}

eventPopup* eventPopup::newgameEventPopup() { return engine::createAutoreleased<eventPopup>(); }

void eventPopup::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    countdownLabel = nullptr;
    countdownShadow = nullptr;
    oldPrice = nullptr;
    // Resets the wait along with the nodes, so this must run before storeWait.build in init; later
    // it would drop what build had set up.
    storeWait = {};
}

bool eventPopup::init() {
    if (!initFrame({.openFlag = "eventPopup"})) return false;
    setzeAllesAufNULL();
    // The height is tested first to avoid dividing by zero. 1200 by 600 is exactly 2 and counts as
    // wide; 1136 by 640 is about 1.78 and does not.
    wide = visibleHeight > 0 && visibleWidth / visibleHeight >= 2.0f;
    wideOffset = wide ? kWideOffset : 0.0f;
    if (wide) setScale(kWideScale);
    if (engine::Sprite* picture = gameSupport::pictureSprite("eventPopup.png")) {
        picture->setCascadeOpacityEnabled(true);
        // A phone gets the picture 35 to the right and, when wide, 5.5 higher; other devices get
        // it in the middle.
        if (ObjCppInterface::infoTabletOrPhone() == kPhone)
            picture->setPosition(visibleWidth / 2 + kPhoneShift, visibleHeight / 2 + wideOffset);
        else
            picture->setPosition(visibleWidth / 2, visibleHeight / 2);
        addChild(picture, kZPicture);
        popupPicture = picture;
        const engine::Vec2 half = halfOf(picture->getContentSize());
        addBackdrop(picture, -1, half, kBackdropScale, kBackdropOpacity,
                    [this](engine::Ref* sender) { pushClosePopupBig(sender); });
        // The offset raised the picture on a wide phone and is taken off again here, so the close
        // item keeps its height on the screen.
        addCloseItem(picture, kZMenu, {116 + half.x, 112 + half.y - wideOffset},
                     [this](engine::Ref* sender) { pushClosePopup(sender); });
        buildOffer(half);
        buildOldPrice(half);
        buildCountdown(half);
    }
    storeWait.build(this, kZWaiting, visibleWidth, visibleHeight);
    // Must follow the calls that create the two items, since it copies their pointers. The buy
    // item is not in the list; buyGold refuses a second press itself.
    storeWait.lockedItems = {backdropItem, closeItem};
    schedule([this](float) { OneSecTimer(); }, "OneSecTimer", 1.0f);
    goLive(this);
    return true;
}

void eventPopup::buildOffer(const engine::Vec2& half) {
    for (int n = 1; n <= 2; ++n) {
        engine::Sprite* glow =
            addPicture(popupPicture, formatted("preview_effect%d.png", n).c_str(), half, 1);
        if (glow == nullptr) continue;
        glow->setOpacity(70);
        glow->setScale(2.3f);
        glow->runAction(engine::RepeatForever::create(n == 1 ? engine::RotateBy::create(4.0f, -360.0f)
                                                             : engine::RotateBy::create(3.0f, 360.0f)));
    }
    // Used unchecked as an index into kDealPictures, so it has to stay from 0 to 2; a further
    // picture needs both places changed.
    offerWeek = shopClock::offerWeek(engine::localTime(engine::currentTime()));
    addPicture(popupPicture, kDealPictures[offerWeek], {half.x, half.y + (ghoulTown ? 4.0f : -1.0f)}, 2);
    engine::MenuItemSprite* item =
        gameSupport::imageItem("buyGoldButtonSpecial.png", [this](engine::Ref* sender) { buyGold(sender); });
    if (item == nullptr) return;
    item->setTag(kOfferTag);
    item->setPosition(half.x + 45.0f, half.y - 89.0f);
    item->runAction(gameSupport::breathe(1.08f, 1.04f, 1.04f, 1.08f));
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    popupPicture->addChild(menu, kZMenu);
    const engine::Vec2 mid = halfOf(item->getContentSize());
    // The stored text goes through the host before it is shown, unlike the old price, which is
    // worked out here from a number.
    const std::string price = ObjCppInterface::getProductPrice(settings().getString("InApp_32_Price"));
    addLabel(item, price, kPriceFont, true, kPriceSize, {mid.x + 1.0f, mid.y - 1.0f}, {255, 255, 255},
             kZLabel);
    // The same text again in near black, 0.95 to the right and below, one z lower than the white
    // one. Both hang on the item and breathe with it.
    addLabel(item, price, kPriceFont, true, kPriceSize, {mid.x + 1.95f, mid.y - 1.95f}, kShadow, kZShadow);
}

void eventPopup::buildOldPrice(const engine::Vec2& half) {
    // With no plain price known there is nothing true to strike out.
    const std::string text = oldPriceText(settings().getDouble("IAP6PriceDouble"));
    if (text.empty()) return;
    // One node holds the text, its shadow and the strike, so oldPrice can stand for the three
    // together.
    engine::Node* group = engine::Node::create();
    group->setCascadeOpacityEnabled(true);
    popupPicture->addChild(group, kZLabel);
    addLabel(group, text, kPriceFont, true, kPriceSize, {half.x - 45.0f, half.y - 89.0f}, kOldPriceColour,
             kZLabel);
    addLabel(group, text, kPriceFont, true, kPriceSize, {half.x - 45.95f, half.y - 89.95f}, kShadow,
             kZShadow);
    // Shares its z with the price text and is added after it, so the line is drawn across the
    // digits.
    if (engine::Sprite* strike =
            addPicture(group, "SpecialDealShadow.png", {half.x - 45.0f, half.y - 89.0f}, kZLabel))
        strike->setScale(0.64f, 0.79f);
    oldPrice = group;
}

void eventPopup::buildCountdown(const engine::Vec2& half) {
    secondsLeft = shopClock::secondsToMidnight(engine::localTime(engine::currentTime()));
    const std::string left = shopClock::countdownText(secondsLeft);
    // The shadow is added first because both labels have the same z; the other way round it would
    // cover the white text.
    countdownShadow = addLabel(popupPicture, left, kCountdownFont, false, kCountdownSize,
                               {half.x + 56.75f, half.y - 66.75f}, kShadow, kZMenu);
    countdownLabel = addLabel(popupPicture, left, kCountdownFont, false, kCountdownSize,
                              {half.x + 56.0f, half.y - 66.0f}, {255, 255, 255}, kZMenu);
    countdownLabel->setVisible(true);
}

// Lowers the count by one per tick. At 1 it becomes 0 and both labels are hidden; later ticks
// reach -1 for a moment and are set back to 0 before the text is made, so countdownText gets no
// negative number from here.
void eventPopup::OneSecTimer() {
    const int before = secondsLeft;
    --secondsLeft;
    if (before <= 1) {
        secondsLeft = 0;
        gameSupport::setVisible(countdownLabel, false);
        gameSupport::setVisible(countdownShadow, false);
    }
    const std::string left = shopClock::countdownText(secondsLeft);
    for (engine::Label* label : {countdownLabel, countdownShadow})
        if (label != nullptr) label->setString(left);
}

void eventPopup::buyGold(engine::Ref* sender) {
    (void)sender;
    // Refuses a second press while a purchase waits, and a press during the closing.
    if (storeWait.waiting() || isClosing()) return;
    // The code is fixed because this popup has a single package; the sender's tag is not read.
    ObjCppInterface::buyShopIAP(kOfferCode);
    storeWait.start();
}

void eventPopup::stopPayment() {
    StoreWait::trace(kTag, "stopPayment");
    // With no backdrop the popup's picture was not built, and the answer is dropped after the
    // trace.
    if (backdropItem == nullptr) return;
    storeWait.stop();
}

void eventPopup::showError() {
    if (sharedInstance() == nullptr) return;
    StoreWait::trace(kTag, "showError");
    // On the picture's middle, wherever the device kind put it.
    const engine::Vec2 at = popupPicture != nullptr ? popupPicture->getPosition()
                                                    : engine::Vec2{visibleWidth / 2, visibleHeight / 2};
    // The error panel is added to the popup itself, so it needs the picture's position in the
    // popup and not a point inside the picture. The lambda asks isClosing() when it is called,
    // which can be later than now.
    storeWait.showError(this, at, kErrorTiming, [this] { return !isClosing(); });
}

// Ends the wait without a message and leaves the popup open.
void eventPopup::withoutError() {
    StoreWait::trace(kTag, "withoutError");
    storeWait.finish();
}

void eventPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    // The look is read again: the sound follows the switch as it stands now.
    ghoulTown = settings().getBool("ghoulTownEnabled");
    // The hand-back is given as a step for the removal, not called here, so it belongs to the end
    // of the closing.
    closeFrame({.sound = buttonSound(), .atRemoval = popupRouting::handBackFromEventPopup});
}
