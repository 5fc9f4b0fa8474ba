/*
 * Hands the lobby's state to the shared hubScreens helpers and takes the results back into the
 * scene's fields. gemView() bundles pointers to the live fields with the nodes that show the gems,
 * and the gem and event calls pass such a view. Settings hold the lasting values, so updateCoins()
 * reloads gems and unlimited hearts from there after a change. The ready, busy, levelPopup and
 * eventMenuDC fields decide whether the event popup may open.
 */
#include "map/dailyChallengeScene.h"

#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

#include "app/LivePointer.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"
#include "popups/eventPopup.h"

// The lobby's gem counter and gem shop, the boosts bought into its level popup, the sale offer and
// the sibling products' pages.

namespace {

using Live = LivePointer<dailyChallengeScene>;

constexpr const char* kTag = "dailyChallengeScene";
constexpr float kGemRiseDelay = 0.9f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

// The view points at ready, busy and gems, so a helper holding it works on the scene's own fields,
// while the node pointers are copied as they stand now. Build a new view for each call, because a
// kept one would miss nodes replaced later. Without a gem button the menu is null.
hubScreens::GemCounterView dailyChallengeScene::gemView() {
    hubScreens::GemCounterView view;
    view.hub = this;
    view.ready = &ready;
    view.busy = &busy;
    view.gemValue = &gems;
    view.gemMenu = gemButton != nullptr ? gemButton->getParent() : nullptr;
    view.gemIcon = gemIcon;
    view.gemLabel = gemLabel;
    view.eventMarker = eventMarker;
    view.screen = engine::Size{rightEdge, topEdge};
    view.riseDelay = kGemRiseDelay;
    return view;
}

void dailyChallengeScene::updateCoinEvent() {
    if (Live::is(this)) hubScreens::updateEventMarker(eventMarker, highestLevel);
}

void dailyChallengeScene::updateCoins() {
    engine::log(engine::LogLevel::Debug, kTag, "updateCoins");
    // A popup that closed while the lobby was not ready still hands the lobby back once it is.
    if (hubScreens::deferUntilReady(gemView(), [this] { updateCoins(); })) return;
    // Keep the old count before the reload, since showGemChange() needs both values and
    // updateFromWheel() below overwrites gems as well.
    const int old = gems;
    gems = settings().getInt("tempGems");
    // While newCharPopupDC is set the lobby stays busy and its wheel button is not rebuilt.
    if (newCharPopupDC == nullptr) {
        busy = false;
        updateFromWheel();
    }
    unlimitedHearts = settings().getBool("UnlimitedHearts");
    hubScreens::showGemChange(gemView(), old);
    gameSupport::setVisible(heartMenu, true);
    gameSupport::setVisible(heartsRow, true);
}

void dailyChallengeScene::pushCoin(engine::Ref* sender) {
    (void)sender;
    (void)hubScreens::openGemShop(gemView(), false, false);
}

// Boosters are numbered from 1 but slots from 0, so booster 1 refreshes boosterSlots[0].
void dailyChallengeScene::buyBoostA(int n) { hubScreens::buyBoost(this, 1, n, boosterSlots[0]); }

void dailyChallengeScene::buyBoostB(int n) { hubScreens::buyBoost(this, 2, n, boosterSlots[1]); }

void dailyChallengeScene::buyBoostC(int n) { hubScreens::buyBoost(this, 3, n, boosterSlots[2]); }

// Returns 0 when the popup opened, and 1 when the lobby was occupied or no popup came back.
int dailyChallengeScene::showEventPopup() {
    if (!engine::Director::getInstance().hasView() || !Live::is(this) || !ready || levelPopup != nullptr ||
        busy || eventMenuDC != nullptr)
        return 1;
    eventMenuDC = hubScreens::openEventPopup(gemView(), highestLevel);
    return eventMenuDC != nullptr ? 0 : 1;
}

void dailyChallengeScene::updateFromEventPopup() {
    engine::log(engine::LogLevel::Debug, kTag, "updateFromEventPopup");
    // Cleared before the early return, otherwise showEventPopup() would refuse from then on.
    eventMenuDC = nullptr;
    // The newest level opens by itself only if it differs from lastAnimatedLevel and no level
    // popup is up.
    if (highestLevel == lastAnimatedLevel || levelPopup != nullptr) return;
    settings().setInt("selectedLevel", highestLevel);
    pushLevel(highestLevel, 0);
}

void dailyChallengeScene::pushPromoA(engine::Ref* sender) {
    (void)sender;
    hubScreens::openSiblingPage(hubScreens::SiblingPage::A);
}

void dailyChallengeScene::pushPromoB(engine::Ref* sender) {
    (void)sender;
    hubScreens::openSiblingPage(hubScreens::SiblingPage::B);
}

void dailyChallengeScene::pushPromoC(engine::Ref* sender) {
    (void)sender;
    hubScreens::openSiblingPage(hubScreens::SiblingPage::C);
}

void dailyChallengeScene::pushPromoD(engine::Ref* sender) {
    (void)sender;
    hubScreens::openSiblingPage(hubScreens::SiblingPage::D);
}

void dailyChallengeScene::pushPromoE(engine::Ref* sender) {
    (void)sender;
    hubScreens::openSiblingPage(hubScreens::SiblingPage::E);
}
