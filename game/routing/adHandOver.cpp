// The ads' hand-over to the screens: the level's banner and the interstitial's way into a level.
#include "app/screenRouting.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/TransitionFade.h>

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "popups/dailyRewardedGift.h"
#include "popups/heartPopup.h"
#include "popups/wheelPopup.h"

namespace {

constexpr const char* kTag = "bridge";
constexpr int kLowestBannerLevel = 2;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

namespace screenRouting {

// A banner needs one of two states: a won or game over screen is up, or play stands still after
// the intro with giftPopupReward false. Each later test can still refuse it. With the game over
// screen up, 1tempLevel 1 gives false, while 2 gives true if no other test refuses.
bool levelBannerAllowed() {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return false;
    const bool resultScreenUp = gui->levelWonFlag || gui->gameOverShown;
    const bool pausedAfterIntro =
        !gui->playRunning && !gui->introRunning && !settings().getBool("giftPopupReward");
    if (!resultScreenUp && !pausedAfterIntro) return false;
    if (dailyRewardedGift::sharedInstance() != nullptr) return false;
    if (gui->restartMenuShown) return false;
    if (settings().getInt("IAPoptimizedAds") == 0) return false;
    return settings().getInt("1tempLevel") >= kLowestBannerLevel;
}

void handBannerToLevel(float delaySeconds) {
    gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return;
    // The wait is an action of the level itself, so the captured raw pointer is used only while
    // that node still runs its actions.
    level->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                              engine::CallFunc::create([level] { level->adWrapper(); })));
}

void placeLevelBanner() {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->updateBannerPosition();
}

void startLevelAfterInterstitial(float fadeSeconds) {
    if (MapScene* map = MapScene::sharedInstance()) {
        map->unscheduleAllCallbacks();
        // The map stays on screen during the fade; it must not take taps meant for the level.
        if (map->touchListener) map->touchListener->setEnabled(false);
        // The map node lives on under the fade, but lookups through the live pointer, such as the
        // one in videoForMapShop, no longer find it.
        MapScene::setSharedHelperToNULL();
    }
    engine::Scene* level = gameEngine::scene();
    if (level == nullptr) {
        engine::logError(kTag, "the level scene could not be made; the running scene stays");
        return;
    }
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(fadeSeconds, level));
}

// The map can be live underneath the wheel or the heart popup, so a live map alone does not
// decide; either popup being live gives false.
bool videoForMapShop() {
    return MapScene::sharedInstance() != nullptr && wheelPopup::sharedInstance() == nullptr &&
           heartPopup::sharedInstance() == nullptr;
}

}  // namespace screenRouting
