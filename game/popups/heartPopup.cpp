/*
 * Shows the state of the player's hearts and sells or grants more of them. init copies the stored
 * values, builds the panel and the offers, and then calculateHearts picks the status to show,
 * catches the refill up and places the offers. While a heart is pending, sekundenTick counts down
 * each second and hands back to calculateHearts at zero. Purchases and the video reward work on
 * the settings store instead of the copies, save it at once and close the popup, which refreshes
 * the hearts below.
 */
#include "popups/heartPopup.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/DateGroup.h"
#include "app/HeartRefill.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "heartPopup";
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;
// The panel is built 35 above the middle and the entry moves it down by 50, so it comes to rest 15
// below the middle.
constexpr float kPanelLift = 35.0f;
constexpr float kEntryMove = 50.0f;
constexpr float kEntrySeconds = 0.3f;
constexpr float kTickSeconds = 1.0f;

constexpr int kZPanel = 10;
constexpr int kZPart = 6;
constexpr int kZStatus = 12;

// The prices also serve as item tags, and buyHeart tells the offers apart by them, so the two must
// stay different.
constexpr int kFivePrice = 24;
constexpr int kUnlimitedPrice = 149;
constexpr int kFiveHearts = 5;
// Used for the badge's text only; changing it does not change how long a purchase lasts.
constexpr int kUnlimitedBadgeHours = 12;
constexpr int kUnavailableOpacity = 50;
// More than a look: in ghoulTown, buyHeart refuses an item whose opacity equals exactly this
// value.
constexpr int kGreyedOpacity = 150;
constexpr int kTimerBackOpacity = 120;

// showStatus recognises the system font by this pointer, so callers have to pass the constant
// itself and not an equal string.
constexpr const char* kSystemFont = "Roboto-Black";
constexpr const char* kTextFont = "baker book.ttf";
constexpr const char* kDigitFont = "Jump_GUI_font.fnt";
constexpr float kInfinitySize = 21.0f;
constexpr float kBadgeSize = 14.5f;
constexpr float kCountdownSize = 20.0f;
constexpr float kInfinityScale = 0.95f;
constexpr float kCountdownScale = 0.75f;
constexpr float kPriceScale = 0.95f;

// Places from the middle of the panel.
constexpr engine::Vec2 kStatusAt{40.0f, 60.0f};
constexpr engine::Vec2 kUnlimitedStatusAt{21.0f, 60.0f};
constexpr engine::Vec2 kBadgeAt{37.0f, 13.5f};

/// Where the offers stand: normal, or crowded when five more hearts would overflow.
struct OfferLayout {
    engine::Vec2 unlimitedPicture, fivePicture, buyUnlimited, buyFive, video;
};
constexpr OfferLayout kNormalLayout{{-40, -32}, {-40, -73}, {60, -38}, {60, -80}, {175, -20}};
// The x values of 999999 carry the five-heart picture and button far off the screen, one to each
// side, while the other offers move into the freed space.
constexpr OfferLayout kCrowdedLayout{{-70, -47}, {-999999, -88}, {30, -52}, {999999, -94}, {155, -20}};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Accepts a null node, so parts whose picture is missing need no check at the call.
void place(engine::Node* node, const engine::Vec2& middle, const engine::Vec2& offset) {
    if (node != nullptr) node->setPosition(middle.x + offset.x, middle.y + offset.y);
}

// The middle in the panel's own coordinates, as its children need it. The panel must not be null.
engine::Vec2 middleOf(const engine::Node* panel) {
    const engine::Size size = panel->getContentSize();
    return {size.width / 2, size.height / 2};
}

/// A picture on the panel at `offset` from its middle; null when it is missing.
engine::Sprite* addPart(engine::Node* panel, const char* picture, const engine::Vec2& offset) {
    engine::Sprite* sprite = gameSupport::pictureSprite(picture);
    if (sprite == nullptr) return nullptr;
    place(sprite, middleOf(panel), offset);
    panel->addChild(sprite, kZPart);
    return sprite;
}

/// "%02d:%02d" of the minutes within the hour and the seconds.
std::string countdown(int seconds) { return formatted("%02d:%02d", (seconds / 60) % 60, seconds % 60); }

}  // namespace

heartPopup* heartPopup::newgameHeartPopup() { return engine::createAutoreleased<heartPopup>(); }

// Resets the pointers only; init loads the numbers and the unlimited flag from the store right
// afterwards.
void heartPopup::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    notificationItem = videoItem = buyUnlimitedItem = buyFiveItem = nullptr;
    unlimitedPicture = fivePicture = nullptr;
    statusLabel = nullptr;
}

// The order matters: the stored values are read first because the build steps choose pictures and
// opacities from them, the panel comes before the offers that are added to it, and calculateHearts
// comes last because it places those offers.
bool heartPopup::init() {
    if (!initFrame({.openFlag = "heartPopup"})) return false;
    setzeAllesAufNULL();
    const engine::SettingsStore& store = settings();
    gems = store.getInt("tempGems");
    level = store.getInt("1tempLevel");
    count = store.getInt("iHerzLifes");
    maximum = store.getInt("availableHearts");
    unlimited = store.getBool("UnlimitedHearts");
    buildPanel();
    buildOffers();
    calculateHearts();
    // Decided from the count after the refill caught up: hearts that came back full hide it.
    gameSupport::setVisible(
        videoItem, count != maximum && !store.getBool("IAPBuyed") && ObjCppInterface::rewardVideoReady());
    // The panel cascades its opacity, so fading it in from 0 brings its parts along.
    popupPicture->setOpacity(0);
    popupPicture->runAction(engine::Spawn::create(engine::MoveBy::create(kEntrySeconds, {0, -kEntryMove}),
                                                  engine::FadeIn::create(kEntrySeconds)));
    goLive(this);
    return true;
}

void heartPopup::buildPanel() {
    // A missing panel picture leaves an empty stand-in: the hearts still refill and the popup closes.
    engine::Sprite* panel = gameSupport::fileOrBlank("PopUpMapBig.png");
    // Without this the parts would stand at full opacity while the panel fades in.
    panel->setCascadeOpacityEnabled(true);
    panel->setPosition(visibleWidth * 0.5f, visibleHeight * 0.5f + kPanelLift);
    addChild(panel, kZPanel);
    popupPicture = panel;
    const engine::Vec2 mid = middleOf(panel);

    addPart(panel, "heartHeadline.png", {-2, ghoulTown ? 122.0f : 120.0f});
    addBackdrop(panel, -1, mid, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopup(sender); });
    if (engine::MenuItem* close = addCloseItem(
            panel, kZPart, {mid.x + 136, mid.y + 121},
            [this](engine::Ref* sender) { pushClosePopup(sender); }, "ButtonXMap.png", false))
        close->runAction(gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    addPart(panel, ghoulTown && count == 0 ? "heart_preview_Sad.png" : "heart_preview.png", {-91, 34});
    addPart(panel, "timeToNext.png", {40, 85});
    gameSupport::setOpacity(addPart(panel, "heartTimeBack.png", {40, 60}), kTimerBackOpacity);
    addPart(panel, "Notification.png", {40, 30});

    notificationItem = gameSupport::imageItem(
        settings().getBool("NotificationEnabled") ? "ButtonEnabled.png" : "ButtonDisabled.png",
        [this](engine::Ref* sender) { pushNotificaton(sender); });
    if (notificationItem != nullptr) {
        place(notificationItem, mid, {37, 2});
        engine::Menu* menu = engine::Menu::create({notificationItem});
        menu->setPosition(0, 0);
        panel->addChild(menu, kZPart);
    }
}

void heartPopup::buildOffers() {
    engine::Node* panel = popupPicture;
    // The empty offset is provisional; placeOffers gives both pictures their places at the end of
    // calculateHearts.
    unlimitedPicture = addPart(panel, "heart_preview_Unlimited.png", {});
    fivePicture = addPart(panel, "heart_preview_Five.png", {});

    // Builds a buy button for either offer. Both share one handler, and the tag set here is how
    // buyHeart learns which was pressed.
    auto buyItem = [this](int price) -> engine::MenuItem* {
        engine::MenuItem* item = gameSupport::imageItem("buyBoostButtonGem.png",
                                                        [this](engine::Ref* sender) { buyHeart(sender); });
        if (item == nullptr) return nullptr;
        item->setTag(price);
        item->runAction(gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
        auto* label = engine::Label::createWithBMFont(kDigitFont, formatted("%d", price));
        if (label != nullptr) {
            const engine::Size size = item->getContentSize();
            // The price stands 12.5 left of the button's middle, or 6 left in ghoulTown (-12.5 +
            // 6.5).
            label->setPosition(size.width / 2 - 12.5f + (ghoulTown ? 6.5f : 0.0f), size.height / 2 + 1.5f);
            label->setScale(kPriceScale);
            item->addChild(label, 0);
        }
        return item;
    };
    buyUnlimitedItem = buyItem(kUnlimitedPrice);
    buyFiveItem = buyItem(kFivePrice);
    // Only buttons that could be built go into the menu, so a missing picture never puts a null
    // into it.
    std::vector<engine::MenuItem*> buys;
    for (engine::MenuItem* item : {buyUnlimitedItem, buyFiveItem})
        if (item != nullptr) buys.push_back(item);
    engine::Menu* buyMenu = engine::Menu::createWithArray(buys);
    buyMenu->setPosition(0, 0);
    panel->addChild(buyMenu, kZPart);

    videoItem =
        gameSupport::imageItem("videoButton.png", [this](engine::Ref* sender) { watchVideo(sender); });
    if (videoItem != nullptr) {
        videoItem->runAction(gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
        engine::Menu* menu = engine::Menu::create({videoItem});
        menu->setPosition(0, 0);
        panel->addChild(menu, kZPart);
    }
    if (unlimited) {
        gameSupport::setOpacity(buyUnlimitedItem, kUnavailableOpacity);
        gameSupport::setOpacity(buyFiveItem, kUnavailableOpacity);
    }
}

// Creates the status label and leaves it in statusLabel, which is null when creation fails;
// calculateHearts checks for that before using it. The size is ignored by nothing here: both kinds
// of font take it, and the scale is applied on top.
void heartPopup::showStatus(const std::string& text, float size, const char* font, float scale) {
    statusLabel = font == kSystemFont ? engine::Label::createWithSystemFont(text, font, size)
                                      : engine::Label::createWithTTF(text, font, size);
    if (statusLabel == nullptr) return;
    statusLabel->setScale(scale);
    place(statusLabel, middleOf(popupPicture), kStatusAt);
    popupPicture->addChild(statusLabel, kZStatus);
}

// Registered under a fixed key, which calculateHearts uses to stop it.
void heartPopup::startTick() {
    schedule([this](float dt) { sekundenTick(dt); }, "sekundenTick", kTickSeconds);
}

// Picks one of three states: an infinity sign, a countdown, or "-" for full hearts. It may run
// repeatedly, as the tick calls it again, so it first removes what the previous run left.
void heartPopup::calculateHearts() {
    if (popupPicture == nullptr) return;
    if (statusLabel != nullptr) {
        gameSupport::removeNode(statusLabel);
        unschedule("sekundenTick");
    }
    const bool ghoulTownMode = ghoulTown;
    // Outside ghoulTown, levels up to 4 show infinity and level 5 is the first with a count. This
    // branch skips the refill, so count stays as init read it.
    if ((level <= 4 && !ghoulTownMode) || unlimited) {
        showStatus("∞", kInfinitySize, kSystemFont, kInfinityScale);
        if (unlimited) {
            place(statusLabel, middleOf(popupPicture), kUnlimitedStatusAt);
            if (statusLabel != nullptr) {
                if (auto* badge = engine::Label::createWithTTF(formatted("%dh", kUnlimitedBadgeHours),
                                                               kTextFont, kBadgeSize)) {
                    badge->setPosition(kBadgeAt);
                    statusLabel->addChild(badge, kZStatus);
                }
            }
            startTick();
        } else if (statusLabel != nullptr) {
            statusLabel->runAction(gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
        }
    } else if (count < maximum) {
        // The stored count and the reference date move together, so the hub never loses a heart
        // the popup saw come back.
        const HeartRefill::State state = HeartRefill::catchUp(settings(), engine::currentTime());
        count = state.hearts;
        maximum = state.maximum;
        // Compared again because the catch-up may just have filled the hearts, in which case no
        // countdown is started.
        if (count < maximum) {
            remaining = state.remaining;
            // Hours are dropped from the text: 3725 seconds are 62 minutes and 5 seconds and show
            // as "02:05".
            showStatus(countdown(remaining), kCountdownSize, kTextFont, kCountdownScale);
            startTick();
        } else {
            showStatus("-", kCountdownSize, kTextFont, 1.0f);
        }
    } else {
        // Lowers a surplus for this popup only, so 7 hearts of 5 count as 5 here while the stored
        // number is left alone.
        count = maximum;
        showStatus("-", kCountdownSize, kTextFont, 1.0f);
    }
    // Replaces the fainter opacity that buildOffers gave the button, so this has to run after it.
    if (unlimited && ghoulTownMode) gameSupport::setOpacity(buyUnlimitedItem, kGreyedOpacity);
    placeOffers();
}

// Decides whether five more hearts still fit and places the offers accordingly; null parts are
// skipped by place.
void heartPopup::placeOffers() {
    const OfferLayout* layout = &kNormalLayout;
    // With a maximum of 5, a count of 0 still fits since 0 > 0 is false, while a count of 1 would
    // end at 6 and does not.
    if (count > maximum - kFiveHearts) {
        // ghoulTown keeps the normal layout and greys the button; the other look moves the offer
        // off the screen.
        if (ghoulTown)
            gameSupport::setOpacity(buyFiveItem, kGreyedOpacity);
        else
            layout = &kCrowdedLayout;
    }
    const engine::Vec2 mid = middleOf(popupPicture);
    place(unlimitedPicture, mid, layout->unlimitedPicture);
    place(fivePicture, mid, layout->fivePicture);
    place(buyUnlimitedItem, mid, layout->buyUnlimited);
    place(buyFiveItem, mid, layout->buyFive);
    place(videoItem, mid, layout->video);
}

// Counts calls and not elapsed time, so the shown seconds can drift; the catch-up in
// calculateHearts sets them right from the clock.
void heartPopup::sekundenTick(float dt) {
    (void)dt;
    // With unlimited hearts there is nothing to count down, so the status is just rebuilt.
    if (unlimited) {
        calculateHearts();
        return;
    }
    remaining -= 1;
    if (statusLabel != nullptr) statusLabel->setString(countdown(remaining));
    if (remaining > 0) return;
    // The clock decides what came back: a hub that counted the same heart first has moved the
    // date on already, and the catch-up then credits nothing.
    calculateHearts();
}

// Checks everything first and only then takes the gems, so each early return leaves the stored
// balance and hearts untouched.
void heartPopup::buyHeart(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    // Refuses while the close button is missing or disabled and once closing has begun, so a
    // further tap during closing buys nothing.
    if (item == nullptr || unlimited || closeItem == nullptr || !closeItem->isEnabled() || isClosing())
        return;
    engine::SettingsStore& store = settings();
    // Read afresh, since the balance may have changed after the popup opened.
    gems = store.getInt("tempGems");
    if (ghoulTown && item->getOpacity() == kGreyedOpacity) {
        gameSupport::playEffect("heroEnableDisable");
        return;
    }
    const int price = item->getTag();
    if (price != kFivePrice && price != kUnlimitedPrice) {
        engine::logWarn(kTag, "no heart offer costs %d gems", price);
        return;
    }
    // A balance equal to the price is enough: 24 gems buy the five hearts and leave 0.
    if (gems < price) {
        popupRouting::openGemShopBelow();
        if (ghoulTown) gameSupport::playEffect("heroEnableDisable");
        return;
    }
    gems -= price;
    store.setInt("tempGems", gems);
    const char* offer = nullptr;
    if (price == kFivePrice) {
        // Starts from the stored hearts, not from count, which may have been lowered to the
        // maximum for display.
        store.setInt("iHerzLifes", credit::added(store.getInt("iHerzLifes"), kFiveHearts));
        offer = "Herz Five";
    } else {
        // Unlimited also fills the hearts to the maximum, and the date written below records when
        // it began.
        store.setInt("iHerzLifes", store.getInt("availableHearts"));
        store.setBool("UnlimitedHearts", true);
        DateGroup::write(store, "infinityDate", DateGroup::now());
        offer = "Herz Unlimited";
    }
    // The gems and the hearts reach the file together, before anything else can happen.
    gameSupport::saveNow(kTag, "the hearts bought");
    if (store.getBool("FireBaseTestUser"))
        ObjCppInterface::sendeFireBaseEvent("kFIREventSpendVirtualCurrency", "XGems", offer);
    pushClosePopup(this);
    if (ghoulTown) gameSupport::playEffect("hearts");
}

void heartPopup::watchVideo(engine::Ref* sender) {
    (void)sender;
    if (isClosing()) return;
    ObjCppInterface::openRewardVideo();
}

// Works only for the live popup that is not yet closing. The stored hearts are read again because
// they may have changed while the video ran.
void heartPopup::getReward() {
    if (!engine::Director::getInstance().hasView() || sharedInstance() != this || isClosing()) return;
    engine::SettingsStore& store = settings();
    const int hearts = store.getInt("iHerzLifes");
    // Full hearts gain nothing, yet the video still counts as used and the popup closes.
    if (hearts < store.getInt("availableHearts")) store.setInt("iHerzLifes", hearts + 1);
    store.setBool("heartVideoAvailable", false);
    gameSupport::saveNow(kTag, "the video's heart");
    pushClosePopup(this);
}

// Flips the stored value and saves it before the picture follows, so the button shows what was
// stored. Permission is asked for only when switching on.
void heartPopup::pushNotificaton(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    engine::SettingsStore& store = settings();
    const bool enabled = !store.getBool("NotificationEnabled");
    store.setBool("NotificationEnabled", enabled);
    gameSupport::saveNow(kTag, "the notification switch");
    gameSupport::setItemPicture(notificationItem, enabled ? "ButtonEnabled.png" : "ButtonDisabled.png");
    if (enabled) ObjCppInterface::askForPermission();
}

void heartPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    // The hearts below are refreshed through the closing step, so purchases and rewards must be in
    // the store before this is called.
    closeFrame({.sound = buttonSound(), .refreshBelow = popupRouting::refreshHeartsBelow});
}
