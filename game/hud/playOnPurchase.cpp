/*
 * Carries the player past a game over, paid for with a free play-on, a reward video or gems, and
 * opens the shops on the way. pushNext picks the route; the free and gem routes end in
 * playOnBought, while the video route ends later in getReward. The balance and the counters live
 * in the settings store under keys such as "tempGems" and "timeTries", so each step reads them
 * afresh. getReward also serves videos watched outside a game over, which earn gems instead of a
 * rewind.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>

namespace {

// Play-on prices in gems by the play-ons bought before in the level.
constexpr int kFirstPlayOn = 18;
constexpr int kSecondPlayOn = 26;
constexpr int kLaterPlayOn = 33;
constexpr int kMostFreePlayOns = 3;

using hud::kVideoGems;
using hud::kZShop;
// Compared with long side over short side: 1280 by 1024 gives 1.25 and shrinks the shop, 1024 by
// 768 gives about 1.33 and does not.
constexpr float kNarrowScreen = 1.3f;
constexpr float kShopScaleNarrow = 0.9f;
using hud::kSpinnerShade;
constexpr const char* kExtraHeartProduct = "31";
constexpr int kGemRewardSpent = 100;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Long side over short side of the visible area.
float aspectRatio() {
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    const float longSide = std::max(size.width, size.height);
    const float shortSide = std::min(size.width, size.height);
    // A view without a size counts as square, which avoids a division by zero and falls under the
    // narrow limit.
    return shortSide > 0.0f ? longSide / shortSide : 1.0f;
}

/// A shop over the level, a little smaller on narrow screens.
void addShop(gameGUI& gui, engine::Node* shop) {
    if (shop == nullptr) return;
    if (aspectRatio() < kNarrowScreen) shop->setScale(kShopScaleNarrow);
    gui.addChild(shop, kZShop);
}

// Pads to four digits, so 7 gems read 0007; larger balances such as 12345 are shown whole.
void showGems(gameGUI& gui) { hud::setText(gui.gemLabel, formatted("%04d", settings().getInt("tempGems"))); }

}  // namespace

void gameGUI::openCharacterShop() {
    addShop(*this, characterPopup::newCharacterPopup());
    objcppwrapper::ObjCppInterface::disableAds();
    const bool tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
    float iconRise = 140.0f;
    if (tablet) iconRise = ghoulTownLook ? 160.0f : 170.0f;
    const float labelRise = iconRise - 2.0f;
    const float x = rightEdge / 2 - 6;
    const float middle = topEdge / 2;
    // Both calls come before the moves below, while the icon and label still stand at their old
    // places.
    keepBoardPlace(gemIcon);
    keepBoardPlace(gemLabel);
    if (gemIcon != nullptr) gemIcon->setPosition(x, middle + iconRise);
    if (gemLabel != nullptr) gemLabel->setPosition(x, middle + labelRise);
}

// Outside the ghoulTown look, 0 tries cost 18, 1 costs 26, and 2 or more cost 33. A negative count
// is priced like the first.
int gameGUI::playOnPriceFor(int tries) const {
    if (ghoulTownLook) return 0;
    if (tries <= 0) return kFirstPlayOn;
    return tries == 1 ? kSecondPlayOn : kLaterPlayOn;
}

bool gameGUI::videoPlayOnOffered() const {
    const engine::SettingsStore& store = settings();
    return store.getInt("IAPoptimizedAds") == 1 && store.getInt("1tempLevel") >= videoOfferLevel;
}

// Only 1 to 3 count as a valid stock. A stored 4 or -1 reads as 0, not as the nearest limit.
int gameGUI::freeTimeBacksLeft() {
    const int left = settings().getInt("freeTimeBacks");
    return left >= 1 && left <= kMostFreePlayOns ? left : 0;
}

std::string gameGUI::playOnEventValue(int gems) { return formatted("%dGems", gems); }

void gameGUI::playOnBought() {
    // The game over goes away even when no level exists to rewind.
    removeGameOver();
    gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return;
    level->buytimeBack();
    // The second bought rewind of a level brings the heart boost, later ones the power-up too.
    const int tries = settings().getInt("timeTries");
    // The tests add up: a count of 2 activates only boost A, a count of 3 activates both A and C.
    // The count is read after buytimeBack, so any change made by that call is included.
    if (tries >= 2) (void)level->activateBoostA();
    if (tries >= 3) (void)level->activateBoostC();
}

// The order of the tests decides what one press means: an open character popup swallows it, a
// character offer comes next, then a restart when no game over is shown. Only after these is a
// play-on considered, with free ones before video and video before gems.
void gameGUI::pushNext(engine::Ref* sender) {
    (void)sender;
    if (characterPopup::sharedInstance() != nullptr) return;
    engine::SettingsStore& store = settings();
    // Stored ahead of the branches, so it is kept whichever route follows. Zero points leave the
    // old value alone.
    if (edition == 1 && eloPoints != 0) store.setInt("newEloPoints", eloPoints);
    if (characterOffer) {
        openCharacterShop();
        return;
    }
    if (!gameOverShown) {
        nextPressed = true;
        if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
        pushRestart(this);
        return;
    }
    hud::playEffect("Button");
    if (speedLevelOnce) return;
    if (freePlayOn) {
        // A free play-on is counted when it is used, never below none.
        const int left = freeTimeBacksLeft();
        if (left > 0) store.setInt("freeTimeBacks", left - 1);
        playOnBought();
        return;
    }
    // What the offer showed, not what the hearts say now (the offer itself changes them).
    const int price = ghoulTownLook      ? 0
                      : playOnPrice >= 0 ? playOnPrice
                                         : playOnPriceFor(heroPower == 3 ? 0 : store.getInt("timeTries"));
    if (videoPlayOnOffered() && videoPlayOnPending && objcppwrapper::ObjCppInterface::rewardVideoReady()) {
        // The reward comes back through getReward; nothing is paid or rewound now.
        objcppwrapper::ObjCppInterface::openRewardVideo();
        // Clearing this makes the next press skip the video and go on to the gem price.
        videoPlayOnPending = false;
        engine::AudioEngine::shared().stop(store.getInt("BackgroundVariable"));
        return;
    }
    const int gems = store.getInt("tempGems");
    // A price of 0 passes even with no gems. With 20 gems and a price of 26, nothing is deducted
    // and the coin shop opens.
    if (gems < price) {
        store.setInt("1tempCoins", levelCoins);
        hud::saveNow("the coins");
        pushCoin();
        return;
    }
    // The payment is stored and saved before the rewind starts: 30 gems at a price of 26 leave 4.
    store.setInt("tempGems", gems - price);
    hud::saveNow("the gems spent");
    showGems(*this);
    playOnBought();
    if (store.getInt("FireBaseTestUser") != 0) {
        objcppwrapper::ObjCppInterface::sendeFireBaseEvent("Virtual Currency", playOnEventValue(price),
                                                           "Booster TimeBack");
    }
}

void gameGUI::pushCoin() {
    if (settings().getInt("chineseVersion") == 1) {
        hud::playEffect("Button");
        return;
    }
    if (coinPopup::sharedInstance() != nullptr) return;
    // Set only once a new popup is certain to be asked for; the two early returns leave the flag
    // untouched.
    busyFlag = true;
    hud::playEffect("Button");
    addShop(*this, coinPopup::newCoinPopup());
}

void gameGUI::getReward() {
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    // A finished video counts as a play-on only while a game over is open that can still be
    // continued. In every other state it falls through to the gem credit.
    const bool playOnWaits =
        gameOverShown && !speedLevelOnce && !levelWonFlag && !gaveUp && tutorialNumber == 0;
    if (playOnWaits) {
        gameEngine* level = gameEngine::sharedInstance();
        if (!ghoulTownLook) {
            removeGameOver();
            if (level != nullptr) level->buytimeBack();
        } else {
            videoPlayOnPending = false;
            // Here the level is called before the game over is removed, the reverse of the branch
            // above. Both branches return without crediting gems.
            if (level != nullptr) level->calculatePlayOnForward();
            removeGameOver();
            firstDeathFree = false;
        }
        return;
    }
    engine::SettingsStore& store = settings();
    store.setInt("tempGems", credit::added(store.getInt("tempGems"), kVideoGems));
    hud::saveNow("the video's gems");  // a credit: saved before the app can be closed
    showGems(*this);
    hud::restartOn(gemIcon,
                   hud::pop(1.1f, 0.2f, 0.1f, gemIcon != nullptr ? gemIcon->getScaleX() : 1.0f, 0.2f));
    hud::restartOn(gemLabel,
                   hud::pop(1.1f, 0.2f, 0.1f, gemLabel != nullptr ? gemLabel->getScaleX() : 1.0f, 0.2f));
    if (gemRewardItem != nullptr) {
        gemRewardItem->runAction(hud::fadeAfter(0.25f, 0.4f, kGemRewardSpent));
        // The faded button is also disabled, so it cannot be pressed for a second video.
        gemRewardItem->setEnabled(false);
        gemRewardItem->removeChildByTag(2);
        gemRewardItem->removeChildByTag(3);
    }
}

void gameGUI::pushextraTrialAndHeart(engine::Ref* sender) {
    (void)sender;
    // The overlay's opacity doubles as the mark of a running purchase: once it is raised below,
    // further presses end here.
    if (waitOverlay != nullptr && waitOverlay->getOpacity() > 0) return;
    objcppwrapper::ObjCppInterface::buyShopIAP(kExtraHeartProduct);
    hud::setOpacity(waitOverlay, kSpinnerShade);
    objcppwrapper::ObjCppInterface::starteSpinner();
}

void gameGUI::pushGemsReward(engine::Ref* sender) {
    (void)sender;
    hud::playEffect(ghoulTownLook ? "open" : "Button");
    objcppwrapper::ObjCppInterface::openRewardVideo();
}
