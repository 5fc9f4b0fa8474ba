#include "popups/dailyRewardedGift.h"

#include <engine/SettingsStore.h>

#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"

namespace {

constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;
constexpr int kVideoGems = 20;

/// The lobby first, then a level's interface, then the map.
void refreshBelow() {
    if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        lobby->updateCoins();
    } else if (engine::SettingsStore::shared().getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->updateCoins();
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->updateCoins();
    }
}

}  // namespace

dailyRewardedGift* dailyRewardedGift::newDailyRewardedGift() {
    return engine::createAutoreleased<dailyRewardedGift>();
}

bool dailyRewardedGift::init() {
    if (!initFrame({.openFlag = "giftPopupReward", .hidesBanner = true})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    goLive(this);
    return true;
}

void dailyRewardedGift::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = "Button", .refreshBelow = refreshBelow});
}

void dailyRewardedGift::getReward() {
    if (isClosing()) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt("tempGems", store.getInt("tempGems") + kVideoGems);
    pushClosePopup(this);
}

void dailyRewardedGift::changeVideoButtonTexture(bool videoReady) {
    videoButtonPicture = !videoReady && subscriberMode ? "dailyVIP_Button.png" : "dailyGift_Button.png";
}
