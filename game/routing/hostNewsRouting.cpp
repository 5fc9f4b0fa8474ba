// The host's news that the screens hear: a rewarded video ready or gone, the ad network ready,
// the daily reward's popup.
#include "app/screenRouting.h"

#include <engine/Actions.h>
#include <engine/Scene.h>

#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "menu/MenuScene.h"
#include "popups/coinPopup.h"
#include "popups/dailyRewardedBoost.h"
#include "popups/dailyRewardedGift.h"

namespace screenRouting {

void tellVideoNews(bool available) {
    if (coinPopup* shop = coinPopup::sharedInstance()) {
        available ? shop->createVideoButton() : shop->removeVideoButton();
    } else if (MapScene* map = MapScene::sharedInstance()) {
        available ? map->createDailyGift() : map->removeDailyGift();
    } else if (dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance()) {
        available ? lobby->createDailyGift() : lobby->removeDailyGift();
    } else if (dailyRewardedGift* gift = dailyRewardedGift::sharedInstance()) {
        gift->changeVideoButtonTexture(available);
    }
}

void menuAdsReady(float delaySeconds) {
    MenuScene* menu = MenuScene::sharedInstance();
    if (menu == nullptr) return;
    // On the menu itself, so the step goes with the menu if it closes first.
    menu->runAction(
        engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                 engine::CallFunc::create([menu] { menu->loadWithProgressBarB(); })));
}

void showDailyRewardPopup(engine::Scene& running, int z) {
    if (dailyRewardedBoost* popup = dailyRewardedBoost::newDailyRewardedBoost()) running.addChild(popup, z);
}

}  // namespace screenRouting
