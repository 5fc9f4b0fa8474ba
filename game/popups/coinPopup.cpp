/*
 * Runs the in-app purchase shop: a strip of packages the player drags sideways, an offer that
 * counts down to midnight, and an optional reward video button. The panel is built first, because
 * the other parts are placed from its size or hung on it, and the popup goes live near the end of
 * init, just before the video button is tried. A tapped price leads to buyGold, which turns the
 * button's tag into a store code, passes it to the platform bridge and starts storeWait;
 * stopPayment, showError and withoutError then act on that wait. A one-second timer drives the
 * offer, and closing fades the pictures and refreshes the popups below.
 */
#include "popups/coinPopup.h"

#include <engine/Actions.h>
#include <engine/ClippingRectangleNode.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Touch.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"
#include "popups/shopClock.h"
#include "popups/subscriptionPopup.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "coinPopup";

// Layout, in design units on the 480 x 320 grid the pictures are made for.
constexpr float kWideOffset = 13.0f;
constexpr float kPanelDrop = 15.0f;  ///< the panel sits this far below the middle
constexpr float kEntryMove = 50.0f;  ///< the pictures come down this far as they fade in
// Also the length of the fade-out in pushClosePopup.
constexpr float kEntrySeconds = 0.3f;
constexpr float kStripLift = 72.0f;
constexpr float kStripRight = 8.0f;
// Together with the maximum this gives 49 units of travel: on a 480 wide screen the strip's centre
// stays between 199 and 248.
constexpr float kStripMinFromMiddle = -41.0f;  ///< the strip's x range around W/2
constexpr float kStripMaxFromMiddle = 8.0f;
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;
constexpr float kPackageScale = 0.88f;
constexpr float kTouchAreaLift = 60.0f;
constexpr float kGlowLift = 78.0f;
constexpr float kOtherWidthScale = 1.05f;
constexpr float kNarrowRatio = 1.3f;
constexpr float kNarrowWaitingScale = 1.2f;
constexpr const char* kPriceFont = "Roboto-Black";
constexpr float kPackagePriceSize = 17.5f;
constexpr float kOfferPriceSize = 18.0f;
constexpr float kCountdownSize = 11.5f;
constexpr engine::Color3B kShadow{10, 10, 10};

constexpr int kZClip = 100;
// Panel, strip and frame are siblings inside clipNode, so these three values put the strip over
// the panel and the frame over the strip's edges.
constexpr int kZPanel = 10;
constexpr int kZStrip = 22;
constexpr int kZFrame = 23;
constexpr int kZButtons = 96;
constexpr int kZStripMenu = 6;
constexpr int kZLabel = 12;
constexpr int kZShadow = 11;
constexpr int kZWaiting = 100;
constexpr int kZSubscription = 100;

/// The packages: the item's tag, its picture, the store code, the price key and the place on the
/// card strip (from the middle of the panel's size).
struct PackageRow {
    // Buttons carry this tag and buyGold looks the code up by it, so tags must be unique and must
    // not use kOfferTag.
    int tag;
    const char* picture;
    std::string_view code;
    const char* priceKey;
    // The offset is added to half the panel's size, not the strip's. With a panel 400 wide, tag 1
    // sits at x = 200 - 136.5 = 63.5 on the strip.
    engine::Vec2 place;
};
// Tag 6 is left out because it belongs to the offer, which is built apart from the strip.
// buildPackages adds the cards in this order.
constexpr PackageRow kPackages[] = {
    {1, "buyGoldButton.png", "34a", "InApp_34a_Price", {-136.5f, -92.0f}},
    {2, "buyGoldButton.png", "34b", "InApp_34b_Price", {-51.5f, -92.0f}},
    {3, "buyGoldButton.png", "34c", "InApp_34c_Price", {33.0f, -92.0f}},
    {4, "buyGoldButtonSpecial.png", "34d", "InApp_34d_Price", {117.0f, -92.0f}},
    {5, "buyGoldButton.png", "34e", "InApp_34e_Price", {201.0f, -92.0f}},
    {7, "buyGoldButton.png", "34f", "InApp_34f_Price", {285.5f, -92.0f}},
};
constexpr int kOfferTag = 6;
constexpr std::string_view kOfferCode = "32";
constexpr const char* kOfferPriceKey = "InApp_32_Price";
constexpr int kSpecialTag = 4;
constexpr int kTopTag = 7;

// offerWeek is the index into this array, so it has to stay within 0 to 2.
constexpr const char* kOfferBottoms[] = {"eventBottomAGem.png", "eventBottomBGem.png", "eventBottomCGem.png"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// A white price and its dark shadow on `parent`.
void addPriceLabels(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                    const engine::Vec2& shadowAt, engine::Size box = {}) {
    // Callers may pass a button whose picture failed to load.
    if (parent == nullptr) return;
    // A box with a width centres the text inside it; the default empty box leaves the text at left
    // and top, and the label is then placed by its position alone.
    const engine::TextHAlignment align =
        box.width > 0 ? engine::TextHAlignment::Center : engine::TextHAlignment::Left;
    const engine::TextVAlignment vAlign =
        box.width > 0 ? engine::TextVAlignment::Center : engine::TextVAlignment::Top;
    engine::Label* label = engine::Label::createWithSystemFont(text, kPriceFont, size, box, align, vAlign);
    label->setPosition(at);
    parent->addChild(label, kZLabel);
    engine::Label* shadow = engine::Label::createWithSystemFont(text, kPriceFont, size, box, align, vAlign);
    shadow->setColor(kShadow);
    shadow->setPosition(shadowAt);
    parent->addChild(shadow, kZShadow);
}

// RotateBy is relative, so each repeat goes on from the angle the last one reached and the turning
// shows no jump. Negative degrees turn the other way.
void spin(engine::Node* glow, float seconds, float degrees) {
    if (glow != nullptr)
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, degrees)));
}

}  // namespace

// Gives the store code for a button's tag: 1 to 5 and 7 come from the table, 6 is the offer. For
// other tags the result is empty, which buyGold takes as nothing to buy. The view points at
// constant text, so it stays valid after the popup is gone.
std::string_view coinPopup::productCode(int tag) {
    if (tag == kOfferTag) return kOfferCode;
    for (const PackageRow& row : kPackages)
        if (row.tag == tag) return row.code;
    return {};
}

coinPopup* coinPopup::newCoinPopup() { return engine::createAutoreleased<coinPopup>(); }

// The listener's callbacks hold a plain pointer to this popup, so its reference is given up here.
coinPopup::~coinPopup() { touchListener.reset(); }

// Forgets the pointers without removing any node; the nodes belong to their parents. It also
// replaces storeWait with an empty one, so it has to run before init builds the waiting layer.
void coinPopup::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    clipNode = nullptr;
    largeFrame = nullptr;
    cardStrip = nullptr;
    noEventBottom = nullptr;
    offerBottom = nullptr;
    countdownLabel = nullptr;
    countdownShadow = nullptr;
    videoMenu = nullptr;
    videoButton = nullptr;
    storeWait = {};
}

// Half of this size is the origin for most positions in the shop. It is zero until buildPanels has
// set popupPicture, and stays zero if the panel's picture is missing.
engine::Size coinPopup::panelSize() const {
    return popupPicture != nullptr ? popupPicture->getContentSize() : engine::Size{};
}

bool coinPopup::init() {
    if (!initFrame({.openFlag = "CoinPopup", .hidesBanner = true})) return false;
    setzeAllesAufNULL();
    using Touches = std::vector<engine::Touch*>;
    touchListener.reset(makeTouchListener(
        [this](const Touches& touches, engine::Event* event) { onTouchesBegan(touches, event); },
        [this](const Touches& touches, engine::Event* event) { onTouchesMoved(touches, event); }));
    // Kept so that pushClosePopup can tell whether the balance changed while the shop was open.
    gemsWhenOpened = settings().getInt("tempGems");
    // The height check avoids a division by zero. A 640 x 320 screen gives exactly 2 and counts as
    // wide.
    wide = visibleHeight > 0 && visibleWidth / visibleHeight >= 2.0f;
    // Added to the panel, the clip area, the strip and the frame alike, so they keep their places
    // relative to each other.
    wideOffset = wide ? kWideOffset : 0.0f;

    buildPanels();
    buildPackages();
    buildBadges();
    // Has to come before buildOffer, which reads offerWeek and offerSecondsLeft; showOfferState
    // follows once both bottom pictures have been made.
    startOffer();
    buildOffer();
    showOfferState();
    schedule([this](float) { OneSecTimer(); }, "OneSecTimer", 1.0f);

    // Twice the visible size leaves the layer covering the screen even when the popup is scaled.
    storeWait.build(this, kZWaiting, 2 * visibleWidth, 2 * visibleHeight);
    // Narrow screens show the shop smaller; the layer still has to cover them.
    const GameApplication* app = GameApplication::sharedInstance();
    if (app != nullptr && app->aspectRatio < kNarrowRatio) storeWait.layer->setScale(kNarrowWaitingScale);
    // closeItem is made in buildPanels, so the list can't be filled any earlier.
    storeWait.lockedItems = {closeItem};
    // Any width other than the design width enlarges the whole popup, with everything built so far
    // and added later.
    if (visibleWidth != designSize::kDesignWidth) setScale(kOtherWidthScale);
    buildAdsBubble();
    touchListener->setEnabled(true);
    popupRouting::shareMenuTouches();
    comeIn(popupPicture);
    goLive(this);
    // Comes after goLive because createVideoButton returns at once while there is no live popup.
    if (mayShowVideoButton()) createVideoButton();
    return true;
}

void coinPopup::buildPanels() {
    const float midX = visibleWidth / 2;
    // The panel starts kEntryMove above its resting height. On a 320 high screen that is 160 - 15
    // + 50 = 195, against 145 at rest.
    const float panelY = visibleHeight / 2 - kPanelDrop + kEntryMove + wideOffset;
    engine::Sprite* panel = gameSupport::pictureSprite("popupCoinsA.png");
    const engine::Size ps = panel != nullptr ? panel->getContentSize() : engine::Size{};
    // The clip area is centred on the resting place and reaches kEntryMove above and below the
    // panel, so the raised starting position fits inside. Its width is the panel's less half a
    // unit, which cuts off the strip where it runs past the sides.
    clipNode = engine::ClippingRectangleNode::create(
        {{midX - ps.width / 2, visibleHeight / 2 - kPanelDrop + wideOffset - ps.height / 2 - kEntryMove},
         {ps.width - 0.5f, ps.height + 2 * kEntryMove}});
    addChild(clipNode, kZClip);
    if (panel != nullptr) {
        panel->setPosition(midX, panelY);
        // Lets the children of the panel, such as the offer's pictures, fade together with it.
        panel->setCascadeOpacityEnabled(true);
        clipNode->addChild(panel, kZPanel);
        // From here on panelSize returns a real size, which the later builders depend on.
        popupPicture = panel;
    }
    largeFrame = addPicture(clipNode, "large_popup.png", {midX, panelY}, kZFrame);
    if (largeFrame != nullptr) {
        const engine::Size fs = largeFrame->getContentSize();
        addPicture(largeFrame, "shop_txt.png", {fs.width / 2, 112 + fs.height / 2}, kZFrame);
    }
    // Starts at the right end of its range, as kStripRight equals kStripMaxFromMiddle, so the
    // first drag can only move it left.
    cardStrip =
        addPicture(clipNode, "popupCoinsInfosCards.png",
                   {kStripRight + midX, visibleHeight / 2 - kPanelDrop + kStripLift + wideOffset}, kZStrip);
    if (cardStrip != nullptr)
        addPicture(cardStrip, "popupGemsInfosSix.png", halfOf(cardStrip->getContentSize()), kZStrip);
    comeIn(cardStrip);
    comeIn(largeFrame);

    const engine::Vec2 half = halfOf(ps);
    // Added to the popup itself and not to clipNode, so the clip area doesn't cut it. The scale
    // stretches it far past the screen's edges.
    addBackdrop(this, -1, {100 + half.x, half.y}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    addCloseItem(largeFrame, kZButtons, {217 + half.x, 118 + half.y},
                 [this](engine::Ref* sender) { pushClosePopup(sender); });
}

// Puts two touch targets on the strip for each package: the price button and a larger picture
// above it, both with the package's tag and both leading to buyGold. As children of the strip they
// move along when it is dragged.
void coinPopup::buildPackages() {
    if (cardStrip == nullptr) return;
    const engine::Vec2 half = halfOf(panelSize());
    engine::Menu* buyMenu = engine::Menu::create();
    engine::Menu* touchMenu = engine::Menu::create();
    buyMenu->setPosition(0.0f, 0.0f);
    touchMenu->setPosition(0.0f, 0.0f);
    cardStrip->addChild(buyMenu, kZStripMenu);
    cardStrip->addChild(touchMenu, kZStripMenu);
    const auto buy = [this](engine::Ref* sender) { buyGold(sender); };
    for (const PackageRow& row : kPackages) {
        const engine::Vec2 at{half.x + row.place.x, half.y + row.place.y};
        engine::MenuItemSprite* item = gameSupport::imageItem(row.picture, buy);
        // Without its button picture a package is skipped whole, with its touch area and glow.
        if (item == nullptr) continue;
        item->setTag(row.tag);
        item->setPosition(at);
        item->setScale(kPackageScale);
        item->runAction(gameSupport::breathe(1.0f, 0.97f, 0.97f, 1.0f));
        buyMenu->addChild(item);
        // The price text is read from the settings store under the row's key and passed through
        // the bridge before it is shown.
        const std::string price = ObjCppInterface::getProductPrice(settings().getString(row.priceKey));
        const engine::Vec2 mid = halfOf(item->getContentSize());
        // The first package centres its price in a fixed 80 x 30 box; the others use a label
        // without a box.
        const engine::Size box = row.tag == 1 ? engine::Size{80.0f, 30.0f} : engine::Size{};
        addPriceLabels(item, price, kPackagePriceSize, mid, {mid.x + 0.95f, mid.y - 0.95f}, box);
        if (engine::MenuItemSprite* area = gameSupport::imageItem("characterBackTouch.png", buy)) {
            area->setTag(row.tag);
            // With 1 out of 255 the picture can't be seen, yet it still serves as a button over
            // the card.
            area->setOpacity(1);
            area->setPosition(at.x, at.y + kTouchAreaLift);
            touchMenu->addChild(area);
        }
        const engine::Vec2 glowAt{at.x, at.y + kGlowLift};
        if (row.tag == kSpecialTag) {
            engine::Sprite* glow = addPicture(cardStrip, "preview_effect1.png", glowAt, 2);
            gameSupport::setOpacity(glow, 180);
            spin(glow, 4.0f, 360.0f);
        } else if (row.tag == kTopTag) {
            for (int n = 1; n <= 2; ++n) {
                engine::Sprite* glow =
                    addPicture(cardStrip, formatted("preview_effect%d.png", n).c_str(), glowAt, 2);
                gameSupport::setOpacity(glow, 220);
                if (glow != nullptr) glow->setScale(1.1f);
                // The two glows turn against each other at different speeds: 360 degrees in 4
                // seconds is 90 a second, and in 3 seconds 120 a second the other way.
                spin(glow, n == 1 ? 4.0f : 3.0f, n == 1 ? 360.0f : -360.0f);
            }
        }
    }
}

// Hangs the badges on the strip so that they travel with their packages: the best offer badge lies
// 26 units left of tag 7's centre, the popular one 25 left of tag 4's.
void coinPopup::buildBadges() {
    if (cardStrip == nullptr) return;
    const engine::Vec2 half = halfOf(panelSize());
    if (engine::Sprite* best =
            addPicture(cardStrip, "bestOffer.png", {half.x + 259.5f, half.y + 31.0f}, ghoulTown ? 111 : 11)) {
        best->setScale(0.6f);
        best->runAction(gameSupport::pulse(0.6f, 0.65f));
    }
    // The popular badge belongs to edition 1; the best offer badge above is shown in every
    // edition.
    if (edition != 1) return;
    if (engine::Sprite* popular =
            addPicture(cardStrip, "mostPopular.png", {half.x + 92.0f, half.y + 29.5f}, 111)) {
        popular->setScale(0.7f);
        popular->runAction(gameSupport::pulse(0.7f, 0.75f));
    }
}

// Takes the week and the seconds left from one reading of the clock, so the two can't fall on
// different sides of midnight. The clock isn't read again: from here OneSecTimer counts down.
void coinPopup::startOffer() {
    const std::tm now = engine::localTime(engine::currentTime());
    offerWeek = shopClock::offerWeek(now);
    offerSecondsLeft = shopClock::secondsToMidnight(now);
    offerActive = offerSecondsLeft > 0;
}

// Builds both bottoms of the panel, with and without an offer, whatever the present state;
// showOfferState picks the visible one, so the timer can swap them without building anything.
void coinPopup::buildOffer() {
    if (popupPicture == nullptr) return;
    const engine::Vec2 half = halfOf(panelSize());
    noEventBottom = addPicture(popupPicture, "noEventBottom.png", {half.x, 31.5f}, 1);
    if (engine::Sprite* effect = addPicture(noEventBottom, "WheelEffekt.png", {24000.5f, 34.25f}, 0))
        effect->runAction(gameSupport::pulse(1.1f, 1.0f));
    offerBottom = addPicture(popupPicture, kOfferBottoms[offerWeek], {half.x, 35.0f}, 1);
    // The countdown labels stay null on this path and the next early return, which is why
    // showCountdown checks them.
    if (offerBottom == nullptr) return;
    if (engine::Sprite* effect = addPicture(offerBottom, "newIAPEffect.png", {22.5f, 28.25f}, 0))
        effect->runAction(gameSupport::pulse(1.1f, 1.0f));
    if (engine::Sprite* effect = addPicture(offerBottom, "eventEffekt.png", {32.0f, 235.5f}, 0)) {
        effect->runAction(gameSupport::pulse(1.1f, 1.0f));
        effect->setVisible(false);
    }
    engine::MenuItemSprite* item =
        gameSupport::imageItem("button_blue_small.png", [this](engine::Ref* sender) { buyGold(sender); });
    if (item == nullptr) return;
    // This tag makes buyGold ask for the offer's code and not for a package's.
    item->setTag(kOfferTag);
    item->setPosition(403.0f, 27.0f);
    item->runAction(gameSupport::breathe(1.0f, 0.96f, 0.96f, 1.0f));
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    offerBottom->addChild(menu, kZStripMenu);
    const engine::Vec2 mid = halfOf(item->getContentSize());
    addPriceLabels(item, ObjCppInterface::getProductPrice(settings().getString(kOfferPriceKey)),
                   kOfferPriceSize, {mid.x - 1.0f, mid.y - 5.0f}, {mid.x - 0.05f, mid.y - 5.95f});
    const std::string left = shopClock::countdownText(offerSecondsLeft);
    countdownLabel = engine::Label::createWithSystemFont(left, kPriceFont, kCountdownSize);
    countdownLabel->setPosition(mid.x - 1.0f, mid.y + 11.0f);
    item->addChild(countdownLabel, kZShadow);
    countdownShadow = engine::Label::createWithSystemFont(left, kPriceFont, kCountdownSize);
    countdownShadow->setColor(kShadow);
    countdownShadow->setPosition(mid.x - 0.05f, mid.y + 10.05f);
    item->addChild(countdownShadow, kZShadow);
}

// Shows the bubble when the setting is 1, outside the ghoulTown look and on screens that are not
// wide.
void coinPopup::buildAdsBubble() {
    if (settings().getInt("IAPoptimizedAds") != 1 || ghoulTown || wide) return;
    const engine::Vec2 half = halfOf(panelSize());
    engine::Sprite* bubble = addPicture(largeFrame, "bubbleSpechAdsGem.png", {half.x - 103.0f, 323.5f}, 99);
    if (bubble == nullptr) return;
    bubble->setScale(0.6f);
    // Gives 0.25 seconds plus up to 0.495: a remainder of 50 makes 0.5 seconds. It is called while
    // the sequence is being built, so the random lengths are drawn once and each repeat uses the
    // same ones.
    const auto step = [] { return 0.25f + static_cast<float>(engine::random() % 100) / 200.0f; };
    bubble->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.5f), engine::ScaleTo::create(step(), 0.62f),
                                 engine::DelayTime::create(0.5f), engine::ScaleTo::create(step(), 0.58f))));
}

// The two bottoms share one place on the panel, so exactly one of them may be visible.
void coinPopup::showOfferState() {
    gameSupport::setVisible(noEventBottom, !offerActive);
    gameSupport::setVisible(offerBottom, offerActive);
}

void coinPopup::showCountdown() {
    const std::string left = shopClock::countdownText(offerSecondsLeft);
    if (countdownLabel != nullptr) countdownLabel->setString(left);
    if (countdownShadow != nullptr) countdownShadow->setString(left);
}

// Counts the offer down and ends it. From 2 the count goes to 1 and the offer stays; from 1 it
// goes to 0, the labels are hidden and the bottoms swap. The timer keeps running after that, and
// each tick sets the count back to 0, so it never stays negative.
void coinPopup::OneSecTimer() {
    const int before = offerSecondsLeft;
    --offerSecondsLeft;
    if (before <= 1) {
        offerActive = false;
        offerSecondsLeft = 0;
        gameSupport::setVisible(countdownLabel, false);
        gameSupport::setVisible(countdownShadow, false);
    }
    showCountdown();
    showOfferState();
}

// Notes where the drag starts; without this the first move would be measured from the previous
// drag's end and the strip would jump.
void coinPopup::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    for (const engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        lastTouchX = at.x;
        lastTouchY = at.y;
    }
}

void coinPopup::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    for (const engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        if (cardStrip != nullptr) {
            const float middle = visibleWidth / 2;
            // Adds the finger's movement since the last event. With the strip at 248, moving from
            // 300 to 280 gives 228.
            const float x = cardStrip->getPositionX() - (lastTouchX - at.x);
            // On a 480 wide screen the result is held between 199 and 248, so 188 becomes 199.
            cardStrip->setPositionX(
                std::clamp(x, middle + kStripMinFromMiddle, middle + kStripMaxFromMiddle));
        }
        // Updated even when the strip is held at an end, so it follows at once when the finger
        // turns back.
        lastTouchX = at.x;
        lastTouchY = at.y;
    }
}

// Starts one purchase at a time: taps are ignored while the store is awaited, while the close
// button is missing or disabled, and during closing. A null sender or one that is no node gives an
// empty code and ends here too.
void coinPopup::buyGold(engine::Ref* sender) {
    if (storeWait.waiting() || closeItem == nullptr || !closeItem->isEnabled() || isClosing()) return;
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    const std::string_view code = item != nullptr ? productCode(item->getTag()) : std::string_view{};
    if (code.empty()) return;
    ObjCppInterface::buyShopIAP(std::string(code));
    storeWait.start();
}

void coinPopup::pushReward(engine::Ref* sender) {
    (void)sender;
    ObjCppInterface::openRewardVideo();
}

// The bridge is asked last, so the video's readiness isn't queried unless the tutorial is
// finished, the setting is 1 and the level is at least 3.
bool coinPopup::mayShowVideoButton() const {
    const engine::SettingsStore& store = settings();
    return store.getBool("tutorialFinish") && store.getInt("IAPoptimizedAds") == 1 &&
           store.getInt("1tempLevel") > 2 && ObjCppInterface::rewardVideoReady();
}

// Can be called repeatedly: an existing button is kept, and the conditions are checked again each
// time, since a video may become ready or run out while the shop is open.
void coinPopup::createVideoButton() {
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    if (videoButton != nullptr || largeFrame == nullptr || !mayShowVideoButton()) return;
    const engine::Vec2 half = halfOf(panelSize());
    engine::MenuItemSprite* item = gameSupport::imageItem(
        "dailyGiftButtonFree.png", [this](engine::Ref* sender) { pushReward(sender); });
    if (item == nullptr) return;
    item->setPosition(122 + half.x, 126 + half.y);
    item->runAction(gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    videoMenu = engine::Menu::create({item});
    videoMenu->setPosition(0.0f, 0.0f);
    largeFrame->addChild(videoMenu, kZStripMenu);
    videoButton = item;
}

void coinPopup::removeVideoButton() {
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    gameSupport::removeNode(videoMenu);
    // Clearing this lets createVideoButton make a new button later.
    videoButton = nullptr;
}

// Lays the subscription offer over the shop as its child, so it goes when the shop goes. Nothing
// is added if the offer can't be made.
void coinPopup::pushVIP(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect(buttonSound());
    if (subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup()) addChild(offer, kZSubscription);
}

void coinPopup::stopPayment() {
    StoreWait::trace(kTag, "stopPayment");
    // lockedItems holds just the close button, so the backdrop has to be enabled here.
    if (backdropItem != nullptr) backdropItem->setEnabled(true);
    storeWait.stop();
}

void coinPopup::showError() {
    if (sharedInstance() == nullptr) return;
    StoreWait::trace(kTag, "showError");
    // The condition is passed as a function, so closing is judged when storeWait calls it and not
    // now.
    storeWait.showError(this, {visibleWidth / 2, visibleHeight / 2}, {}, [this] { return !isClosing(); });
}

// Ends the wait through finish, where stopPayment uses stop.
void coinPopup::withoutError() {
    StoreWait::trace(kTag, "withoutError");
    if (backdropItem != nullptr) backdropItem->setEnabled(true);
    storeWait.finish();
}

// Closes the shop once; further taps are turned away by isClosing. The strip, the frame and the
// backdrop are not children of the panel, so its opacity doesn't reach them and they get their own
// fade.
void coinPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr || isClosing()) return;
    // Any difference counts, whichever way the balance moved.
    if (settings().getInt("tempGems") != gemsWhenOpened) gameSupport::playEffect("purchase_successful");
    for (engine::Node* node : {static_cast<engine::Node*>(cardStrip), static_cast<engine::Node*>(largeFrame),
                               static_cast<engine::Node*>(backdropItem)})
        gameSupport::runOn(node, engine::FadeOut::create(kEntrySeconds));
    // Keeps the strip from being dragged while it fades.
    if (touchListener) touchListener->setEnabled(false);
    // Neither callback captures the popup, so they don't depend on it still existing when they
    // run. The refresh lets a character shop or another gem display below take up the new balance.
    closeFrame({.sound = buttonSound(),
                .refreshBelow =
                    [] {
                        popupRouting::refreshCharacterShop();
                        popupRouting::refreshGemsBelow();
                    },
                .atRemoval = [] { ObjCppInterface::stoppeSpinner(); }});
}
