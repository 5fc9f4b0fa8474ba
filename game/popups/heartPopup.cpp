#include "popups/heartPopup.h"

#include <engine/Director.h>
#include <engine/SettingsStore.h>

#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/popupRouting.h"

namespace {

constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;

void refreshBelow() {
    popupRouting::refreshGemsBelow();
    if (engine::SettingsStore::shared().getBool("inGame")) return;
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->calculateHearts();
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->calculateHearts();
    }
}

}  // namespace

heartPopup* heartPopup::newgameHeartPopup() { return engine::createAutoreleased<heartPopup>(); }

bool heartPopup::init() {
    if (!initFrame({.openFlag = "heartPopup"})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopup(sender); });
    goLive(this);
    return true;
}

void heartPopup::getReward() {
    if (isClosing()) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int hearts = store.getInt("iHerzLifes");
    if (hearts < store.getInt("availableHearts")) store.setInt("iHerzLifes", hearts + 1);
    store.setBool("heartVideoAvailable", false);
    pushClosePopup(this);
}

void heartPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    closeFrame({.sound = buttonSound(), .refreshBelow = refreshBelow});
}
