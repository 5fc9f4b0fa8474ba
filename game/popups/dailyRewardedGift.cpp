#include "popups/dailyRewardedGift.h"

#include <engine/SettingsStore.h>

#include "app/credit.h"
#include "popups/popupRouting.h"

namespace {

constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;
constexpr int kVideoGems = 20;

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
    closeFrame({.sound = "Button", .refreshBelow = popupRouting::refreshGemsLobbyFirst});
}

void dailyRewardedGift::getReward() {
    if (isClosing()) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt("tempGems", credit::added(store.getInt("tempGems"), kVideoGems));
    pushClosePopup(this);
}

void dailyRewardedGift::changeVideoButtonTexture(bool videoReady) {
    videoButtonPicture = !videoReady && subscriberMode ? "dailyVIP_Button.png" : "dailyGift_Button.png";
}
