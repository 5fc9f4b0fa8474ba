#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"
#include "popups/dailyRewardedGift.h"
#include "popups/eventPopup.h"
#include "popups/subscriptionPopup.h"

// The map's gem counter and shops, the boosts bought into the level popup, the sale offer, the
// sibling products' pages, the premium offer and the popup that announces the tournament.

namespace {

using Live = LivePointer<MapScene>;

constexpr const char* kTag = "MapScene";

constexpr float kGemRiseDelay = 0.95f;
constexpr int kOfferZ = 99;
constexpr int kOfferGhoulTownZ = 100;
constexpr const char* kEventPopupWaitKey = "eventPopupWhenReady";
constexpr float kEventPopupWaitSeconds = 0.1f;

// The new-mode popup: its buttons below the picture's centre, the backdrop that swallows taps.
constexpr int kNewModeZ = 100;
constexpr float kNewModeButtonScale = 0.85f;
constexpr engine::Vec2 kShowButtonOffset{62.0f, -70.0f};
constexpr engine::Vec2 kLaterButtonOffset{-62.0f, -70.0f};
constexpr float kShowPulse = 1.05f;
constexpr float kShowPulseSeconds = 1.0f;
constexpr int kBackdropZ = -10;
constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 140;
constexpr int kNewModeButtonsZ = 100;
constexpr float kNewModeShowDelay = 0.2f;
constexpr float kNewModeFade = 0.5f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// An item of `picture` for both states, with no press feel of its own.
engine::MenuItemSprite* darkItem(const char* picture, std::function<void(engine::Ref*)> handler) {
    engine::MenuItemSprite* item = gameSupport::imageItem(picture, std::move(handler));
    if (item != nullptr) item->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    return item;
}

}  // namespace

hubScreens::GemCounterView MapScene::gemView() {
    hubScreens::GemCounterView view;
    view.hub = this;
    view.ready = &ready;
    view.busy = &busy;
    view.gemValue = &gemTarget;
    view.gemMenu = gemMenu;
    view.gemIcon = gemIcon;
    view.gemLabel = gemCountLabel;
    view.eventMarker = eventMarker;
    view.screen = engine::Size{screenWidth, screenHeight};
    view.riseDelay = kGemRiseDelay;
    return view;
}

// --- the gem counter ---------------------------------------------------------------------------

void MapScene::updateCoinEvent() {
    if (Live::is(this)) hubScreens::updateEventMarker(eventMarker, highestLevel);
}

void MapScene::updateCoins() {
    engine::log(engine::LogLevel::Debug, kTag, "updateCoins");
    // A popup that closed while the map was not ready still hands the map back once it is.
    if (hubScreens::deferUntilReady(gemView(), [this] { updateCoins(); })) return;
    const int old = gemTarget;
    gemTarget = settings().getInt("tempGems");
    if (newCharPopup == nullptr) {
        busy = false;
        if (touchListener) touchListener->setEnabled(true);
        updateFromWheel();
    }
    unlimitedHearts = settings().getBool("UnlimitedHearts");
    hubScreens::showGemChange(gemView(), old);
    const bool offerOpen = subscriptionPopup::sharedInstance() != nullptr;
    if (newCharPopup == nullptr && !offerOpen) {
        fingerCount = 0;
        inertia = false;
    }
    if (offerOpen) busy = true;
    gameSupport::setVisible(heartMenu, true);
    gameSupport::setVisible(heartsRow, true);
}

void MapScene::pushCoin(engine::Ref* sender) {
    (void)sender;
    // In the ghoulTown look the comic's own taps must not reach the shop.
    if (!hubScreens::openGemShop(gemView(), ghoulTown && storyPop != nullptr, true)) return;
    if (touchListener) touchListener->setEnabled(false);
    fingerCount = 0;
    inertia = false;
}

void MapScene::buyBoostA(int n) { hubScreens::buyBoost(this, 1, n, boosterSlots[0]); }

void MapScene::buyBoostB(int n) { hubScreens::buyBoost(this, 2, n, boosterSlots[1]); }

void MapScene::buyBoostC(int n) { hubScreens::buyBoost(this, 3, n, boosterSlots[2]); }

// --- the sale offer ----------------------------------------------------------------------------

int MapScene::showEventPopup() {
    if (!engine::Director::getInstance().hasView() || leaving) return 1;
    // The build asks before the map is live and takes taps: the offer is tried once it does.
    if (!Live::is(this) || !ready) {
        if (!Live::is(this)) waitToShowEventPopup();
        return 1;
    }
    if (levelPopup != nullptr || busy || eventMenu != nullptr ||
        dailyRewardedGift::sharedInstance() != nullptr)
        return 1;
    eventPopup* offer = hubScreens::openEventPopup(gemView(), highestLevel);
    if (offer == nullptr) return 1;
    eventMenu = offer;
    return 0;
}

void MapScene::waitToShowEventPopup() {
    schedule(
        [this](float) {
            if (!Live::is(this) || !ready) return;
            unschedule(kEventPopupWaitKey);
            (void)showEventPopup();
        },
        kEventPopupWaitKey, kEventPopupWaitSeconds);
}

void MapScene::updateFromEventPopup() {
    engine::log(engine::LogLevel::Debug, kTag, "updateFromEventPopup");
    eventMenu = nullptr;
    fingerCount = 0;
    inertia = false;
    // A level opened on this visit: its popup, which the offer held up.
    if (highestLevel != lastAnimatedLevel) pushPlaySofort(this);
}

// --- the sibling products ------------------------------------------------------------------------

void MapScene::pushPromoB(engine::Ref* sender) { openSiblingPage(sender, hubScreens::SiblingPage::B); }

void MapScene::pushPromoC(engine::Ref* sender) { openSiblingPage(sender, hubScreens::SiblingPage::C); }

void MapScene::pushPromoD(engine::Ref* sender) { openSiblingPage(sender, hubScreens::SiblingPage::D); }

void MapScene::pushPromoE(engine::Ref* sender) { openSiblingPage(sender, hubScreens::SiblingPage::E); }

void MapScene::openSiblingPage(engine::Ref* sender, hubScreens::SiblingPage page) {
    (void)sender;
    // The finger that pressed a sign must not also open the level node it lifts over.
    dragged = true;
    hubScreens::openSiblingPage(page);
}

// --- the premium offer -------------------------------------------------------------------------

void MapScene::pushVIP(engine::Ref* sender) {
    (void)sender;
    if (!ready || levelPopup != nullptr || busy) return;
    openPremiumOffer();
}

void MapScene::pushVIPAlertView(engine::Ref* sender) {
    (void)sender;
    // Whatever owns the map (a comic, the tutorial, a shop, the celebration) keeps it.
    if (busy) {
        engine::log(engine::LogLevel::Info, kTag, "the premium offer is not shown: the map is busy");
        return;
    }
    fingerCount = 0;
    inertia = false;
    if (!ready || levelPopup != nullptr) return;
    openPremiumOffer();
}

void MapScene::openPremiumOffer() {
    if (subscriptionPopup::sharedInstance() != nullptr) return;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup();
    if (offer == nullptr) {
        engine::logError(kTag, "the premium offer could not be made");
        return;
    }
    addChild(offer, ghoulTown ? kOfferGhoulTownZ : kOfferZ);
    busy = true;
}

// --- the tournament unlocked -------------------------------------------------------------------

void MapScene::createNewModePopup() {
    newModeUnlocked = false;
    if (edition != 1 || foldedEdition) return;
    objcppwrapper::ObjCppInterface::resetTournamentVars();
    engine::Sprite* picture = gameSupport::pictureSprite("tournamentUnlockedPopup.png");
    if (picture == nullptr) return;
    busy = true;
    const float w = screenWidth;
    const float h = screenHeight;
    picture->setPosition(w / 2.0f, h / 2.0f);
    picture->setCascadeOpacityEnabled(true);
    addChild(picture, kNewModeZ);
    newModePopup = picture;

    if (engine::MenuItemSprite* backdrop =
            darkItem("BlackButton.png", [this](engine::Ref* s) { pushEmpty(s); })) {
        backdrop->setPosition(w / 2.0f, h / 2.0f);
        backdrop->setScale(kBackdropScale);
        backdrop->setOpacity(kBackdropOpacity);
        (void)hubScreens::menuOf(picture, backdrop, kBackdropZ);
    }

    const engine::Size size = picture->getContentSize();
    const engine::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    engine::Menu* buttons = engine::Menu::create();
    buttons->setPosition(0.0f, 0.0f);
    picture->addChild(buttons, kNewModeButtonsZ);
    if (engine::MenuItemSprite* show = darkItem("buttonShow.png", [this](engine::Ref* s) { pushShow(s); })) {
        show->setDarkened(true);
        show->setPosition(centre.x + kShowButtonOffset.x, centre.y + kShowButtonOffset.y);
        show->setScale(kNewModeButtonScale);
        const float s = show->getScaleX();
        show->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kShowPulseSeconds, kShowPulse * s, s),
                                     engine::ScaleTo::create(kShowPulseSeconds, s, kShowPulse * s))));
        buttons->addChild(show);
    }
    if (engine::MenuItemSprite* later =
            darkItem("buttonLater.png", [this](engine::Ref* s) { pushLater(s); })) {
        later->setDarkened(true);
        later->setPosition(centre.x + kLaterButtonOffset.x, centre.y + kLaterButtonOffset.y);
        later->setScale(kNewModeButtonScale);
        buttons->addChild(later);
    }

    picture->setOpacity(0);
    picture->runAction(gameSupport::fadeAfter(kNewModeShowDelay, kNewModeFade));
}

void MapScene::pushShow(engine::Ref* sender) {
    (void)sender;
    gameSupport::removeNode(newModePopup);
    // The popup owned the map; the switch to the lobby refuses a busy map.
    busy = false;
    pushChangeGameMode(this);
}

void MapScene::pushLater(engine::Ref* sender) {
    (void)sender;
    busy = false;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    gameSupport::removeNode(newModePopup);
    if (tileMap != nullptr) {
        const float zoom = tileMap->getScale();
        const engine::Vec2 head = heroHead != nullptr ? heroHead->getPosition() : headPosition;
        tileMap->setPosition(screenWidth / 2.0f - head.x * zoom, screenHeight / 2.0f - head.y * zoom);
    }
    // Centred now, the locate button opens the level popup of the replayed or highest level.
    pushLocate(this);
}

void MapScene::pushEmpty(engine::Ref* sender) { (void)sender; }
