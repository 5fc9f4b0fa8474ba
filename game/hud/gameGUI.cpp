/*
 * Sets up the in-level interface: init clears the node pointers, installs the touch and key
 * listeners, copies the level's settings into fields, builds the HUD and starts the clock,
 * tutorial pictures and animation tick. The order inside init matters, because later steps read
 * fields that earlier ones fill, such as edition, levelNumber and the listeners. The settings
 * store is the source of the level's options, and a few steps also write to it, such as tutorial
 * progress and a free boost. The interface becomes reachable through sharedInstance only as the
 * last step of init.
 */
#include "hud/gameGUI.h"

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/gameTutorial.h"
#include "hud/hudSupport.h"
#include "level/levelFacts.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <array>
#include <iterator>
#include <string_view>

namespace {

constexpr float kTutorialDelay = 3.5f;
// Seconds between animation ticks: 10 a second in edition 1, 14 in the others.
constexpr float kTickEdition1 = 0.1f;
constexpr float kTickOther = 1.0f / 14.0f;
// Loaded into killCooldown at the start, and only when no recording runs.
constexpr int kStartKillCooldown = 480;
using levelFacts::kTileUnit;
constexpr float kWideInsetX = 30.0f;
constexpr float kWideInsetXEdition1 = 17.0f;
constexpr float kWideInsetY = 18.0f;
constexpr int kPineconeCap = 20;
constexpr int kPineconeCapWithPack = 100;

// Clock start values, seconds.
constexpr int kClockLong = 280;
constexpr int kClockShort = 170;
constexpr int kClockTimeItem = 100;
constexpr int kClockExtraSeventh = 50;
constexpr int kClockExtra = 30;
constexpr int kClockBonusShort = 25;
constexpr int kClockBonusGhoul = 50;
constexpr int kClockBonus = 20;
constexpr int kLevelsPerClockRound = 20;

// The costume of the level: the first key set wins, else the last number.
constexpr std::array<std::string_view, 7> kCostumeKeys = {
    "IAPOriginalPimEnabled", "IAPKidPimEnabled",   "IAPGirlPimEnabled",  "IAPSuperPimEnabled",
    "IAPRoboterPimEnabled",  "IAPAngelPimEnabled", "IAPZombiePimEnabled"};
// Taken when none of the seven keys is set, so characterNumber is always 1 to 8 after
// readLevelSettings.
constexpr int kLastCostume = 8;

constexpr std::array<std::string_view, 14> kPreloadedEffects = {
    "CoinCollect", "PineconeCollect",      "SecondsRemaining", "CollectingLife", "GoldCupCollecting",
    "Intro",       "LooseShamrock",        "GameOver",         "GetALife",       "Pause",
    "Continue",    "GoldCupLevelComplete", "countWon",         "LostALife"};

// Tutorial levels 2 to 5 offer one boost each (none of A to C in the last), with one in stock.
struct TutorialBoostRow {
    // Compared with tutorialNumber; a number without a row leaves the flags and stocks alone.
    int tutorial;
    bool a, b, c;
    std::string_view stock;
};
constexpr TutorialBoostRow kTutorialBoosts[] = {
    {2, true, false, false, "BoostA"},
    {3, false, true, false, "BoostB"},
    {4, false, false, true, "BoostC"},
    {5, false, false, false, "BoostD"},
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

gameGUI* gameGUI::createGameGUI() { return engine::createAutoreleased<gameGUI>(); }

gameGUI* gameGUI::sharedInstance() { return LivePointer<gameGUI>::get(); }

void gameGUI::setSharedHelperToNULL() { LivePointer<gameGUI>::clear(); }

// Only forgets the pointers and removes no node, so it belongs before the HUD is built: called
// later, it would leave nodes on screen that nothing here can reach. It also clears the shared
// pointer, which init sets again at its end.
void gameGUI::setzeAllesAufNULL() {
    LivePointer<gameGUI>::clear();
    storyPopGame = nullptr;
    newGameTutorial = nullptr;
    livesLabel = nullptr;
    livesHead = nullptr;
    heartIcon1 = heartIcon2 = heartIcon3 = nullptr;
    helmetIcon = nullptr;
    pineconeIcon = nullptr;
    pineconeLabel = nullptr;
    coinIcon = nullptr;
    coinLabel = nullptr;
    gemIcon = nullptr;
    gemLabel = nullptr;
    goldPotIcon1 = goldPotIcon2 = goldPotIcon3 = nullptr;
    medalBatch = nullptr;
    medalIcon = nullptr;
    clockIcon = nullptr;
    timeLabel = nullptr;
    scoreLabel = nullptr;
    pauseButton = nullptr;
    blackBack = nullptr;
    editionPauseButton = nullptr;
    rightButtonSprite = leftButtonSprite = jumpButtonSprite = throwButtonSprite = nullptr;
    rightButtonOverlay = leftButtonOverlay = jumpButtonOverlay = throwButtonOverlay = nullptr;
    boostMenu = nullptr;
    boostItemA = boostItemB = boostItemC = boostItemD = nullptr;
    pauseMenu = nullptr;
    resumeItem = retryItem = mainMenuItem = soundItem = musicItem = nullptr;
    nextItem = shareItem = shareItem2 = recordItem = nullptr;
    pauseLivesLabel = pauseWorldLabel = pauseLevelLabel = nullptr;
    pauseShade = nullptr;
    waitOverlay = nullptr;
    topBand = bottomBand = fullCover = nullptr;
    progressBack = progressFill = progressRainbow = progressHead = progressFlag = nullptr;
    flagPole = nullptr;
    levelNameLabel = nullptr;
    progressMenu = nullptr;
    progressItem = nullptr;
    retryPenaltyBadge = leavePenaltyBadge = nullptr;
    bossBarBack = bossBarFrame = bossBarFill = nullptr;
    letterDark.fill(nullptr);
    letterLight.fill(nullptr);
    topShade = nullptr;
    quickChooseMenu = nullptr;
    speedCountdownLabel = nullptr;
    stopwatchLabels.fill(nullptr);
    countdownPicture = nullptr;
    playOnTimeLabel = nullptr;
    quickBoostItem = nullptr;
    boardBack = offerBubble = offerFreeLabel = boardTitle = boardLock = boardMenuPicture = nullptr;
    offerPriceLabel = boardWorldLabel = boardLevelLabel = boardLivesLabel = boardHeartsLabel = nullptr;
    heartFullPicture = heartLeftHalf = heartRightHalf = boardLifePicture = pointingFinger = nullptr;
    extraHeartMenu = gemRewardMenu = nullptr;
    extraHeartItem = gemRewardItem = rewindItem = giveUpItem = forwardItem = nullptr;
    quickBoostMenu = nullptr;
    quickChooseItems.fill(nullptr);
    tutorialBoxA = tutorialBoxB = tutorialBoxC = tutorialShade = nullptr;
    pauseBoard = pauseTitle = pauseWorldWord = pauseCorner = videoFramePicture = nullptr;
    pauseDashLabel = nullptr;
    autoPauseMenu = nullptr;
    autoPauseItem = nullptr;
    restartBoard = errorPanel = nullptr;
    tutorialFinger = tutorialBubble = nullptr;
    tutorialSkipMenu = nullptr;
    tutorialSkipItem = nullptr;
    tutorialText = tutorialBack = tutorialPicture = nullptr;
    introDailyPicture = introClockIcon = introTitle = introCharacter = introBossPreview = nullptr;
    introReadyPicture = nullptr;
    introClockLabel = introDashLabel = introWorldLabel = introLevelLabel = introHeartsLabel = nullptr;
    wonBack = wonCaption = wonHeadline = medalDark = medalLit = wonEditionPicture = eloBadge = nullptr;
    darkPots.fill(nullptr);
    litPots.fill(nullptr);
    eloLabel = nullptr;
    vipMenu = wonShareMenu = timeBackMenu = promoMenu = nullptr;
    timeBackHeadline = videoBadge = boostBadgeA = boostBadgeB = nullptr;
}

bool gameGUI::init() {
    if (!Layer::init()) return false;
    setzeAllesAufNULL();

    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // Created before scheduleTutorialPictures, which makes this listener swallow touches.
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener, this);
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener, this);
    keyPadLocked = false;
    keyListener->setEnabled(true);

    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("performanceSheet.plist");
    // Comes early because the rewind tries, screen insets, sounds and clock below depend on the
    // edition, look and daily flag it reads.
    readLevelSettings();
    rewindTriesLeft = dailyPieces ? kRewindTriesDaily : kRewindTries;
    objcppwrapper::ObjCppInterface::hideStatusBar();
    resetAll();
    // A missing or negative number counts as level 1, so the clock's remainder is never negative.
    if (levelNumber <= 0) levelNumber = 1;
    takeScreenMeasures();
    preloadSounds();
    applyAudioOptions();
    // Runs before buildHud, so that the HUD is built with the tutorial's availability flags and
    // stock already in place.
    offerTutorialBoosts();
    buildHud();
    if (settings().getBool("recording")) {
        pushRecord(this);
        // On Android the flag is cleared again after pushRecord, so the block for the unrecorded
        // case below runs there as well.
        if (objcppwrapper::ObjCppInterface::isAndroid() != 0) recording = false;
    }
    // Writes the start time into timeLabel, so it has to follow the building of the HUD.
    setClockStartValue();
    scheduleTutorialPictures();
    schedule([this](float dt) { animationTick(dt); }, "animationTick",
             edition == 1 ? kTickEdition1 : kTickOther);
    if (!recording) {
        // Takes the present count as the starting point, so kills made before now are not seen as
        // new.
        killsSeen = kills;
        highlightFrames = 1;
        killCooldown = kStartKillCooldown;
    }
    // Last, so that nobody gets a half-built interface from sharedInstance.
    LivePointer<gameGUI>::set(this);
    return true;
}

gameGUI::~gameGUI() {
    // Clears the shared pointer only if it still points here; a newer interface may have
    // registered before this one is destroyed.
    LivePointer<gameGUI>::clearIfMine(this);
    // The dispatcher lets go of the listeners with the node; the fields only observed them.
    touchListener = nullptr;
    keyListener = nullptr;
    // The comic and the tutorial picture laid over this layer go with it.
    if (storyPopGame != nullptr && storyPopGame->getParent() == this) storyPopGame = nullptr;
    if (newGameTutorial != nullptr && newGameTutorial->getParent() == this) newGameTutorial = nullptr;
}

// Copies the level's options from the store into fields. Later changes in the store do not reach
// these fields until it runs again.
void gameGUI::readLevelSettings() {
    bonusLevel = settings().getInt("BonusLevel");
    maxHearts = settings().getInt("availableHearts");
    boostAAvailable = settings().getBool("BoostAavailable");
    boostBAvailable = settings().getBool("BoostBavailable");
    boostCAvailable = settings().getBool("BoostCavailable");
    dailyPieces = settings().getBool("mergeTileMaps");
    ghoulTownLook = settings().getBool("ghoulTownEnabled");
    edition = settings().getInt("QX_Version");
    alternativeLevel = settings().getBool("alternativeLevel");
    premiumSub = settings().getBool("PremiumSub");
    endLevelNumber = settings().getInt("endLevel");
    helmetItem = settings().getBool("IAPHelmetItemEnabled");
    pineconeCap =
        settings().getBool("IAPPackItemEnabled") || ghoulTownLook ? kPineconeCapWithPack : kPineconeCap;
    characterNumber = kLastCostume;
    for (std::size_t i = 0; i < kCostumeKeys.size(); ++i) {
        if (settings().getBool(kCostumeKeys[i])) {
            // The index plus one: "IAPGirlPimEnabled" at index 2 gives costume 3.
            characterNumber = static_cast<int>(i) + 1;
            // Without this a later key would win when several are set.
            break;
        }
    }
}

// Works out the edges and insets by which the interface places its nodes.
void gameGUI::takeScreenMeasures() {
    const auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // The origin is added because the visible area need not start at 0: width 480 with origin 20
    // puts the right edge at 500.
    rightEdge = visible.width + origin.x;
    topEdge = visible.height + origin.y;
    tileUnit = kTileUnit;
    // The height test avoids a division by zero. A ratio of exactly 2 counts as wide: 640 by 320
    // does, 568 by 320 (1.775) does not.
    wideScreen = visible.height > 0.0f && visible.width / visible.height >= 2.0f;
    wideInsetX = wideScreen ? (edition == 1 ? kWideInsetXEdition1 : kWideInsetX) : 0.0f;
    wideInsetY = wideScreen ? kWideInsetY : 0.0f;
}

void gameGUI::preloadSounds() {
    auto& audio = engine::AudioEngine::shared();
    for (std::string_view name : kPreloadedEffects) audio.preload(std::string(name) + ".mp3");
    // Only the ghoulTown look needs the numbered coin sounds, which count from 1.
    if (!ghoulTownLook) return;
    for (int n = 1; n <= hud::kGhoulCoinSounds; ++n)
        audio.preload("CoinCollect" + std::to_string(n) + ".mp3");
}

void gameGUI::applyAudioOptions() {
    const bool sound = settings().getBool("Sound");
    // The application keeps its own copy of the sound switch, updated here when there is an
    // application.
    if (auto* app = GameApplication::sharedInstance()) app->soundOn = sound ? 1 : 0;
    const bool music = hud::musicSwitchedOn(edition);
    // Music that is switched off is set to volume 0 and not stopped. The audio to change is the
    // one whose id is stored under "BackgroundVariable".
    engine::AudioEngine::shared().setVolume(settings().getInt("BackgroundVariable"), music ? 1.0f : 0.0f);
    soundOn = sound;
    musicOn = music;
}

// Sets the seconds the level starts with. Bonus levels take a fixed value and ignore the time
// item; others go by their place in a round of 20. Level 20 (remainder 0) gets 280 + 30 = 310, and
// level 27 (remainder 7) gets 170 + 50 = 220, or 320 with the time item.
void gameGUI::setClockStartValue() {
    if (bonusLevel != 0) {
        if (edition == 1 || edition == 2) {
            timeLeft = kClockBonusShort;
        } else if (ghoulTownLook) {
            // In this look the first bonus level gives 25 seconds and any other 50.
            timeLeft = bonusLevel == 1 ? kClockBonusShort : kClockBonusGhoul;
        } else {
            timeLeft = kClockBonus;
        }
    } else {
        const int m = levelNumber % kLevelsPerClockRound;
        timeLeft = m == 0 || m == 8 || m == 16 || m == 19 ? kClockLong : kClockShort;
        if (settings().getBool("IAPTimeBonusEnabled")) timeLeft += kClockTimeItem;
        timeLeft += m == 7 ? kClockExtraSeventh : kClockExtra;
    }
    // Padded to three digits, so 25 seconds reads "025".
    hud::setText(timeLabel, formatted("%03d", timeLeft));
}

// Overrides the availability flags read from the store, so that a boost tutorial offers just its
// own boost. In tutorial 5 all three flags are off.
void gameGUI::offerTutorialBoosts() {
    for (const auto& row : kTutorialBoosts) {
        if (row.tutorial != tutorialNumber) continue;
        boostAAvailable = row.a;
        boostBAvailable = row.b;
        boostCAvailable = row.c;
        // Tops up an empty stock only; a player who already owns some keeps that number.
        if (settings().getInt(row.stock) == 0) settings().setInt(row.stock, 1);
    }
}

// Schedules the first tutorial picture once ever and, in edition 2, the feature pictures. The
// store is marked when a picture is scheduled and not when it shows, so leaving early does not
// bring it back.
void gameGUI::scheduleTutorialPictures() {
    if (!settings().getBool("Tutorial")) {
        settings().setBool("Tutorial", true);
        // Repeating until it shows: it waits while no interface is live yet.
        schedule([this](float dt) { Tutorial1(dt); }, "Tutorial1", kTutorialDelay);
        // Keeps touches from reaching listeners behind this one while the picture is awaited.
        touchListener->setSwallowTouches(true);
        tutorialState = -1;
    } else if (edition == 2 && tutorialState != 10) {
        tutorialState = 0;
    }
    if (edition != 2) return;
    // The edition's feature pictures come once each, at these levels in turn.
    static constexpr int kFeatureLevels[] = {17, 25, 33, 41, 49};
    int progress = settings().getInt("1tempTutorial");
    // A progress of 5 means that all the feature levels are behind the player.
    if (progress < 0 || progress >= static_cast<int>(std::size(kFeatureLevels))) return;
    // The levels are passed strictly in turn: with progress 1 only level 25 counts, and level 33
    // does nothing until 25 has been played.
    if (levelNumber != kFeatureLevels[progress]) return;
    // Stored before the next test, because levels 17, 41 and 49 move the progress on without
    // scheduling Tutorial2. If 17 did not count, the progress would stay at 0 and level 25 would
    // never match.
    settings().setInt("1tempTutorial", progress + 1);
    if (levelNumber != 25 && levelNumber != 33) return;
    schedule([this](float dt) { Tutorial2(dt); }, "Tutorial2", kTutorialDelay);
    touchListener->setSwallowTouches(true);
    tutorialState = 10;
}
