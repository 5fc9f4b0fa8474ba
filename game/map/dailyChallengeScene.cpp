/*
 * Builds the daily-challenge lobby in a single pass from init: stored settings are read into
 * fields first, and the layout, buttons, missions and backgrounds are then made from those fields.
 * Scheduled ticks and the frame step take over afterwards and drive the gem count, the hearts, the
 * blinking character and the clouds. Taps and the Back key are filtered by the shared flags busy,
 * ready and leaving and by the levelPopup pointer. Both ways out withdraw the live pointer and
 * stop the callbacks before the next scene replaces this one. Node fields are plain pointers into
 * the scene graph, while the clouds and the key listener are held by counted references.
 */
#include "map/dailyChallengeScene.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TextureCache.h>
#include <engine/TransitionFade.h>

#include <algorithm>

#include "app/CharacterSelection.h"
#include "app/GameApplication.h"
#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/MapScene.h"
#include "map/hubScreens.h"
#include "menu/MenuScene.h"
#include "popups/characterPopup.h"
#include "popups/popupRouting.h"

class gameGUI;

// These three globals outlive a single lobby, so setzeAllesAufNULL resets them on entry and no
// pointer from an earlier lobby is carried over.
eventPopup* eventMenuDC = nullptr;
giftPopup* giftMenuDC = nullptr;
characterPopup* newCharPopupDC = nullptr;

namespace {

using objcppwrapper::ObjCppInterface;
using Live = LivePointer<dailyChallengeScene>;

constexpr const char* kTag = "dailyChallengeScene";
constexpr float kMenuFadeSeconds = 0.2f;
constexpr float kGameModeDelay = 0.15f;
// Width divided by height from which a screen counts as wide: 640 by 320 gives 2.0 and is wide,
// 480 by 320 gives 1.5 and is not.
constexpr float kWideRatio = 2.0f;
constexpr float kWideInsetX = 25.0f;
constexpr float kWideInsetY = 20.0f;
constexpr float kTileUnit = 27.0f;
constexpr int kHeartMaximum = 10;
constexpr int kTopBarOffset = 10;
constexpr int kStartHearts = 10;
constexpr int kStartPineCones = 3;
constexpr float kGemCountSeconds = 0.1f;
constexpr float kAfterEntrySeconds = 2.0f;
constexpr int kShadeOpacity = 66;
constexpr int kBlinkStart = 300;  // frames
constexpr int kBlinkEnd = 314;
constexpr int kCloudCount = 4;
// With a top edge of 320 the clouds lie between 224 (0.7 of it) and 319, since the random part
// runs from 0 to 95.
constexpr float kCloudBand = 0.3f;  // share of the top the clouds start in
constexpr float kCloudLow = 0.7f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

using hubScreens::menuOf;

/// rand() modulo `span`, with a span under 1 read as 1 (a very short screen).
int randomBelow(int span) { return engine::random() % std::max(span, 1); }

/// The pulse of the lobby's buttons, by `factor` around the node's own scale.
void pulse(engine::Node* node, float factor = 1.04f) {
    if (node == nullptr) return;
    // The node's scale is read once, here, so a caller has to set it before calling. For scale 1
    // and factor 1.04 the two poses are 1.04 by 0.96 and 0.96 by 1.04: one axis grows while the
    // other shrinks.
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    gameSupport::runOn(node, gameSupport::breathe(sx * factor, sy * (2.0f - factor), sx * (2.0f - factor), sy * factor));
}

}  // namespace

engine::Scene* dailyChallengeScene::scene() { return engine::createAutoreleased<dailyChallengeScene>(); }

dailyChallengeScene* dailyChallengeScene::sharedInstance() { return Live::get(); }

void dailyChallengeScene::setSharedHelperToNULL() { Live::clear(); }

// Only forgets pointers; no node is taken out of the scene graph. It therefore belongs before the
// build, where init calls it. The clouds, the missions and flags such as busy and leaving keep
// their values.
void dailyChallengeScene::setzeAllesAufNULL() {
    Live::clear();
    shadeBatch = nullptr;
    backButton = playButton = gameModeButton = promoButton = nullptr;
    promoMenu = heartMenu = infoMenu = nullptr;
    backShade = playShade = rightShade = nullptr;
    gemButton = heartButton = characterButton = wheelButton = giftButton = nullptr;
    characterInfoBadge = nullptr;
    heartsDisplay = {};
    wheel = {};
    characterPicture = nullptr;
    eventMarker = gemIcon = nullptr;
    gemLabel = scoreLabel = countdownLabel = countdownShadow = nullptr;
    heartsRow = nullptr;
    heartSprites.fill(nullptr);
    scoreBar = nullptr;
    scoreFill = rankBadge = medal = infoPanel = missionPanel = nullptr;
    levelPopup = sideFrame = nullptr;
    popupClose = popupPlay = recordToggle = frameButton = nullptr;
    boosterSlots.fill(nullptr);
    eventMenuDC = nullptr;
    giftMenuDC = nullptr;
    newCharPopupDC = nullptr;
}

bool dailyChallengeScene::init() {
    if (!Scene::init()) return false;
    setName(kTag);
    setzeAllesAufNULL();
    ObjCppInterface::createAdView();
    ObjCppInterface::loadInterstitial();
    ObjCppInterface::loadNewRewardedVideo();
    ObjCppInterface::disableAds();
    // The level interface is gone; its live pointer is cleared without the lobby knowing it.
    LivePointer<gameGUI>::clear();
    MenuScene::setSharedHelperToNULL();
    // The old screens' live pointers are cleared first and unused textures are dropped before the
    // lobby loads its own pictures, which keeps the overlap in memory small.
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::Director::getInstance().purgeCachedData();

    // Has to run before the builders: they place nodes by topEdge, rightEdge, insetX, wide and
    // tablet, and buildCharacter picks its file by characterName.
    readEntryKeys();
    buildInterface();
    startMissionPeriod();
    calculateDailyMissions();
    // Although built last, the backgrounds lie behind everything else because their sprites are
    // added at z-order -1.
    buildBackgrounds();

    // Published only now, so sharedInstance never hands out a half-built lobby.
    Live::set(this);
    // The callback captures nothing and looks the application up when it fires, two seconds later.
    // The pending count is zeroed before the notifications start, so one pending batch is started
    // once.
    scheduleOnce(
        [](float) {
            GameApplication* app = GameApplication::sharedInstance();
            if (app == nullptr) return;
            app->createDailyRewardPopup();
            if (app->notificationsPending != 0) {
                app->notificationsPending = 0;
                app->startNotifications();
            }
        },
        kAfterEntrySeconds, "afterEntry");
    registerBackKey();
    // A stored version 2 has been folded into 1 by readEntryKeys, so this runs for both values.
    if (edition == 1) ObjCppInterface::saveToiCloud();
    // Runs after buildInterface because the heart nodes must exist. Besides being hidden they are
    // moved far off the screen, so turning their visible flag on again does not bring them back
    // into view.
    if (settings().getInt("chineseVersion") == 1) {
        gameSupport::setVisible(heartMenu, false);
        gameSupport::setVisible(heartsRow, false);
        if (heartMenu != nullptr) heartMenu->setPosition(10000.0f, 10000.0f);
        if (heartsRow != nullptr) heartsRow->setPosition(10000.0f, 10000.0f);
    }
    return true;
}

void dailyChallengeScene::readEntryKeys() {
    engine::SettingsStore& store = settings();
    // The level's score change counts at once: the pictures only show it.
    const hubScreens::EloSettlement settled = hubScreens::settleEloPoints();
    eloScore = settled.before;
    eloTarget = settled.after;
    lastShownScore = eloScore;

    store.setBool("comeFromMain", false);
    store.setBool("mergeTileMaps", false);
    store.setInt("levelPart", 1);
    store.setInt("1tempPotsInThisParts", 0);
    store.setBool("Bossfight", false);
    if (!store.getString("userLevelTracking").empty()) ObjCppInterface::sendeFireBaseUser("userLevelTracking", "Gems");
    store.setInt("timeTries", 0);
    store.setBool("bockerlBoos", false);
    online = ObjCppInterface::isOnline();

    musicKept = true;
    if (!store.getBool("comeFromMain")) {
        engine::AudioEngine::shared().stop(store.getInt("BackgroundVariable"));
        musicKept = false;
    }

    edition = store.getInt("QX_Version");
    // Version 2 runs as edition 1, and editionFolded remembers the difference. A test for edition
    // 1 alone is true for both; adding !editionFolded, as for the medals sheet below and in
    // Wolken, leaves only a stored 1.
    editionFolded = edition == 2;
    if (editionFolded) edition = 1;
    ghoulTown = store.getBool("ghoulTownEnabled");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("levelButtonsOptimized.plist");
    if (edition == 1 && !editionFolded) frames.addSpriteFramesWithFile("medals.plist");

    store.setInt("BonusLevel", 0);
    // These flags live in the settings store and so outlast the screen that set them. Entry turns
    // them off before it sets the lobby's own flag.
    for (const char* flag : {"charPopup", "inGame", "CoinPopup", "subscriptionPopup", "eventPopup", "heartPopup",
                             "wheelPopup", "giftPopup", "giftPopupReward", "Mapscene"})
        store.setBool(flag, false);
    store.setBool("dailyChallengeScene", true);
    store.setInt("1tempCheck", 0);
    for (const char* pot : {"1tempTopf1", "1tempTopf2", "1tempTopf3"}) store.setBool(pot, false);
    for (const char* at : {"xCheckPointPlayer", "YCheckPointPlayer", "xCheckPointMap", "YCheckPointMap"})
        store.setFloat(at, 0.0f);
    lastAnimatedLevel = store.getInt("mapLevelAnimation");

    // An ended subscription takes its character back before the picture shows it.
    (void)CharacterSelection::settleSubscriptionCharacter(store);
    characterName = hubScreens::lobbyCharacterName();

    store.setBool("UnlimitedHearts", true);
    unlimitedHearts = store.getBool("UnlimitedHearts");
    // Without ghoulTown each entry puts this amount back to 3; with it the stored amount is left
    // alone.
    if (!ghoulTown) store.setInt("1tempZapfen", kStartPineCones);
    store.setBool("recording", false);
    recording = store.getBool("recording");
    engine::AudioEngine::shared().preload("Button.mp3");

    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // The origin is added because the visible area need not start at zero; the two edges are the
    // coordinates of its upper right corner.
    topEdge = visible.height + origin.y;
    rightEdge = visible.width + origin.x;
    tileUnit = kTileUnit;
    // The test of topEdge keeps a zero height out of the division.
    wide = topEdge > 0.0f && rightEdge / topEdge >= kWideRatio;
    insetX = wide ? kWideInsetX : 0.0f;
    insetY = wide ? kWideInsetY : 0.0f;
    tablet = ObjCppInterface::infoTabletOrPhone() == 2;
    busy = false;
    heartMaximum = kHeartMaximum;
    topBarOffset = kTopBarOffset;

    // Brings the level into the range 1 to maxLevels and writes the correction back. With
    // maxLevels 50 a stored 63 becomes 50, and a stored 0 becomes 1. A maxLevels of 0 or less sets
    // no upper limit.
    const int maxLevels = store.getInt("maxLevels");
    highestLevel = store.getInt("1tempLevel");
    if (maxLevels > 0 && highestLevel >= maxLevels) {
        highestLevel = maxLevels;
        store.setInt("1tempLevel", maxLevels);
    }
    if (highestLevel <= 0) {
        highestLevel = 1;
        if (store.getInt("1tempLevel") <= 0) store.setInt("1tempLevel", 1);
    }
    lastHearts = store.getInt("1tempLifes");
    lastState = store.getInt("1tempState");
    gems = store.getInt("tempGems");
    hearts = store.getInt("iHerzLifes");
    // Until the tutorial is finished each entry refills the hearts to 10, in the store and in the
    // field alike, so the row built later shows the same number.
    if (!store.getBool("tutorialFinish")) {
        store.setInt("iHerzLifes", kStartHearts);
        hearts = kStartHearts;
    }
    if (highestLevel == lastAnimatedLevel) {
        rateOffered = false;
    } else {
        if (store.getString("MapSceneRateIt") != "true") store.setString("MapSceneRateIt", "true");
        rateOffered = store.getString("MapSceneRateIt") == "true";
    }
    // One save after the last write covers the keys changed above.
    gameSupport::saveNow(kTag, "the lobby's entry");
}

// The shade batch comes first because the side and top shades are drawn through it. The top bar
// and the bottom row follow, then the ticks, and last the mode button, the score bar and the
// character.
void dailyChallengeScene::buildInterface() {
    shadeBatch = engine::SpriteBatchNode::create("MapBlackBack.png");
    if (shadeBatch != nullptr) addChild(shadeBatch, 5);
    rightShade = hubScreens::shade(shadeBatch, {rightEdge - 20.0f, topEdge - 70.0f}, {7.15f, 1.65f}, kShadeOpacity, 15);
    // Turned by 90 degrees, the long side of the shade (scale 7.15) runs down the right edge
    // behind the buttons there.
    if (rightShade != nullptr) rightShade->setRotation(90.0f);
    buildPromotionButton();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (ghoulTown) frames.addSpriteFramesWithFile("QX3_AssetsT.plist");
    frames.addSpriteFramesWithFile("QX3_Assets.plist");
    (void)hubScreens::shade(shadeBatch, {rightEdge / 2.0f, topEdge - 20.0f}, {100.65f, 1.65f}, kShadeOpacity, 0);
    buildTopBar();
    buildBottomRow();

    // These ticks are on the lobby's own schedule, so unscheduleAllCallbacks stops them together
    // when the lobby is left.
    schedule([this](float) { calculateHearts(); }, "calculateHearts", 0.5f);
    schedule([this](float) { updateCoinEvent(); }, "updateCoinEvent", 1.0f);
    if (eventMarker != nullptr) eventMarker->setVisible(hubScreens::eventMarkerShown(highestLevel));
    schedule([this](float dt) { Animation(dt); }, "Animation", kGemCountSeconds);
    scheduleUpdate();
    // pushBack and pushLocate return early while this is false.
    ready = true;
    pulse(backButton);
    pulse(playButton);

    gameModeButton = gameSupport::imageItem("changeToCampaignMode.png", [this](engine::Ref* s) { pushChangeGameMode(s); });
    if (gameModeButton != nullptr) {
        const engine::Size size = gameModeButton->getContentSize();
        hubScreens::caption(gameModeButton, "Campaign", 8.5f, {size.width / 2.0f, size.height / 2.0f - 31.0f});
        gameModeButton->setPosition(rightEdge - 31.0f - insetX, topEdge - 168.0f);
        gameModeButton->setScale(0.9f);
        (void)menuOf(this, gameModeButton, 1);
        // Comes after setScale, so the pulse swings around 0.9: 0.936 by 0.864 and the reverse.
        pulse(gameModeButton);
    }
    buildScoreBar();
    buildCharacter();
}

void dailyChallengeScene::buildTopBar() {
    const hubScreens::GemCounter counter = hubScreens::createGemCounter(this, gems, insetX, topEdge);
    gemIcon = counter.icon;
    gemLabel = counter.label;
    heartsRow = hubScreens::createHeartsRow(this, rightEdge, topEdge, topBarOffset, hearts, heartMaximum, false,
                                            heartSprites);

    heartButton = gameSupport::imageItem("button_heart.png", [this](engine::Ref* s) { pushHeart(s); });
    if (heartButton != nullptr) {
        heartButton->setPosition(hubScreens::heartButtonPlace(rightEdge, topEdge, topBarOffset));
        heartMenu = menuOf(this, heartButton, 11);
    }
    const hubScreens::GemButton gem = hubScreens::createGemButton(this, insetX, topEdge, [this](engine::Ref* s) { pushCoin(s); });
    gemButton = gem.button;
    eventMarker = gem.marker;
    characterButton = hubScreens::characterButton(this, {rightEdge - 30.0f - insetX, topEdge - 104.0f}, 7.225f,
                                                  [this](engine::Ref* s) { pushRedChar(s); });
    characterInfoBadge = hubScreens::characterBadge(characterButton, {0.0f, 0.0f});
}

void dailyChallengeScene::buildBottomRow() {
    // Scale of the corner shades. The negative factors mirror the picture: the left shade is
    // flipped vertically and the right one both ways, so one picture serves both corners.
    const float wideShade = wide ? 2.05f : 1.45f;
    backShade = hubScreens::shade(this, {35.0f, 20.0f}, {wideShade, -1.45f}, kShadeOpacity, 0);
    backButton = gameSupport::imageItem("BackMap.png", [this](engine::Ref* s) { pushBack(s); });
    if (backButton != nullptr) {
        backButton->setPosition(30.0f + insetX, 30.0f);
        (void)menuOf(this, backButton, 6);
    }
    playButton = gameSupport::imageItem("Button_Play_Tournament.png", [this](engine::Ref* s) { pushLocate(s); });
    if (playButton != nullptr) {
        playButton->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
        const float w = wide ? 12.0f : 0.0f;
        if (tablet) {
            playButton->setPosition(rightEdge / 2.0f + 98.0f, topEdge / 2.0f - 139.0f);
            playButton->setScale(0.74f);
        } else {
            // At a width of exactly 480 the button stands at 339, which is 20 left of the 359 the
            // general formula gives. The character, its shadow, the info button and the score bar
            // are shifted by the same 20, so these places have to change together.
            playButton->setPosition(rightEdge == 480.0f ? 339.0f + w : rightEdge / 2.0f + 119.0f + w,
                                    topEdge / 2.0f - 111.0f);
            playButton->setScale(0.78f);
        }
        (void)menuOf(this, playButton, 6);
    }
    playShade = hubScreens::shade(this, {rightEdge - 80.0f, 20.0f}, {-wideShade, -1.45f}, kShadeOpacity, 0);
    createWheelButton();
}

void dailyChallengeScene::buildPromotionButton() {
    // With every sibling product installed the lobby asks for patience.
    static constexpr hubScreens::Promotion kAllInstalled{"", "QX_1_PromoSmall.png", "Patience"};
    // The index chooses both the picture and the handler, so the handlers must stand in the order
    // of kPromotions. Index 1 shows the second promotion and calls pushPromoC; no index shows the
    // patience entry and calls pushPromoA. A promotion added without a handler would leave a null
    // method pointer at the end of the array.
    const std::optional<std::size_t> missing = hubScreens::firstMissingSibling();
    const hubScreens::Promotion& shown = missing ? hubScreens::kPromotions[*missing] : kAllInstalled;
    const std::array<void (dailyChallengeScene::*)(engine::Ref*), hubScreens::kPromotions.size()> handlers{
        &dailyChallengeScene::pushPromoB, &dailyChallengeScene::pushPromoC, &dailyChallengeScene::pushPromoD,
        &dailyChallengeScene::pushPromoE};
    const auto handler = missing ? handlers[*missing] : &dailyChallengeScene::pushPromoA;
    // The handler is captured by value because the local variable is gone by the time the button
    // is tapped.
    promoButton = hubScreens::promotionButton(shown, 7.225f, 33.0f,
                                              [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (promoButton == nullptr) return;
    promoButton->setPosition(rightEdge - 32.0f - insetX, topEdge - 35.0f);
    promoMenu = menuOf(this, promoButton, 15);
}

void dailyChallengeScene::buildCharacter() {
    const float w = wide ? 15.0f : 0.0f;
    const bool narrow = rightEdge == 480.0f;
    if (engine::Sprite* shadow = gameSupport::pictureSprite("CharShadow.png")) {
        shadow->setOpacity(125);
        shadow->setPosition(tablet ? engine::Vec2{rightEdge / 2.0f + 90.0f, topEdge / 2.0f - 64.0f}
                                   : engine::Vec2{narrow ? 331.0f + w : rightEdge / 2.0f + 111.0f + w, topEdge / 2.0f - 65.0f});
        addChild(shadow, 1);
        gameSupport::runOn(shadow, engine::RepeatForever::create(engine::Sequence::create(
                                       engine::ScaleTo::create(1.0f, 1.0f), engine::ScaleTo::create(1.0f, 1.04f))));
    }
    // The name becomes part of the file name: "A" gives Char_A_Daily.png. Each character also
    // needs a Char_A_Daily_2.png counterpart, which update shows for the blink.
    characterPicture = gameSupport::imageItem(formatted("Char_%s_Daily.png", characterName.c_str()),
                                              [this](engine::Ref* s) { pushRedChar(s); });
    if (characterPicture != nullptr) {
        characterPicture->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
        characterPicture->setScale(1.25f);
        characterPicture->setPosition(tablet ? engine::Vec2{rightEdge / 2.0f + 94.0f, topEdge / 2.0f - 13.0f}
                                             : engine::Vec2{narrow ? 335.0f + w : rightEdge / 2.0f + 115.0f + w,
                                                            topEdge / 2.0f - 14.0f});
        (void)menuOf(this, characterPicture, 1);
        // One round lasts 1.9 seconds: 0.2 up, 0.2 down and 1.5 at rest. ScaleTo takes absolute
        // scales, so the resting 1.25 must match the setScale above or the picture would jump.
        gameSupport::runOn(characterPicture, engine::RepeatForever::create(engine::Sequence::create(
                                                 engine::ScaleTo::create(0.2f, 1.265f), engine::ScaleTo::create(0.2f, 1.25f),
                                                 engine::DelayTime::create(1.5f))));
    }
    blinkCounter = 0;
    engine::MenuItem* info = gameSupport::imageItem("InfoDailyButton.png", [this](engine::Ref* s) { pushInfo(s); });
    if (info != nullptr) {
        info->setPosition(tablet ? engine::Vec2{rightEdge / 2.0f + 162.0f, topEdge / 2.0f + 59.0f}
                                 : engine::Vec2{narrow ? 403.0f + w : rightEdge / 2.0f + 183.0f + w, topEdge / 2.0f + 49.0f});
        (void)menuOf(this, info, 1);
    }
}

// Follows the same tablet, 480 and general cases as buildCharacter, so the bar stays above the
// figure. A screen of 568 by 320 is not wide and gives 284 + 123 = 407 and 160 + 72 = 232.
engine::Vec2 dailyChallengeScene::scoreBarPosition() const {
    if (tablet) return {rightEdge / 2.0f + 102.0f, topEdge / 2.0f + 82.0f};
    const float w = wide ? 15.0f : 0.0f;
    return {rightEdge == 480.0f ? 343.0f + w : rightEdge / 2.0f + 123.0f + w, topEdge / 2.0f + 72.0f};
}

void dailyChallengeScene::buildBackgrounds() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Frames are found by name. Dropping these sheets first means that the names looked up below
    // cannot be answered by another world's sheet; the first one is then loaded afresh.
    for (const char* sheet : {"QX3_World01.plist", "QX3_World02.plist", "QX3_World03.plist", "QX3_World04.plist",
                              "QX3_World05.plist", "QX3_World07.plist"})
        frames.removeSpriteFramesFromFile(sheet);
    frames.addSpriteFramesWithFile("QX3_World01.plist");
    if (engine::Sprite* sky = gameSupport::pictureSprite("Background_2.png")) {
        sky->setPosition(rightEdge / 2.0f, topEdge / 2.0f + (tablet ? 35.0f : 0.0f));
        // The factor multiplies the scale the sprite already has instead of replacing it. A tablet
        // enlarges both axes, a wide screen only the width.
        if (tablet) sky->setScale(sky->getScale() * 1.2f);
        else if (wide) sky->setScaleX(sky->getScaleX() * 1.2f);
        addChild(sky, -1);
    }
    const float hillX = tablet ? 235.0f : 175.0f;
    const float hillY = tablet ? 35.0f : -25.0f;
    for (const char* name : {"Background_1_1b.png", "Background_1_1a.png"}) {
        engine::Sprite* hill = gameSupport::pictureSprite(name);
        if (hill == nullptr) continue;
        const engine::Size size = hill->getContentSize();
        const bool second = std::string(name) == "Background_1_1a.png";
        // Sets the two halves side by side. With a width of 400 the centres are 200 and 599.5
        // before the shift, so the second half starts at 399.5 and overlaps the first by half a
        // point, which leaves no gap at the seam.
        hill->setPosition((second ? 1.5f * size.width - 0.5f : size.width / 2.0f) - hillX, size.height / 2.0f + hillY);
        addChild(hill, -1);
        // Both halves make the same move of 4 points out and back, so the seam stays closed while
        // they drift.
        gameSupport::runOn(hill, engine::RepeatForever::create(engine::Sequence::create(
                                     engine::MoveBy::create(10.0f, {4.0f, 0.0f}), engine::MoveBy::create(10.0f, {-4.0f, 0.0f}))));
    }
    if (engine::Sprite* lobby = gameSupport::pictureSprite("LobbyBG.png")) {
        const engine::Vec2 at = tablet ? engine::Vec2{rightEdge / 2.0f - 69.0f, topEdge / 2.0f - 14.0f}
                                : wide ? engine::Vec2{rightEdge / 2.0f - 28.0f, topEdge / 2.0f - 14.0f}
                                       : engine::Vec2{rightEdge / 2.0f - 52.0f, topEdge / 2.0f - 15.0f};
        lobby->setPosition(at.x, at.y - 92.0f);
        addChild(lobby, -1);
    }
    // On a width of 480 the clouds start at 30, 210, 360 and 530; the last begins beyond the right
    // edge and drifts in.
    for (float x : {30.0f, rightEdge / 3.0f + 50.0f, 2.0f * rightEdge / 3.0f + 40.0f, rightEdge + 50.0f}) addCloud(x);
}

void dailyChallengeScene::addCloud(float x) {
    // A cloud past the fourth is ignored.
    if (static_cast<int>(clouds.size()) >= kCloudCount) return;
    engine::Sprite* cloud = gameSupport::pictureSprite(formatted("Cloud_%d.png", engine::random() % 3 + 1));
    if (cloud == nullptr) return;
    cloud->setPosition(x, topEdge * kCloudLow + static_cast<float>(randomBelow(static_cast<int>(topEdge * kCloudBand))));
    addChild(cloud, -1);
    // The list holds its own reference and never receives null, which is why Wolken uses its
    // entries without a test.
    clouds.emplace_back(cloud);
}

void dailyChallengeScene::registerBackKey() {
    // A second call keeps the existing listener, so one Back press is not handled twice.
    if (m_keyListener) return;
    m_keyListener.reset(engine::EventListenerKeyboard::create());
    m_keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_keyListener.get(), this);
}

dailyChallengeScene::~dailyChallengeScene() {
    // A shop over this lobby goes with it.
    if (newCharPopupDC != nullptr && newCharPopupDC->getParent() == this) newCharPopupDC = nullptr;
    m_keyListener.reset();
    // During a change of scenes a newer lobby may already be published, and the old one must not
    // clear that pointer.
    Live::clearIfMine(this);
    clouds.clear();
    spareSprites.clear();
}

void dailyChallengeScene::loadWithProgressBarD() { Live::set(this); }

void dailyChallengeScene::update(float dt) {
    (void)dt;
    // Counts frames, not seconds, so the blink follows the frame rate. The second picture appears
    // at 300 and stays for 14 frames; at 314 the first one returns and the count starts again.
    ++blinkCounter;
    if (blinkCounter == kBlinkStart) {
        gameSupport::setItemPicture(characterPicture, formatted("Char_%s_Daily_2.png", characterName.c_str()));
    } else if (blinkCounter >= kBlinkEnd) {
        blinkCounter = 0;
        gameSupport::setItemPicture(characterPicture, formatted("Char_%s_Daily.png", characterName.c_str()));
    }
    Wolken();
}

void dailyChallengeScene::Wolken() {
    // The limits below are laid out for a width of 480, and this factor stretches them to the real
    // width.
    const float r = rightEdge / 480.0f;
    for (const auto& held : clouds) {
        engine::Sprite* cloud = held.get();
        if (edition == 1 || edition == 2) {
            float x = cloud->getPositionX();
            const bool offLeft = x < -75.0f * r;
            const bool offRight = x > 555.0f * r;
            if (offLeft || offRight) {
                // The cloud is set one step inside the opposite limit, so it does not wrap
                // straight back. At width 480 a cloud at -75.1 goes to 554 and drifts on to
                // 553.75. It also gets a new random height.
                x = offLeft ? 554.0f * r : -74.0f * r;
                cloud->setPosition(x, topEdge * kCloudLow +
                                          static_cast<float>(randomBelow(static_cast<int>(topEdge * kCloudBand))));
            }
            const float y = cloud->getPositionY();
            if (edition == 1 && !editionFolded) {
                cloud->setOpacity(200);
                // Higher clouds are drawn larger: at width 480 a height of 224 gives a scale of
                // about 0.98 and 319 gives about 1.23.
                cloud->setScale(y / (rightEdge * 0.8f) + 0.4f);
                cloud->setPositionX(cloud->getPositionX() - 0.25f);
            } else {
                // The height above a quarter of the top, kept within what an opacity holds.
                cloud->setOpacity(static_cast<std::uint8_t>(std::clamp(static_cast<int>(y - topEdge * 0.25f), 0, 255)));
                cloud->setScale(y / (rightEdge * 0.8f) + 0.1f);
                cloud->setPositionX(cloud->getPositionX() - 0.25f * r);
            }
        } else {
            // Half the drawn width is the margin, so a cloud changes sides only when it is wholly
            // out of sight. Its height stays as it was.
            const float half = 0.5f * cloud->getContentSize().width * cloud->getScale();
            if (cloud->getPositionX() < -half) cloud->setPositionX(rightEdge + half);
            else if (cloud->getPositionX() > rightEdge + half) cloud->setPositionX(-half);
            // Larger clouds drift faster: scale 1 moves 0.24 a frame, and scale 0.2 stands still.
            cloud->setPositionX(cloud->getPositionX() - 0.3f * (cloud->getScale() - 0.2f));
        }
    }
}

void dailyChallengeScene::Animation(float dt) {
    (void)dt;
    if (gemLabel == nullptr) return;
    // The label's text is itself the counter's state, so it has to stay a plain number. Code that
    // changes the gems only sets the field, and this tick brings the label after it; an empty text
    // reads as 0.
    const int shown = std::atoi(gemLabel->getString().c_str());
    if (shown == gems) return;
    gemLabel->setString(formatted("%d", hubScreens::countTowards(shown, gems)));
}

void dailyChallengeScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    // One press closes one layer: first a routed popup, then the level popup, then the information
    // panel. Only when none of them is open does the press leave the lobby.
    if (key != engine::KeyCode::Back) return;
    if (popupRouting::closeTopmostPopup()) return;
    if (levelPopup != nullptr) {
        pushClosePopupDelay(levelPopup);
        return;
    }
    if (infoPanel != nullptr) {
        // Both kinds of panel share infoPanel, so the flag decides which close handler belongs to
        // the open one.
        if (infoKindMission) pushCloseInfoMission(infoPanel);
        else pushCloseInfo(infoPanel);
        return;
    }
    if (!popupRouting::keepsScreen() && !leaving) pushBack(this);
}

void dailyChallengeScene::pushBack(engine::Ref* sender) {
    (void)sender;
    // A comic, a shop or the score's count keeps the lobby until it lets go.
    if (busy || !ready || levelPopup != nullptr || leaving) return;
    // The menu is made before anything here is given up, so if it cannot be made the lobby simply
    // carries on.
    engine::Scene* menu = MenuScene::scene();
    if (menu == nullptr) return;
    gameSupport::playEffect("Button");
    // Stops a second press during the fade from starting another change of scene. The live pointer
    // goes next, so that calls from outside no longer reach a lobby on its way out.
    leaving = true;
    Live::clearIfMine(this);
    unscheduleAllCallbacks();
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kMenuFadeSeconds, menu));
}

void dailyChallengeScene::pushLocate(engine::Ref* sender) {
    (void)sender;
    if (!ready || levelPopup != nullptr) return;
    // The tournament button opens level 1 with variant 0 whatever highestLevel is; the test above
    // keeps a second popup from being laid over an open one.
    pushLevel(1, 0);
}

void dailyChallengeScene::pushChangeGameMode(engine::Ref* sender) {
    (void)sender;
    if (busy || leaving) return;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    // Set at the tap and not after the 0.15 second delay, so a second tap or the Back key in
    // between does nothing.
    leaving = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameModeDelay),
                                       engine::CallFunc::create([this] { pushChangeGameModeDelay(); })));
}

void dailyChallengeScene::pushChangeGameModeDelay() {
    unscheduleAllCallbacks();
    // Withdrawn before the map is built, so nothing that runs during that build finds this lobby
    // through sharedInstance.
    Live::clearIfMine(this);
    engine::Scene* map = MapScene::scene();
    if (map == nullptr) return;
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kMenuFadeSeconds, map));
}

// The hub services below are each a hub part of their own; the lobby answers what the shell and
// the popups ask of it, and its buttons say they were pressed.

