/*
 * Loads the world map behind a progress bar and ends with a scene that takes input. init puts up
 * the loading screen and starts a chain of timed stages, A to D, in which each queues the next, so
 * frames can be drawn between them. The heavy work sits in stage C, which first reads and resets
 * stored settings, then builds the world in one go from the members this filled. Stage D publishes
 * the scene through LivePointer and fades the loading screen out; goInteractive then removes it,
 * installs the listeners and sets ready. Each of the four stages ends the chain if the director
 * has lost its view.
 */
#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/TextureCache.h>

#include <array>
#include <string_view>

#include "app/CharacterSelection.h"
#include "app/GameApplication.h"
#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"
#include "menu/MenuScene.h"
#include "menu/MenuSceneQX2.h"
#include "popups/popupRouting.h"

// The name alone is enough here: the type is only used to pick which LivePointer to clear.
class gameGUI;

namespace {

using objcppwrapper::ObjCppInterface;

constexpr float kTileUnit = 27.0f;  // design units per tile until the build reads "tileSize"
constexpr float kScaleDivisor = 2.0f;
constexpr int kHeartsMaximum = 10;
constexpr int kTopBarOffset = 10;
constexpr int kWideInset = 25;
constexpr float kWideScreenRatio = 2.0f;
constexpr int kTorches = 3;  // "1tempZapfen" at every entry outside ghoulTown mode

// Draw order of the loading screen, backdrop lowest.
constexpr int kZBackdrop = 9000;
constexpr int kZLogo = 9001;
constexpr int kZFill = 9001;
// Must lie between fill and bar: the cover hides the yellow fill and uncovers it as it slides
// right, while the bar's frame stays on top of both.
constexpr int kZCover = 9002;
constexpr int kZBar = 9003;
constexpr int kZText = 9004;
constexpr float kFadeInSeconds = 0.05f;
constexpr float kFadeOutDelay = 0.4f;
constexpr float kFadeOutSeconds = 0.4f;
constexpr float kLoadingTextSize = 11.5f;

// The chain: each stage moves the cover by a share of the bar, then waits for the next.
struct StageStep {
    // Fraction of the on-screen width of progressBack, added to wherever the cover stands when the
    // move starts.
    float share;
    float moveSeconds;
    // Counted from the moment the stage queues its successor, not from the end of the move, so
    // moves of neighbouring stages overlap.
    float delayBeforeNext;
};
// The waits alone add up to 0.05 + 0.2 + 1.0 + 0.5 = 1.75 s up to stage D, and kInteractiveAfter
// makes it 2.75 s until input; the time the build takes comes on top.
constexpr StageStep kInitStep{0.25f, 1.5f, 0.05f};
constexpr StageStep kStepA{1.0f / 3.0f, 1.0f, 0.2f};
constexpr StageStep kStepB{1.0f / 3.0f, 5.0f, 1.0f};
constexpr StageStep kStepC{0.25f, 2.0f, 0.5f};
// Has to stay above kFadeOutDelay + kFadeOutSeconds, 0.4 + 0.4 = 0.8 s, or goInteractive would
// remove the loading nodes in the middle of their fade.
constexpr float kInteractiveAfter = 1.0f;  // after stage D

// Build steps that wait.
constexpr float kStartLockSeconds = 1.5f;
constexpr float kMusicAfter = 2.0f;

// The map layer's start and the faint veil over the world.
constexpr float kStartZoomTutorial = 0.94f;
constexpr float kStartZoom = 1.01f;
constexpr int kZVeil = 3;
constexpr engine::Color4B kVeilColour{220, 220, 220, 10};

// Music volumes by edition rule.
constexpr float kFoldedMusicVolume = 0.3f;
constexpr float kEditionOneMusicVolume = 0.25f;

// init picks an index with a literal 5, so the size here and that number must change together.
// "Build world" is listed twice and so fills two of the five slots.
constexpr std::array<std::string_view, 5> kLoadingTexts = {"Wake up Pim . . .", "Build world . . .",
                                                           "Place islands . . .", "Plant trees . . .",
                                                           "Build world . . ."};

// Popups that keep a flag of their own while open; the map is entered with none open.
constexpr std::string_view kPopupFlags[] = {"charPopup",  "inGame",     "CoinPopup",
                                            "subscriptionPopup", "eventPopup", "heartPopup",
                                            "wheelPopup", "giftPopup",  "giftPopupReward"};
constexpr std::string_view kCheckpointKeys[] = {"xCheckPointPlayer", "YCheckPointPlayer", "xCheckPointMap",
                                                "YCheckPointMap"};
constexpr std::string_view kPotFlags[] = {"1tempTopf1", "1tempTopf2", "1tempTopf3"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The app is shutting down when the director has lost its view; loading then stops quietly.
bool viewGone() { return !engine::Director::getInstance().hasView(); }

// Accepts null, so a loading picture that could not be created is simply left out.
void fadeInFromClear(engine::Node* node) {
    if (node == nullptr) return;
    node->setOpacity(0);
    node->runAction(engine::FadeTo::create(kFadeInSeconds, 255));
}

// Run while the loading screen is up, in stage A and again just before the build, so that textures
// nobody holds any more do not take up memory beside the map's.
void freeUnusedTextures() {
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::Director::getInstance().purgeCachedData();
}

/// Starts "MainMenu" looped and keeps its id where the other screens stop it.
void playMenuMusic() {
    // With music off the track still starts, at volume 0. That way there is a valid id to store,
    // and setMusicVolume can make it audible later without a restart.
    const float volume = settings().getBool("Music") ? 1.0f : 0.0f;
    const int id = engine::AudioEngine::shared().play("MainMenu.mp3", true, volume);
    settings().setInt("BackgroundVariable", id);
}

// Works on whichever track last stored its id, so it also reaches music that was already playing
// when the map was entered.
void setMusicVolume(float volume) {
    engine::AudioEngine::shared().setVolume(settings().getInt("BackgroundVariable"), volume);
}

}  // namespace

// Only the loading screen is made here; the map's members are not ready for use until stage C has
// run. ready stays false until goInteractive.
bool MapScene::init() {
    if (!Scene::init()) return false;
    setName("MapScene");
    ready = false;
    setzeAllesAufNULL();

    // Requested this early so the ads have the whole loading time to arrive: stage D asks whether
    // the rewarded video is ready, and Play starts the interstitial.
    ObjCppInterface::loadInterstitial();
    ObjCppInterface::createAdView();
    ObjCppInterface::loadNewRewardedVideo();

    readScreen();
    tileUnit = kTileUnit;
    // The raw stored value; readEntrySettings later folds 2 into 1.
    edition = settings().getInt("QX_Version");
    ObjCppInterface::isOnlineInternetCheck();

    const auto text = kLoadingTexts[static_cast<std::size_t>(engine::random() % 5)];
    createLoadingScreen(std::string(text));
    moveProgressCover(kInitStep.moveSeconds, kInitStep.share);
    runStageAfter(kInitStep.delayBeforeNext, &MapScene::loadWithProgressBarA);
    return true;
}

// Gives the right and top edges of the visible area, not its size: 480 wide with an origin of 20
// yields 500.
void MapScene::readScreen() {
    auto& director = engine::Director::getInstance();
    screenHeight = director.getVisibleSize().height + director.getVisibleOrigin().y;
    screenWidth = director.getVisibleSize().width + director.getVisibleOrigin().x;
}

void MapScene::createLoadingScreen(const std::string& text) {
    const float w = screenWidth;
    const float h = screenHeight;

    loadingBackdrop = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, w, h);
    if (loadingBackdrop != nullptr) addChild(loadingBackdrop, kZBackdrop);

    loadingLogo = engine::Sprite::create("Loading.png");
    if (loadingLogo != nullptr) {
        loadingLogo->setPosition(w / 2.0f - 3.0f, h * 0.65f);
        addChild(loadingLogo, kZLogo);
    }

    const engine::Vec2 bar{w / 2.0f, h / 2.0f - 25.0f};
    progressBack = engine::Sprite::create("progressBack.png");
    if (progressBack != nullptr) {
        progressBack->setPosition(bar);
        progressBack->setScaleY(0.9f);
        addChild(progressBack, kZBar);
    }

    progressFill = engine::Sprite::create("progressYellow.png");
    if (progressFill != nullptr) {
        progressFill->setPosition(bar.x - 3.5f, bar.y + 0.5f);
        progressFill->setScale(1.0f, 1.2f);
        addChild(progressFill, kZFill);
    }

    progressCover = engine::Sprite::create("progressBack_black.png");
    if (progressCover != nullptr) {
        // Anchored at its left edge, so the position set below is where the black begins, and
        // moving the cover right uncovers the fill from the left.
        progressCover->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        const float ownWidth = progressCover->getContentSize().width;
        progressCover->setPosition(w / 2.0f - 28.0f - ownWidth / 3.0f, h / 2.0f - 24.5f);
        progressCover->setScaleY(progressCover->getScaleY() * 1.3f);
        addChild(progressCover, kZCover);
    }

    loadingLabel = engine::Label::createWithTTF(text, "baker book.ttf", kLoadingTextSize);
    if (loadingLabel != nullptr) {
        loadingLabel->setPosition(w / 2.0f, h / 2.0f - 50.0f);
        addChild(loadingLabel, kZText);
    }

    for (engine::Node* node : std::initializer_list<engine::Node*>{loadingBackdrop, loadingLogo, progressFill,
                                                                    progressCover, progressBack, loadingLabel})
        fadeInFromClear(node);
}

void MapScene::moveProgressCover(float seconds, float shareOfBar) {
    if (progressCover == nullptr) return;
    // The bounding box includes the sprite's scale. A bar 120 wide and a share of 0.25 move the
    // cover 30 to the right; without a bar the width is 0 and the cover stays put.
    const float barWidth = progressBack != nullptr ? progressBack->getBoundingBox().size.width : 0.0f;
    const engine::Vec2 from = progressCover->getPosition();
    progressCover->runAction(
        engine::MoveTo::create(seconds, engine::Vec2{from.x + barWidth * shareOfBar, from.y}));
}

// The wait is an action on the scene itself, and the callback holds a bare this, so it relies on
// the scene being alive when it fires.
void MapScene::runStageAfter(float seconds, void (MapScene::*stage)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, stage] { (this->*stage)(); })));
}

void MapScene::loadWithProgressBarA() {
    if (viewGone()) return;
    freeUnusedTextures();
    moveProgressCover(kStepA.moveSeconds, kStepA.share);
    runStageAfter(kStepA.delayBeforeNext, &MapScene::loadWithProgressBarB);
}

// Loads nothing: it gives the loading screen a second on display before stage C blocks the frame.
// Its 5 s move is meant to outlast the stage and is cut short when stage D hides the cover.
void MapScene::loadWithProgressBarB() {
    if (viewGone()) return;
    moveProgressCover(kStepB.moveSeconds, kStepB.share);
    runStageAfter(kStepB.delayBeforeNext, &MapScene::loadWithProgressBarC);
}

// --- stage C: what entering the map resets, then the build -------------------------------------

void MapScene::resetHandOverKeys() {
    engine::SettingsStore& store = settings();
    store.setBool("mergeTileMaps", false);
    store.setInt("levelPart", 1);
    store.setInt("1tempPotsInThisParts", 0);
    store.setBool("Bossfight", false);
}

// Besides the popup flags this marks the map as the current scene and zeroes the checkpoint
// positions, so no level inherits a place from an earlier one.
void MapScene::resetPopupFlags() {
    engine::SettingsStore& store = settings();
    for (std::string_view flag : kPopupFlags) store.setBool(std::string(flag), false);
    store.setBool("Mapscene", true);
    store.setBool("dailyChallengeScene", false);
    store.setInt("1tempCheck", 0);
    for (std::string_view flag : kPotFlags) store.setBool(std::string(flag), false);
    for (std::string_view key : kCheckpointKeys) store.setFloat(std::string(key), 0.0f);
}

// Must run before buildWorld, which relies on values set here such as edition, ghoulTown,
// tutorialLevel and lastAnimatedLevel. Several keys are read once and then cleared, so the order
// of read and reset matters, and a second call would see different values.
void MapScene::readEntrySettings() {
    engine::SettingsStore& store = settings();
    foldedEdition = false;
    // Edition 2 behaves as 1 from here on, with foldedEdition telling them apart. Only the member
    // changes; the stored "QX_Version" remains 2.
    if (edition == 2) {
        edition = 1;
        foldedEdition = true;
    }
    resetHandOverKeys();
    // The level's score change counts at once, a lost one too; leaving or a kill loses nothing.
    eloSettled = hubScreens::settleEloPoints();
    // An ended subscription takes its character back before the head shows it.
    (void)CharacterSelection::settleSubscriptionCharacter(store);
    ObjCppInterface::disableAds();
    if (!store.getString("userLevelTracking").empty())
        ObjCppInterface::sendeFireBaseUser("LevelTrackingUser", "leveltracking");

    leaving = false;
    maxLevel = store.getInt("maxLevels");
    // Asks the store, not the member, so a folded edition 2 does not load the medals.
    if (store.getInt("QX_Version") == 1) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("medals.plist");
    store.setInt("timeTries", 0);
    scaleDivisor = kScaleDivisor;
    comeFromMenu = true;
    // When the menu set this flag its music plays on and startMapMusic starts no track. Otherwise
    // the old track is stopped here and the map's begins two seconds after the build.
    if (!store.getBool("comeFromMain")) {
        engine::AudioEngine::shared().stop(store.getInt("BackgroundVariable"));
        comeFromMenu = false;
    }
    // Good for one entry: unless it is set again, the next entry counts as not coming from the
    // menu.
    store.setBool("comeFromMain", false);
    // The level interface is gone; its live pointer is cleared without the map knowing it.
    LivePointer<gameGUI>::clear();

    firstVisit = false;
    // Emptied before the build, so code that tests them does not meet pointers from before.
    tutorialFinger = tutorialBubble = characterInfoBadge = levelPopupPart = nullptr;
    store.setBool("bockerlBoos", false);
    ghoulTown = store.getBool("ghoulTownEnabled");
    tutorialLevel = store.getInt("tutorialVar");
    MenuScene::setSharedHelperToNULL();
    MenuSceneQX2::setSharedHelperToNULL();

    levelsPerWorld = store.getInt("levelPerBonus");
    // Relies on the folding above, so edition 2 also takes the single spacing. With 10 levels per
    // world the result is 10 there and in ghoulTown, and 20 in other editions.
    bonusSpacing = (edition == 1 || ghoulTown) ? levelsPerWorld : 2 * levelsPerWorld;
    characterChangeLevel = 0;
    alternativeRequest = false;
    storyPending = false;

    alternativeWon = false;
    alternative1B = alternative4B = 0;
    if (ghoulTown) {
        alternativeWon = store.getBool("alternativeLevel");
        alternative1B = store.getInt("ALternativ1B");
        alternative4B = store.getInt("ALternativ4B");
        // The member keeps the 2 for this visit while the store drops to 1, so whatever depends on
        // 2 happens on one entry only. The same goes for the line below.
        if (alternative1B == 2) store.setInt("ALternativ1B", 1);
        if (alternative4B == 2) store.setInt("ALternativ4B", 1);
    }
    // Cleared only after the ghoulTown branch has read it; moved up, alternativeWon would be false
    // every time.
    store.setBool("alternativeLevel", false);
    store.setInt("BonusLevel", 0);
    resetPopupFlags();

    lastAnimatedLevel = store.getInt("mapLevelAnimation");
    busy = false;
    store.setBool("UnlimitedHearts", true);
    unlimitedHearts = store.getBool("UnlimitedHearts");
    if (!ghoulTown) store.setInt("1tempZapfen", kTorches);
    store.setBool("recording", false);
    recording = store.getBool("recording");

    ObjCppInterface::hideStatusBar();
    freeUnusedTextures();
    engine::AudioEngine::shared().preload("Button.mp3");

    readScreen();
    tileUnit = static_cast<float>(store.getInt("tileSize"));
    // The height test avoids a division by zero. 812 x 375 gives about 2.17 and gets the inset of
    // 25; 667 x 375 gives about 1.78 and gets none.
    wideScreen = screenHeight > 0.0f && screenWidth / screenHeight >= kWideScreenRatio;
    inset = wideScreen ? kWideInset : 0;
    ObjCppInterface::disableAds();
    // Released by a timer that buildWorld sets, 1.5 s after the build.
    startLock = true;

    // Zero, which is also what an unset counter would look like, is filled up to 10; any other
    // count is kept.
    if (store.getInt("availableHearts") == 0) store.setInt("availableHearts", kHeartsMaximum);
    heartsMaximum = kHeartsMaximum;
}

// If loadWorldMap fails there is neither position, zoom nor veil, and the build goes on with the
// next step.
void MapScene::createTileMapLayer() {
    if (!loadWorldMap()) return;
    const float zoom = tutorialLevel != 0 ? kStartZoomTutorial : kStartZoom;
    tileMap->setPosition(screenWidth / 2.0f, screenHeight / 2.0f);
    tileMap->setScale(zoom);
    // Far larger than the screen and a child of the tile map, so it scrolls and zooms with the
    // world and still covers it. On 800 x 400 it measures 4000 x 8000 and starts at -600, -600 in
    // the map's own coordinates.
    veil = engine::LayerColor::create(kVeilColour, 5.0f * screenWidth, 20.0f * screenHeight);
    if (veil != nullptr) {
        veil->setPosition(-1.5f * screenHeight, -1.5f * screenHeight);
        veil->setVisible(!ghoulTown);
        tileMap->addChild(veil, kZVeil);
    }
}

// Runs in a single call, so no frame is drawn until it returns. The steps share members, and the
// tile map is loaded ahead of the head, special tiles and node scans; keep the order when adding a
// step.
void MapScene::buildWorld() {
    createTopBars();
    topBarOffset = kTopBarOffset;
    createPromotionButton();
    loadMapSheets();
    createTopBar();
    readLevelsAndFriends();
    createCounters();
    createTileMapLayer();
    createHeroHead();
    recountGoldPots();
    createPotsPanel();
    createSpecialTiles();
    updateCharacterInfo();
    createMapBatches();
    unlockTournament();
    scanPromotionsFogAndStories();
    scanNodesAndPaths();
    mergeNodeLabels();
    // Zero in "mapLevelAnimation" means no level has been animated yet, which is taken as the
    // first visit.
    if (lastAnimatedLevel == 0) placeHeadOnFirstVisit();
    createButtons();
    startScrollPosition();
    scheduleUpdate();
    treasureState = 0;
    schedule([this](float dt) { Animation(dt); }, "Animation", 0.1f);
    startHeadWalk();
    scheduleOnce([this](float) { startLock = false; }, kStartLockSeconds, "startLock");
    scheduleOnce([this](float) { startMapMusic(); }, kMusicAfter, "mapMusic");
    startButtonPulse();
    createRateMenu();
    createTournamentButton();
    storeFriends();
    // A folded edition 2 also has edition 1 here, hence the second test that keeps it out.
    if (edition == 1 && !foldedEdition) ObjCppInterface::saveToiCloud();
}

void MapScene::loadWithProgressBarC() {
    if (viewGone()) return;
    readEntrySettings();
    buildWorld();
    // Started after the build, so the move is not used up while the frame is blocked.
    moveProgressCover(kStepC.moveSeconds, kStepC.share);
    runStageAfter(kStepC.delayBeforeNext, &MapScene::loadWithProgressBarD);
}

void MapScene::startMapMusic() {
    // The timer fires about half a second after input opens, so a level may already have been
    // started; pushStartLevel sets comeFromMenu to stop the track. The live pointer, set in stage
    // D, confirms that this is still the current map.
    const bool play = !comeFromMenu && LivePointer<MapScene>::is(this);
    const bool music = settings().getBool("Music");
    if (play) playMenuMusic();
    // The volume is set even if no track was started here, since music carried over from the menu
    // needs the map's level too. With its setting on, a folded edition gets 0.3, edition 1 gets
    // 0.25 and the rest 1.0.
    if (foldedEdition) {
        setMusicVolume(music ? kFoldedMusicVolume : 0.0f);
    } else if (edition == 1) {
        // Edition 1 goes by "Sound" here, not "Music", and passes the same value on to the
        // application.
        const bool sound = settings().getBool("Sound");
        setMusicVolume(sound ? kEditionOneMusicVolume : 0.0f);
        if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = sound ? 1 : 0;
    } else {
        setMusicVolume(music ? 1.0f : 0.0f);
    }
}

// --- stage D -----------------------------------------------------------------------------------

void MapScene::fadeOutLoadingScreen() {
    for (engine::Node* node : std::initializer_list<engine::Node*>{loadingBackdrop, loadingLogo, progressBack,
                                                                    loadingLabel, progressFill})
        gameSupport::runOn(node, gameSupport::fadeAfter(kFadeOutDelay, kFadeOutSeconds, 0));
    // Hidden at once instead of faded: the fill then shows in full, so the bar looks complete
    // during the 0.4 s before the rest fades, wherever the cover had got to.
    gameSupport::setOpacity(progressCover, 0);
}

void MapScene::goInteractive() {
    gameSupport::removeNode(loadingBackdrop);
    gameSupport::removeNode(loadingLogo);
    gameSupport::removeNode(progressBack);
    gameSupport::removeNode(progressCover);
    gameSupport::removeNode(progressFill);
    gameSupport::removeNode(loadingLabel);

    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // Created once and kept; the guard stops a repeated call from registering a second listener
    // and handling each touch twice.
    if (!touchListener) {
        touchListener.reset(engine::EventListenerTouchAllAtOnce::create());
        touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesBegan(t, e);
        };
        touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesMoved(t, e);
        };
        touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesEnded(t, e);
        };
        touchListener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesCancelled(t, e);
        };
        dispatcher.addEventListenerWithSceneGraphPriority(touchListener.get(), this);
        // A drag that starts on one of the map's buttons still scrolls the map.
        popupRouting::shareMenuTouches();
    }
    if (!keyListener) {
        keyListener.reset(engine::EventListenerKeyboard::create());
        keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            onKeyReleased(key, event);
        };
        dispatcher.addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    }
    if (GameApplication* app = GameApplication::sharedInstance()) {
        app->createDailyRewardPopup();
        if (app->notificationsPending != 0) {
            // Cleared before the call, so a later pass through here does not start the
            // notifications again.
            app->notificationsPending = 0;
            app->startNotifications();
        }
    }
    touchListener->setEnabled(true);
    // Set last, once the listeners exist and the loading nodes are gone; pushStartLevel takes it
    // back when a level starts.
    ready = true;
}

void MapScene::loadWithProgressBarD() {
    if (settings().getInt("chineseVersion") == 1) hideHeartsForChina();
    if (viewGone()) return;
    // From here other code can reach the map through LivePointer. It comes after the build, so
    // nobody finds a half-built map, and well before the music timer checks it.
    LivePointer<MapScene>::set(this);
    // The gift appears only if the video requested in init has arrived by now; this is not asked
    // again here later.
    if (ObjCppInterface::rewardVideoReady()) createDailyGift();
    fadeOutLoadingScreen();
    scheduleOnce([this](float) { goInteractive(); }, kInteractiveAfter, "interactive");
}
