// What the main menu asks of the screens it replaced.
#include "app/screenRouting.h"

#include <engine/SettingsStore.h>

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"
#include "popups/subscriptionPopup.h"
#include "popups/wheelPopup.h"

namespace screenRouting {

// Only the live pointers are dropped; no node is removed here. Later lookups, such as those in
// popupRouting, then take these screens for absent.
void forgetScreensBehindMenu() {
    MapScene::setSharedHelperToNULL();
    coinPopup::setSharedHelperToNULL();
    characterPopup::setSharedHelperToNULL();
    gameGUI::setSharedHelperToNULL();
    wheelPopup::setSharedHelperToNULL();
}

// The first flag that is set decides alone: with inGame true and no live gameGUI nothing is
// refreshed, even if a map is live.
void refreshCoinsBehindRating() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->updateCoins();
    } else if (store.getBool("Mapscene")) {
        if (MapScene* map = MapScene::sharedInstance()) map->updateCoins();
    } else if (store.getBool("dailyChallengeScene")) {
        if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) lobby->updateCoins();
    }
}

engine::Scene* worldMapScene() { return MapScene::scene(); }

engine::Scene* lobbyScene() { return dailyChallengeScene::scene(); }

engine::Scene* levelScene() { return gameEngine::scene(); }

void showSubscriptionOffer(engine::Node& parent, int z) {
    // When no offer can be made the parent stays unchanged; otherwise the parent holds it from
    // here on.
    if (subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup()) parent.addChild(offer, z);
}

}  // namespace screenRouting
