/*
 * Builds a popup that offers three subscription plans, keeps one of them chosen and sends that
 * plan's product code to the store. The plan table drives both the building and the recolouring,
 * so its row order ties together the plan numbers, the items and the price labels. After a
 * purchase request the popup waits, and the store's answers reach it through stopPayment,
 * showError and withoutError, which pass them on to the wait object. Closing locks the items
 * first, then refreshes the screens below through the callbacks given to the frame.
 */
#include "popups/subscriptionPopup.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <string>

#include "app/GameServiceConfig.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "subscriptionPopup";

constexpr float kWideScale = 0.9f;
// Multiplied onto the first factor at the end of init, so a wide screen ends at 0.9 * 1.105 =
// 0.9945, just under full size.
constexpr float kWideScaleAgain = 1.105f;
constexpr float kWideOffset = 12.5f;
constexpr float kEntryMove = 50.0f;
constexpr float kEntrySeconds = 0.3f;
constexpr float kOutsideLevelDrop = 15.0f;
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 180;
constexpr float kOwnPictureScale = 1.05f;
constexpr int kZPicture = 10;
constexpr int kZItems = 96;
constexpr int kZWaiting = 100;
constexpr int kZLabel = 12;
constexpr int kZShadow = 11;
constexpr const char* kPriceFont = "Roboto-Black";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGold{216, 199, 17};
constexpr engine::Color3B kShadow{10, 10, 10};

/// The plans in item order: weekly, monthly, yearly.
struct PlanRow {
    std::string_view code;
    const char* priceKey;
    const char* pictureOn;
    const char* pictureOff;
    float x;  ///< from the middle of the picture
};
// Row i is plan i + 1, and the row order is not the screen order: by x, monthly (-25) stands left,
// weekly (75) in the middle and yearly (175) right. Reordering rows also means changing the Plan
// values, kSelect and the label slots.
constexpr PlanRow kPlans[] = {
    {"50", "InApp_50_Price", "sub_weekly_button_on.png", "sub_weekly_button_off.png", 75.0f},
    {"51", "InApp_51_Price", "sub_monthly_button_on.png", "sub_monthly_button_off.png", -25.0f},
    {"52", "InApp_52_Price", "sub_yearly_button_on.png", "sub_yearly_button_off.png", 175.0f},
};
constexpr float kPlanLift = 23.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Which plan an index of the plan table is.
int planOf(std::size_t index) { return static_cast<int>(index) + 1; }

}  // namespace

// Whatever is neither monthly nor weekly gets the yearly code, an unknown number included.
std::string_view subscriptionPopup::productCode(int plan) {
    if (plan == kMonthly) return kPlans[1].code;
    if (plan == kWeekly) return kPlans[0].code;
    return kPlans[2].code;
}

subscriptionPopup* subscriptionPopup::newSubscriptionPopup() {
    return engine::createAutoreleased<subscriptionPopup>();
}

// Only forgets the pointers and resets the wait object; it removes no node. init calls it before
// anything is built, so an item whose picture is missing stays null.
void subscriptionPopup::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    startItem = nullptr;
    privacyItem = nullptr;
    termsItem = nullptr;
    planItems = {};
    priceLabels = {};
    storeWait = {};
}

// The order matters: the frame must exist before anything is added, the items must be built before
// storeWait takes their pointers, and goLive comes last, so the live popup is a complete one.
bool subscriptionPopup::init() {
    if (!initFrame({.openFlag = "subscriptionPopup", .editionTwoIsThree = false})) return false;
    setzeAllesAufNULL();
    // The height test keeps a zero height out of the division; exactly 2:1 already counts as wide.
    wide = visibleHeight > 0 && visibleWidth / visibleHeight >= 2.0f;
    if (wide) setScale(kWideScale);
    wideOffset = wide ? kWideOffset : 0.0f;
    chosenPlan = kWeekly;

    const engine::SettingsStore& store = settings();
    const float drop = store.getBool("inGame") ? 0.0f : kOutsideLevelDrop;
    engine::Sprite* picture = gameSupport::pictureSprite("sub_membership_popup.png");
    const engine::Size size = picture != nullptr ? picture->getContentSize() : engine::Size{};
    const engine::Vec2 half = halfOf(size);
    if (picture != nullptr) {
        picture->setCascadeOpacityEnabled(true);
        // Starts 50 above its place, and the MoveBy below takes those 50 back. On a wide screen
        // 320 high, outside a level, it starts at 160 - 15 + 50 + 12.5 = 207.5 and ends at 157.5.
        picture->setPosition(visibleWidth / 2, visibleHeight / 2 - drop + kEntryMove + wideOffset);
        addChild(picture, kZPicture);
        popupPicture = picture;
    }
    // Over a shop the shop's own darkening is enough.
    const bool overShop = store.getBool("charPopup") || store.getBool("CoinPopup");
    // Over a shop the backdrop is still built, only with opacity 0, so its tap handler is there in
    // both cases.
    addBackdrop(this, -1, {100 + half.x, half.y}, kBackdropScale, overShop ? 0 : kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    if (picture != nullptr && !overShop) picture->setScale(kOwnPictureScale);
    buildActionItems(half);
    buildPlans(half);
    storeWait.build(this, kZWaiting, 2 * visibleWidth, 2 * visibleHeight);
    // The pointers are read at this moment, so both build methods have to run first. Entries are
    // null where an item could not be made.
    storeWait.lockedItems = {backdropItem, closeItem,    startItem,   privacyItem,
                             planItems[0], planItems[1], planItems[2]};
    if (wide) setScale(getScale() * kWideScaleAgain);
    if (picture != nullptr) {
        // Has to be 0 before the fade starts. With cascading opacity switched on above, the items
        // on the picture fade in together with it.
        picture->setOpacity(0);
        picture->runAction(engine::Spawn::create(engine::MoveBy::create(kEntrySeconds, {0.0f, -kEntryMove}),
                                                 engine::FadeIn::create(kEntrySeconds)));
    }
    goLive(this);
    return true;
}

void subscriptionPopup::buildActionItems(const engine::Vec2& half) {
    // Without the picture there is nothing to hang the items on; they stay null and the popup has
    // only its backdrop.
    if (popupPicture == nullptr) return;
    addCloseItem(
        popupPicture, kZItems, {half.x + 17.0f, half.y - 51.0f},
        [this](engine::Ref* sender) { pushClosePopup(sender); }, "sub_cancel_button.png", false);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    popupPicture->addChild(menu, kZItems);
    const auto add = [menu](const char* picture, const engine::Vec2& at, engine::MenuItem::Handler handler) {
        engine::MenuItemSprite* item = gameSupport::imageItem(picture, std::move(handler));
        // Both returns are cast to the same pointer type because the lambda's return type is
        // deduced and must agree.
        if (item == nullptr) return static_cast<engine::MenuItem*>(nullptr);
        item->setPosition(at);
        menu->addChild(item);
        return static_cast<engine::MenuItem*>(item);
    };
    startItem = add("sub_start_button.png", {half.x + 132.0f, half.y - 50.0f},
                    [this](engine::Ref* sender) { pushBuySubscription(sender); });
    privacyItem = add("sub_privacy_policy_button.png", {half.x + 194.0f, half.y - 123.0f},
                      [this](engine::Ref* sender) { pushPrivacy(sender); });
    termsItem = add("sub_terms_of_use_button.png", {half.x + 134.0f, half.y - 123.0f},
                    [this](engine::Ref* sender) { pushTerms(sender); });
    // The action is created inside the loop, so each item runs one of its own.
    for (engine::MenuItem* item : {closeItem, startItem, privacyItem, termsItem})
        gameSupport::runOn(item, gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
}

// Draws the text twice, a dark copy one unit right and down under the coloured one. Only the front
// label is returned, so choose() recolours that one and the shadow stays dark. With an item of 100
// by 60 and from = (33, -14), the label sits at (83, 16) and its shadow at (84, 15). The item must
// not be null.
engine::Label* subscriptionPopup::addPrice(engine::Node* item, const std::string& text, float size,
                                           const engine::Vec2& from, bool gold) {
    const engine::Vec2 mid = halfOf(item->getContentSize());
    engine::Label* shadow = engine::Label::createWithSystemFont(text, kPriceFont, size);
    shadow->setColor(kShadow);
    shadow->setPosition(mid.x + from.x + 1.0f, mid.y + from.y - 1.0f);
    item->addChild(shadow, kZShadow);
    engine::Label* label = engine::Label::createWithSystemFont(text, kPriceFont, size);
    label->setColor(gold ? kGold : kWhite);
    label->setPosition(mid.x + from.x, mid.y + from.y);
    item->addChild(label, kZLabel);
    return label;
}

void subscriptionPopup::buildPlans(const engine::Vec2& half) {
    if (popupPicture == nullptr) return;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    popupPicture->addChild(menu, kZItems);
    using Select = void (subscriptionPopup::*)(engine::Ref*);
    // Read with the same index as kPlans, so both must keep the same order.
    constexpr Select kSelect[] = {&subscriptionPopup::pushSelectSubWeekly,
                                  &subscriptionPopup::pushSelectSubMonthly,
                                  &subscriptionPopup::pushSelectSubYearly};
    for (std::size_t i = 0; i < std::size(kPlans); ++i) {
        const PlanRow& row = kPlans[i];
        // A copy for the handler to capture by value, since the tap comes long after the loop has
        // ended.
        const Select select = kSelect[i];
        engine::MenuItemSprite* item =
            gameSupport::imageItem(planOf(i) == chosenPlan ? row.pictureOn : row.pictureOff,
                                   [this, select](engine::Ref* sender) { (this->*select)(sender); });
        // A plan without a picture is left out: its item and its price labels stay null, which
        // choose() has to allow for with the labels.
        if (item == nullptr) continue;
        item->setPosition(half.x + row.x, half.y + kPlanLift);
        item->runAction(gameSupport::breathe(1.03f, 0.98f, 0.98f, 1.03f));
        menu->addChild(item);
        planItems[i] = item;
        // The price is asked for once, while building; the labels keep this text as long as the
        // popup is open.
        const std::string price = ObjCppInterface::getProductPrice(settings().getString(row.priceKey));
        if (planOf(i) == kWeekly) {
            // White marks the chosen plan and gold the others. The weekly plan is the chosen one
            // at this point, so these colours match what choose() would set.
            priceLabels[0] = addPrice(item, price, 8.0f, {33.0f, -14.0f}, false);
            priceLabels[1] = addPrice(item, price, 18.0f, {1.0f, 10.0f}, false);
        } else {
            // Weekly takes two label slots, so the later plans shift by one: monthly (i = 1) goes
            // to slot 2 and yearly (i = 2) to slot 3.
            priceLabels[i + 1] = addPrice(item, price, 12.0f, {1.0f, 9.0f}, true);
        }
    }
}

// Only remembers the plan and repaints; nothing is stored or bought before the start item is
// tapped. It repaints all three rows instead of tracking the old choice, so choosing the same plan
// again changes nothing on screen.
void subscriptionPopup::choose(int plan) {
    chosenPlan = plan;
    gameSupport::playEffect(buttonSound());
    for (std::size_t i = 0; i < std::size(kPlans); ++i) {
        const bool chosen = planOf(i) == plan;
        gameSupport::setItemPicture(planItems[i], chosen ? kPlans[i].pictureOn : kPlans[i].pictureOff);
        const engine::Color3B colour = chosen ? kWhite : kGold;
        if (planOf(i) == kWeekly) {
            for (engine::Label* label : {priceLabels[0], priceLabels[1]})
                if (label != nullptr) label->setColor(colour);
        } else if (priceLabels[i + 1] != nullptr) {
            priceLabels[i + 1]->setColor(colour);
        }
    }
}

void subscriptionPopup::pushSelectSubWeekly(engine::Ref* sender) {
    (void)sender;
    choose(kWeekly);
}

void subscriptionPopup::pushSelectSubMonthly(engine::Ref* sender) {
    (void)sender;
    choose(kMonthly);
}

void subscriptionPopup::pushSelectSubYearly(engine::Ref* sender) {
    (void)sender;
    choose(kYearly);
}

void subscriptionPopup::pushBuySubscription(engine::Ref* sender) {
    (void)sender;
    // While a request is running or the popup is closing a tap is dropped, so a quick second tap
    // sends no second purchase.
    if (storeWait.waiting() || isClosing()) return;
    gameSupport::playEffect(buttonSound());
    ObjCppInterface::buyShopIAP(std::string(productCode(chosenPlan)));
    // The player sees that the store has the request, as in the other shops.
    storeWait.start();
}

void subscriptionPopup::pushPrivacy(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect(buttonSound());
    ObjCppInterface::openUrlLink(std::string(GameServiceConfig::privacyPolicyLink()));
}

void subscriptionPopup::pushTerms(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect(buttonSound());
    ObjCppInterface::openUrlLink(std::string(GameServiceConfig::termsOfUseLink()));
}

// Ends the wait through stop(), while withoutError() ends it through finish(); neither of them
// closes the popup.
void subscriptionPopup::stopPayment() {
    StoreWait::trace(kTag, "stopPayment");
    storeWait.stop();
}

void subscriptionPopup::showError() {
    if (sharedInstance() == nullptr) return;
    StoreWait::trace(kTag, "showError");
    // The last argument is a test rather than a fixed answer: it turns false as soon as closing
    // has begun, even if that happens after this call.
    storeWait.showError(this, {visibleWidth / 2, visibleHeight / 2}, {}, [this] { return !isClosing(); });
}

void subscriptionPopup::withoutError() {
    StoreWait::trace(kTag, "withoutError");
    storeWait.finish();
}

void subscriptionPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    // Lets closing start only once, however often the item is tapped.
    if (isClosing()) return;
    // Locked before the frame starts to close, so the items listed in storeWait are locked for the
    // whole closing.
    storeWait.lockItems(true);
    // The callbacks capture nothing of the popup, so they do not depend on it still existing. The
    // settings are read when the callback runs, not at the tap. The ads call is made only in a
    // level with neither shop open.
    closeFrame({.sound = buttonSound(),
                .refreshBelow =
                    [] {
                        popupRouting::refreshCharacterShop();
                        popupRouting::refreshGemsBelow();
                        const engine::SettingsStore& store = settings();
                        if (store.getBool("inGame") && !store.getBool("CoinPopup") &&
                            !store.getBool("charPopup"))
                            ObjCppInterface::disableAds();
                    },
                .atRemoval = [] { ObjCppInterface::stoppeSpinner(); }});
}
