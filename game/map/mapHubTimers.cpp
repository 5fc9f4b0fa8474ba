/*
 * Steps the map's timed rewards from one state to the next. Hearts, wheel and gift calls pass on
 * to hubTimers, while the treasure is handled here through treasureState: grantTreasureBag pays
 * the reward and sets it pending, a delayed action sets it waiting, treasureTap and
 * calculateSchatz carry it through opening to shown, and a last tap returns it to idle. Rewards
 * and countdown stamps are saved before their animations start, so leaving the map early loses
 * neither. ready, busy and the touch listener gate input; pushWheel locks the map with them and
 * updateFromWheel unlocks it.
 */
#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>

#include "app/DateGroup.h"
#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/mapTiles.h"

// Hearts and their refill, the treasure bags, the wheel's day timer and the gift button on the
// map. What the lobby shares of them lives in hubTimers.

namespace {

using Live = LivePointer<MapScene>;

constexpr const char* kTag = "MapScene";

// Treasure.
constexpr float kTreasureDelay = 3.5f;
constexpr float kBagJumpSeconds = 1.0f;
constexpr float kBagJumpHeight = 40.0f;
constexpr int kZTreasure = 16;
// Divided by the map's zoom when the bag grows, so the bag appears equally large at any zoom: at
// zoom 0.5 the sprite is scaled to 3 / 0.5 = 6.
constexpr float kGrantedScreenSize = 3.0f;
constexpr float kGrantedScreenSizeGhoulTown = 2.0f;
constexpr float kWobbleDegrees = 10.0f;
constexpr float kWobbleSeconds = 0.5f;
// Half of the wobble, to the other side: starting at -5 and turning by 10 degrees and back swings
// the bag evenly between -5 and 5.
constexpr float kBagTilt = -5.0f;
constexpr float kOpenSeconds = 1.0f;
constexpr int kZOpenChest = 100;
constexpr float kChestGlowShift = 100.0f;
constexpr float kChestGlowScale = 2.25f;
constexpr int kTreasureBoosts = 5;
constexpr int kTreasureGems = 75;

/// The treasure states: nothing granted, reward pending, waiting to open, opening, chest shown.
enum TreasureState : int { kTreasureIdle = 0, kTreasurePending, kTreasureWaiting, kTreasureOpening, kTreasureShown };

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Leaves saving to the caller, so that grantTreasureBag can make several additions and save once.
void addTo(engine::SettingsStore& store, const char* key, int amount) {
    store.setInt(key, credit::added(store.getInt(key), amount));
}

// Minutes are not carried into hours: 125 seconds gives 02:05 and 3600 gives 60:00. Shadow and
// text take the same string, and a missing label is skipped.
void showLabels(engine::Label* shadow, engine::Label* text, int seconds) {
    const std::string time = formatted("%02d:%02d", seconds / 60, seconds % 60);
    for (engine::Label* label : {shadow, text})
        if (label != nullptr) label->setString(time);
}

/// The hub's own buttons while the wheel is over it; some come back only after the tutorial.
void showWheelHub(MapScene& map, bool visible) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(map.backButton), static_cast<engine::Node*>(map.wheelButton),
          static_cast<engine::Node*>(map.giftButton), map.bottomBars[0], map.bottomBars[1], map.promoMenu})
        gameSupport::setVisible(node, visible);
    const bool afterTutorial = visible && map.tutorialLevel == 0;
    for (engine::Node* node :
         {static_cast<engine::Node*>(map.rateButton), static_cast<engine::Node*>(map.locateButton),
          static_cast<engine::Node*>(map.premiumButton), static_cast<engine::Node*>(map.characterButton),
          static_cast<engine::Node*>(map.potsPanel)})
        gameSupport::setVisible(node, afterTutorial);
    // Read after the loop above has set the character button, because the tournament button copies
    // its visibility; before the loop it would copy the old state.
    gameSupport::setVisible(map.tournamentButton, map.characterButton != nullptr && map.characterButton->isVisible());
    // The hiding pass leaves the gem button as openWheel left it, since pushWheel hands the gem
    // nodes over before it hides the hub.
    if (visible) gameSupport::setVisible(map.gemButton, true);
}

}  // namespace

// A copy of the scene's values at this moment. Build it anew for each call, since busy, the level
// popup and the like change between presses.
hubTimers::HubFacts MapScene::timerFacts() const {
    hubTimers::HubFacts facts;
    // The facts carry a hub that may be changed although this method is const, so a call given
    // them can still alter the scene.
    facts.hub = const_cast<MapScene*>(this);
    facts.kind = hubTimers::Hub::Map;
    facts.right = screenWidth;
    facts.top = screenHeight;
    facts.topBarOffset = topBarOffset;
    facts.inset = static_cast<float>(inset);
    facts.wide = wideScreen;
    facts.ghoulTown = ghoulTown;
    facts.edition = edition;
    facts.highestLevel = highestLevel;
    // A maximum of 0 or less counts as not set and falls back to the number of heart icons.
    facts.heartMaximum = heartsMaximum > 0 ? heartsMaximum : hubScreens::kHeartIcons;
    facts.unlimited = unlimitedHearts;
    facts.busy = busy;
    facts.levelPopupOpen = levelPopup != nullptr;
    facts.tileSize = tileUnit > 0.0f ? tileUnit : 27.0f;
    return facts;
}

// --- hearts ------------------------------------------------------------------------------------

void MapScene::calculateHearts() {
    engine::log(engine::LogLevel::Debug, kTag, "calculateHearts");
    // createCounters schedules this half a second after it has built the hearts row, so the row is
    // there for the first recount.
    hubTimers::recountHearts(*this);
}

void MapScene::sekundenTick() { hubTimers::tickHearts(*this); }

// A press is dropped while the map is not ready or busy, so a second quick tap opens no second
// popup. busy is set only after openHeartsPopup reports success; set earlier, a failed opening
// would leave the map locked.
void MapScene::pushHeart(engine::Ref* sender) {
    (void)sender;
    if (!ready || busy) return;
    if (!hubTimers::openHeartsPopup(this, ghoulTown, {gemButton, gemMenu, gemIcon, gemCountLabel})) return;
    // No scroll may go on under the popup.
    busy = true;
    fingerCount = 0;
}

void MapScene::hideHeartsForChina() {
    for (engine::Node* node : {static_cast<engine::Node*>(heartButton), static_cast<engine::Node*>(heartsRow)}) {
        if (node == nullptr) continue;
        // A menu item is hidden and moved through its parent, so its menu goes with it; any other
        // node is moved itself.
        engine::Node* moved = dynamic_cast<engine::MenuItem*>(node) != nullptr && node->getParent() != nullptr
                                  ? node->getParent()
                                  : node;
        moved->setVisible(false);
        // Hiding alone would not last: pushSkipMap makes the hearts row visible again, and then it
        // is the far position that keeps it off the screen.
        moved->setPosition(10000.0f, 10000.0f);
    }
}

// --- treasure ----------------------------------------------------------------------------------

int MapScene::treasureSecondsLeft(const char* prefix, int full) {
    const double since = DateGroup::secondsSince(settings(), prefix, engine::currentTime());
    // A stamp that lies ahead of the clock gives the full countdown, never more than that.
    if (since < 0.0) return full;
    if (since >= full) return 0;
    // Cutting the fraction off the elapsed time rounds the rest up: with 600 in full and 10.7
    // seconds gone, 590 are left. A countdown still running therefore never reads 0 here.
    return full - static_cast<int>(since);
}

// Takes one off per call whatever dt says, so it has to be scheduled once a second. It counts in
// memory only; the stamps in the store are not read here. treasureState is shared by both bags, so
// while one is being granted neither of them is hidden.
void MapScene::sekundenTickSchatz(float dt) {
    (void)dt;
    treasureSecondsA = std::max(0, treasureSecondsA - 1);
    treasureSecondsB = std::max(0, treasureSecondsB - 1);
    showLabels(treasureLabels[0], treasureLabels[1], treasureSecondsA);
    showLabels(treasureLabels[2], treasureLabels[3], treasureSecondsB);
    // A bag whose countdown ran out stays hidden until the map is built again; one being granted
    // stays in sight.
    if (treasureSecondsA == 0 && treasureBagA != nullptr && treasureState == kTreasureIdle) treasureBagA->setVisible(false);
    if (treasureSecondsB == 0 && treasureBagB != nullptr && treasureState == kTreasureIdle) treasureBagB->setVisible(false);
}

void MapScene::startTreasureCountdowns() {
    gameSupport::setVisible(treasureBagA, false);
    gameSupport::setVisible(treasureBagB, false);
    // Stamped now, so leaving the map before the bags show still starts the countdowns.
    const std::tm now = DateGroup::now();
    // Both stamps take the same reading, so the two countdowns start from one moment.
    DateGroup::write(settings(), "schatzDateA", now);
    DateGroup::write(settings(), "schatzDateB", now);
    gameSupport::saveNow(kTag, "the treasure countdowns");
    runAction(engine::Sequence::create(engine::DelayTime::create(kTreasureDelay), engine::CallFunc::create([this] {
        // Worked out from the stamps, not set to the full time: the 3.5 seconds of delay already
        // count, so the labels start a few seconds below the full countdown.
        treasureSecondsA = treasureSecondsLeft("schatzDateA", mapTiles::kTreasureSecondsA);
        treasureSecondsB = treasureSecondsLeft("schatzDateB", mapTiles::kTreasureSecondsB);
        showLabels(treasureLabels[0], treasureLabels[1], treasureSecondsA);
        showLabels(treasureLabels[2], treasureLabels[3], treasureSecondsB);
        for (engine::Sprite* bag : {treasureBagA, treasureBagB}) {
            if (bag == nullptr) continue;
            // The resting place has to be read before the bag is moved to the newest level, or the
            // jump would end where it starts.
            const engine::Vec2 home = bag->getPosition();
            bag->setVisible(true);
            bag->setPosition(currentLevelPosition);
            bag->runAction(engine::JumpTo::create(kBagJumpSeconds, home, kBagJumpHeight, 1));
        }
    })));
}

// Bag 0 is bag A and any other number is bag B. Payment comes first and the show after it, in a
// delayed action that ends in the waiting state.
void MapScene::grantTreasureBag(int bag) {
    const bool bagA = bag == 0;
    // The reward is the player's the moment the level is reached; the bag only shows it.
    engine::SettingsStore& store = settings();
    if (bagA) {
        addTo(store, "BoostA", kTreasureBoosts);
        addTo(store, "BoostB", kTreasureBoosts);
        store.setBool("BoostAavailable", true);
        store.setBool("BoostBavailable", true);
    } else {
        addTo(store, ghoulTown ? "BoostE" : "BoostC", kTreasureBoosts);
        store.setBool("BoostCavailable", true);
        addTo(store, "tempGems", kTreasureGems);
    }
    gameSupport::saveNow(kTag, "the treasure's reward");
    engine::Sprite* sprite = bagA ? treasureBagA : treasureBagB;
    // Without a sprite the reward stands, but treasureState stays as it was and no tap is awaited.
    if (sprite == nullptr) return;
    // From here on sekundenTickSchatz leaves the bag in sight, even if its countdown reaches 0
    // during the delay.
    treasureState = kTreasurePending;
    for (engine::Label* label : bagA ? std::array{treasureLabels[0], treasureLabels[1]}
                                     : std::array{treasureLabels[2], treasureLabels[3]})
        gameSupport::setVisible(label, false);
    sprite->setVisible(true);
    sprite->setLocalZOrder(kZTreasure);
    runAction(engine::Sequence::create(engine::DelayTime::create(kTreasureDelay), engine::CallFunc::create([this, sprite, bagA] {
        // The gems were stored at the grant; the counter's target follows only now, together with
        // the growing bag.
        if (!bagA) gemTarget = settings().getInt("tempGems");
        const float zoom = tileMap != nullptr && tileMap->getScale() > 0.0f ? tileMap->getScale() : 1.0f;
        const float size = ghoulTown ? kGrantedScreenSizeGhoulTown : kGrantedScreenSize;
        // Ends a jump that may still be running, as it would go on moving the bag while it grows.
        sprite->stopAllActions();
        sprite->runAction(engine::ScaleTo::create(1.0f, size / zoom));
        sprite->setRotation(kBagTilt);
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(kWobbleSeconds, kWobbleDegrees), engine::RotateBy::create(kWobbleSeconds, -kWobbleDegrees))));
        // Until this point treasureTap finds the state pending and does not use the tap.
        treasureState = kTreasureWaiting;
    })));
}

// Returns true when the treasure has used the tap. While the reward is pending or the bag is
// opening it returns false, as it does during an automatic scroll.
bool MapScene::treasureTap() {
    if (autoScroll) return false;
    if (treasureState == kTreasureWaiting) {
        // Changed before the call is scheduled, so a second tap cannot open the bag again.
        treasureState = kTreasureOpening;
        // The bag is told from highestLevel and not remembered from the grant, so the level must
        // not change in between. calculateSchatz chooses the chest picture by the same test.
        engine::Sprite* bag = highestLevel == mapTiles::kTreasureLevelA ? treasureBagA : treasureBagB;
        if (bag != nullptr) bag->runAction(engine::FadeOut::create(kOpenSeconds));
        if (ghoulTown) gameSupport::playEffect("Button");
        // Waits as long as the bag's fade-out takes, so the chest starts to appear when the bag is
        // gone.
        scheduleOnce([this](float) { calculateSchatz(); }, kOpenSeconds, "calculateSchatz");
        return true;
    }
    if (treasureState == kTreasureShown) {
        gameSupport::removeNode(openChest);
        // ready has to be true before pushPlaySofort, because pushLevel refuses to open a popup
        // without it.
        ready = true;
        treasureState = kTreasureIdle;
        if (touchListener) touchListener->setEnabled(true);
        pushPlaySofort(this);
        return true;
    }
    return false;
}

void MapScene::calculateSchatz() {
    // The call comes a second after the tap, when the scene may have been left already; a chest
    // that is still there is not built twice.
    if (engine::Director::getInstance().getRunningScene() == nullptr || !Live::is(this) || openChest != nullptr) return;
    openChest = gameSupport::pictureSprite(highestLevel == mapTiles::kTreasureLevelA ? "geschenkA.png" : "geschenkBGem.png");
    // An empty sprite takes the place of a missing picture, so the fade still runs and its
    // callback reaches kTreasureShown. Without it the sequence would stay in the opening state.
    if (openChest == nullptr) openChest = engine::Sprite::create();
    openChest->setPosition(screenWidth / 2.0f, screenHeight / 2.0f);
    openChest->setOpacity(0);
    addChild(openChest, kZOpenChest);
    openChest->runAction(engine::Sequence::create(engine::FadeIn::create(kOpenSeconds), engine::CallFunc::create([this] {
        gameSupport::playEffect(ghoulTown ? "chestOpeningGift" : "goldtopf");
        treasureState = kTreasureShown;
    })));
    const engine::Size size = openChest->getContentSize();
    // The glows are the chest's children, placed in its own coordinates: on a chest 200 wide they
    // sit at x = 0 and x = 200. At z-order -1 they are drawn behind it. The two on each side turn
    // against each other, one in 4 seconds and the other in 3.
    for (float shift : {-kChestGlowShift, kChestGlowShift}) {
        for (int k = 1; k <= 2; ++k) {
            engine::Sprite* glow = gameSupport::pictureSprite(formatted("preview_effect%d.png", k));
            if (glow == nullptr) continue;
            glow->setPosition(size.width / 2.0f + shift, size.height / 2.0f);
            glow->setScale(kChestGlowScale);
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(k == 1 ? 4.0f : 3.0f, k == 1 ? -360.0f : 360.0f)));
            openChest->addChild(glow, -1);
        }
    }
}

// --- the wheel ---------------------------------------------------------------------------------

void MapScene::createWheelButton() {
    engine::log(engine::LogLevel::Debug, kTag, "createWheelButton");
    // The callback tests whether the scene is still the live one before it touches any member, as
    // it can be called after this method has returned.
    hubTimers::rebuildWheel(*this, [this] {
        if (Live::is(this)) updateCoinsFromWheel();
    });
}

void MapScene::calculateWheelTime() { hubTimers::tickWheel(*this); }

void MapScene::pushWheel(engine::Ref* sender) {
    (void)sender;
    // A press during the map tutorial ends it first, as its skip button does.
    if (tutorialFinger != nullptr) pushSkipMap(this);
    const hubTimers::WheelPress press =
        hubTimers::pressWheel(timerFacts(), wheel, ready, tutorialLevel, [this] { ready = true; });
    if (press != hubTimers::WheelPress::Open) return;
    // Nothing is locked before this point, so when no wheel opens the map stays usable.
    if (hubTimers::openWheel(this, {gemButton, gemMenu, gemIcon, gemCountLabel}) == nullptr) return;
    busy = true;
    if (touchListener) touchListener->setEnabled(false);
    fingerCount = 0;
    showWheelHub(*this, false);
}

// The counterpart of pushWheel. It needs ready to be true; otherwise it returns before unlocking
// anything.
void MapScene::updateFromWheel() {
    if (!ready) return;
    gemTarget = settings().getInt("tempGems");
    if (touchListener) touchListener->setEnabled(true);
    // Read back like the gems, because the members still hold the values from before the wheel
    // opened.
    unlimitedHearts = settings().getBool("UnlimitedHearts");
    busy = false;
    // Rebuilt before showWheelHub, which sets the wheel button's visibility and so has to find the
    // new button.
    createWheelButton();
    showWheelHub(*this, true);
    fingerCount = 0;
    inertia = false;
}

void MapScene::updateCoinsFromWheel() { hubTimers::refreshWheelGems(timerFacts(), wheelButton, wheel, gemTarget); }

// --- the gift button ---------------------------------------------------------------------------

void MapScene::createDailyGift() { hubTimers::rebuildGift(*this, Live::is(this)); }

void MapScene::removeDailyGift() { hubTimers::dropGift(*this, Live::is(this)); }

void MapScene::dailyGiftReward() { hubTimers::giveGift(*this, Live::is(this)); }

void MapScene::pushReward(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    objcppwrapper::ObjCppInterface::openRewardVideo();
}

// Clears the finger count and the inertia along with setting ready, so no drag from before the
// gift goes on moving the map.
void MapScene::updateFromGift() {
    ready = true;
    fingerCount = 0;
    inertia = false;
}
