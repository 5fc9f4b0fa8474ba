#include "map/hubScreens.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Node.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

#include <array>
#include <utility>

#include "app/CharacterSelection.h"
#include "app/GameApplication.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/characterPopup.h"
#include "popups/subscriptionPopup.h"

// The character part of both hubs: the button that opens the character shop, what the shop asks
// of the hub below after a choice and when it closes, and the hero's picture by the selected
// character.

namespace {

/// Where the shop, and the offer that may follow it, lie over the hub.
constexpr int kPopupZ = 99;
constexpr int kPopupGhoulTownZ = 100;
constexpr int kRaisedZ = 100;
constexpr float kNarrowRatio = 1.3f;
constexpr float kNarrowShopScale = 0.9f;

/// The map asks for the first seven in this order and takes the last one otherwise; the lobby asks
/// for all eight in the shop's order.
constexpr std::array<int, 7> kMapHeadOrder = {1, 3, 2, 4, 5, 6, 7};
constexpr char kMapHeadOtherwise = 'H';
constexpr std::array<int, 8> kLobbyOrder = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr char kLobbyOtherwise = 'A';

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

engine::Node* menuOf(engine::Node* item) { return item != nullptr ? item->getParent() : nullptr; }

/// The character button of either hub: the flags and nodes both have under the same names, and
/// the nodes only one of them has.
template <class Hub>
hubScreens::CharacterButton buttonOf(Hub& hub, std::vector<engine::Node*> shown,
                                     std::vector<engine::Node*> raised, bool narrowScale) {
    return {
        .screen = &hub,
        .ready = hub.ready,
        .busy = &hub.busy,
        .levelPopup = hub.levelPopup,
        .closeLevelPopup = [&hub] { hub.pushClosePopupDelay(hub.levelPopup); },
        .infoBadge = &hub.characterInfoBadge,
        .shown = std::move(shown),
        .raised = std::move(raised),
        .narrowScale = narrowScale,
    };
}

}  // namespace

namespace hubScreens {

characterPopup* pushRedChar(const CharacterButton& button) {
    if (characterPopup::sharedInstance() != nullptr) return nullptr;
    for (engine::Node* node : button.shown) gameSupport::setVisible(node, true);
    if (!button.ready || button.busy == nullptr || *button.busy) return nullptr;
    const bool ghoulTown = settings().getBool("ghoulTownEnabled");
    if (button.levelPopup != nullptr) {
        if (!ghoulTown || !button.closeLevelPopup) return nullptr;
        button.closeLevelPopup();
    }
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    if (button.infoBadge != nullptr) gameSupport::removeNode(*button.infoBadge);
    characterPopup* shop = characterPopup::newCharacterPopup();
    if (shop == nullptr) return nullptr;
    button.screen->addChild(shop, ghoulTown ? kPopupGhoulTownZ : kPopupZ);
    const GameApplication* app = GameApplication::sharedInstance();
    if (button.narrowScale && app != nullptr && app->aspectRatio < kNarrowRatio)
        shop->setScale(shop->getScale() * kNarrowShopScale);
    for (engine::Node* node : button.raised)
        if (node != nullptr) node->setLocalZOrder(kRaisedZ);
    *button.busy = true;
    return shop;
}

std::string mapHeadPicture() {
    return formatted("Map-Head%c.png",
                     CharacterSelection::letterOf(settings(), kMapHeadOrder, kMapHeadOtherwise));
}

std::string lobbyCharacterName() {
    return std::string(1, CharacterSelection::letterOf(settings(), kLobbyOrder, kLobbyOtherwise));
}

}  // namespace hubScreens

void MapScene::pushRedChar(engine::Ref* sender) {
    (void)sender;
    if (characterPopup::sharedInstance() != nullptr) return;
    // Pressed while the map tutorial points at it: the tutorial ends as its skip button ends it.
    if (tutorialFinger != nullptr) {
        busy = false;
        pushSkipMap(nullptr);
    }
    characterPopup* shop = hubScreens::pushRedChar(buttonOf(
        *this, {menuOf(heartButton), heartsRow}, {gemMenu, menuOf(gemButton), gemIcon, gemCountLabel}, true));
    if (shop == nullptr) return;
    newCharPopup = shop;
    if (touchListener) touchListener->setEnabled(false);
    fingerCount = 0;
    inertia = false;
}

void MapScene::changeCharacterFunc() { gameSupport::showPicture(heroHead, hubScreens::mapHeadPicture()); }

void MapScene::newCharPopupToNULL() {
    newCharPopup = nullptr;
    if (skipMenu == nullptr) return;
    // The shop was opened from the map tutorial: its skip goes with it, and the subscription is
    // offered.
    gameSupport::removeNode(skipMenu);
    skipButton = nullptr;
    if (settings().getBool("PremiumSub") || settings().getString("subscriptionUpdate") != "true") return;
    if (subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup()) {
        addChild(offer, ghoulTown ? kPopupGhoulTownZ : kPopupZ);
        busy = true;
    }
}

void dailyChallengeScene::pushRedChar(engine::Ref* sender) {
    (void)sender;
    characterPopup* shop = hubScreens::pushRedChar(
        buttonOf(*this, {heartMenu, heartsRow}, {menuOf(gemButton), gemIcon, gemLabel}, false));
    if (shop != nullptr) newCharPopupDC = shop;
}

// The lobby dresses nothing after a choice: its picture changes when the shop closes.
void dailyChallengeScene::changeCharacterFunc() {}

void dailyChallengeScene::newCharPopupToNULL() {
    characterName = hubScreens::lobbyCharacterName();
    gameSupport::setItemPicture(characterPicture, formatted("Char_%s_Daily.png", characterName.c_str()));
    newCharPopupDC = nullptr;
}
