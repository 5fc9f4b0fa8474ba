/*
 * Builds the level in the last loading stage and starts play. `loadWithProgressBarD` runs the
 * steps in a fixed order: settings and mode flags, sound, shared sheets and interface, then the
 * map, whose level type names the world's sheets, then scenery and hero, and finally `makeLevel`,
 * which fills the scene. The steps hand their results on through members such as
 * `ghoulTownEnabled`, `levelType`, `tileMap` and `heroSprite`. A picture that can't be loaded is
 * left out or replaced by an empty sprite, but without a map and its item and info layers play
 * doesn't start.
 */
#include "level/gameEngine.h"

#include "app/CharacterSelection.h"
#include "app/GameApplication.h"
#include "app/LoadingScreen.h"
#include "app/ObjCppInterface.h"
#include "app/screenRouting.h"
#include "app/designSize.h"
#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/levelEffects.h"
#include "level/levelFacts.h"
#include "level/missionCounters.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/TextureCache.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

constexpr float kHeroAnchorY = 0.13f;
constexpr float kHeroAnchorYEdition2 = 0.1f;
constexpr float kLoadingScreenGone = 1.0f;  // seconds after stage D began

constexpr int kZInterface = 6;
constexpr int kZTapPicture = 10;
constexpr int kZTapMenu = 12;
constexpr int kZHeroBatch = 2;
constexpr int kZWorldBatch = -10;
using levelFacts::kZHero;
// From back to front: sky -13, the two halves -12, clouds -11, world batch -10; all lie behind a
// swimming hero, who drops to -2.
constexpr int kZFarBackground = -13;
constexpr int kZNearBackground = -12;
constexpr int kZClouds = -11;
constexpr int kZRainbow = 0;
constexpr int kZClovers = 4;
constexpr int kZRopeEnd = 3;
constexpr int kZGoal = 2;         // in front of the map (z 1), behind the hero
constexpr int kZEnemyBatch = 2;   // with the creatures the scene holds itself
constexpr int kZStartMarker = 2;  // on the map, with its terrain

// Edition 1 draws the idle hero from this rectangle of its picture (x is one tile less 5).
constexpr float kHeroIdleX = 22.0f;
constexpr float kHeroIdleWidth = 37.0f;
constexpr float kHeroIdleHeight = 53.0f;
constexpr int kSnowWorld = 9;
constexpr int kCloudCount = 4;
constexpr float kShamrockScale = 1.0f;
constexpr std::size_t kBatchCapacity = 29;
constexpr int kZHat = 1;

constexpr float kBoostADelay = 2.75f;
constexpr float kBoostLaterDelay = 3.25f;
// Boost B comes after 3.25 s, or 3.75 s when A is used too; C comes 4.25 s in when it follows
// both.
constexpr float kBoostStagger = 0.5f;
constexpr int kFullPineCones = 50;
constexpr int kFullPineConesGhoul = 35;

// 150 runs equal 2.5 s of play at 60 frames a second; they bring the camera to its place before
// the first frame of play.
constexpr int kCameraSettleRuns = 150;
constexpr std::size_t kSortedMarkers = 30;  // the last slot is kept free
// As frames at 60 a second this is about 46 hours, so a bought power-up outlasts the level.
constexpr int kPowerUpForever = 9999999;
constexpr float kAnimationTickEdition1 = 0.1f;
constexpr float kAnimationTickOther = 1.0f / 14.0f;
constexpr float kTapButtonFromRight = 130.0f;
constexpr int kWallClingFromLevel = 17;

constexpr std::string_view kStageDKey = "loadingScreenGone";

// Screen flags cleared as the level takes the screen.
constexpr std::array<std::string_view, 9> kClosedScreenFlags = {
    "CoinPopup", "subscriptionPopup",   "eventPopup", "heartPopup",     "wheelPopup",
    "Mapscene",  "dailyChallengeScene", "charPopup",  "giftPopupReward"};

constexpr std::array<std::string_view, 7> kHeroSheets = {
    "Pim.plist",     "Pim_Kid.plist",   "Pim_Girl.plist",  "Pim_Super.plist",
    "Pim_Sam.plist", "Pim_Angel.plist", "Pim_Zombie.plist"};

/// One costume: its key, the kind number and the pictures each edition draws it from.
struct CostumeRow {
    std::string_view key;
    int kind;
    std::string_view sheet;     // hero frames outside edition 1
    std::string_view pineCone;  // projectile picture
    bool kid;
};

// First true key wins; the last row is taken when none is.
constexpr std::array<CostumeRow, 8> kCostumes = {{
    {"IAPOriginalPimEnabled", 1, "Pim.plist", "Tannenzapfen.png", false},
    {"IAPKidPimEnabled", 2, "Pim_Kid.plist", "Zare_pinecone.png", true},
    {"IAPGirlPimEnabled", 3, "Pim_Girl.plist", "Vizurad_pinecone.png", false},
    {"IAPSuperPimEnabled", 4, "Pim_Super.plist", "SuperPim_pinecone.png", false},
    {"IAPRoboterPimEnabled", 5, "Pim_Sam.plist", "SuperSAM_pinecone.png", false},
    {"IAPAngelPimEnabled", 6, "Pim_Angel.plist", "Angel_pinecone.png", false},
    {"IAPZombiePimEnabled", 7, "Pim_Zombie.plist", "Zombie_pinecone.png", false},
    {"IAPPiratPimEnabled", 8, "Pim_Pirat.plist", "Pirat_pinecone.png", false},
}};

// Edition 1 draws the hero from one picture; its own key order.
struct HeroPictureRow {
    std::string_view key;
    std::string_view picture;
};
constexpr std::array<HeroPictureRow, 8> kHeroPictures = {{
    {"IAPOriginalPimEnabled", "Player.png"},
    {"IAPGirlPimEnabled", "PlayerVizurad.png"},
    {"IAPSuperPimEnabled", "PlayerSuper.png"},
    {"IAPKidPimEnabled", "PlayerKid.png"},
    {"IAPRoboterPimEnabled", "PlayerSam.png"},
    {"IAPAngelPimEnabled", "PlayerAngle.png"},
    {"IAPZombiePimEnabled", "PlayerZombie.png"},
    {"IAPPiratPimEnabled", "PlayerPirat.png"},
}};

// Tutorial pages 2 to 5 and the key that tells each was shown.
constexpr std::array<std::string_view, 4> kTutorialShownKeys = {"tutLevelBShowed", "tutLevelCShowed",
                                                                "tutLevelDShowed", "tutLevelEShowed"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

const CostumeRow& chosenCostume() {
    for (const auto& row : kCostumes) {
        if (settings().getBool(row.key)) return row;
    }
    return kCostumes.back();
}

}  // namespace

void gameEngine::loadWithProgressBarD() {
    if (!engine::Director::getInstance().hasView()) return;
    goLive();
    fadeOutLoadingScreen();
    engine::AudioEngine::shared().stop(settings().getInt("BackgroundVariable"));
    objcppwrapper::ObjCppInterface::disableAds();
    // Sets `ghoulTownEnabled` and `mergedDailyLevel`, which the steps below test, so it has to
    // stay ahead of them.
    writeScreenFlags();
    freeSpriteSheets();
    readLevelStart();
    scheduleChosenBoosts();
    loadSounds();
    loadAssetSheets();
    // Goes before the map choice, which reads the interface's level and tutorial numbers and fills
    // the part counts and score that are reset here.
    createInterface();
    chooseLevelMap();
    // A daily level drew its type while its pieces were chosen; the others take it from the map.
    // Both must happen before `loadWorldSheet`, which puts the type into file names.
    if (!mergedDailyLevel) levelType = levelTypeOfMap();
    loadHeroSheets();
    loadWorldSheet();
    createProjectileBatches();
    settleTutorialAndLevelNumber();
    createSceneryAndCompanions();
    makeLevel();
    // Tested after `makeLevel`, and the return comes before `startPlay`, so neither the update nor
    // the animation tick is scheduled for a level without its map.
    if (tileMap == nullptr || itemsLayer == nullptr || infoLayer == nullptr) {
        leaveUnplayableLevel();
        return;
    }
    // Needs the hero and the zones `makeLevel` has placed, and goes before the camera runs because
    // the camera walks the zones from slot 0.
    sortMarkerPoints();
    for (int run = 0; run < kCameraSettleRuns; ++run) Camera();
    if (edition == 1) createTapToContinue();
    objcppwrapper::ObjCppInterface::loadInterstitial();
    startPlay();
    // The interface's intro runs once the level stands ready, on the next frame.
    scheduleOnce(
        [](float) {
            if (gameGUI* gui = gameGUI::sharedInstance()) gui->gameStarts();
        },
        0.0f, "gameStarts");
}

void gameEngine::leaveUnplayableLevel() {
    gameGUI* gui = gameGUI::sharedInstance();
    engine::logError("level", "level %d has no map to play; back to where it was chosen",
                     gui != nullptr ? gui->levelNumber : 0);
    // With no interface to lead the player out, the scene is changed directly; when there is no
    // world map scene either, nothing is replaced.
    if (gui == nullptr) {
        setSharedHelperToNULL();
        if (engine::Scene* map = screenRouting::worldMapScene()) engine::Director::getInstance().replaceScene(map);
        return;
    }
    gui->leaveUnstartedLevel();
}

void gameEngine::fadeOutLoadingScreen() {
    loadingScreen::fadeOut(loadingNodes());
    // Touches are registered in `finishLoadingScreen`, so the player can't act in the first
    // second, while the screen fades.
    scheduleOnce([this](float) { finishLoadingScreen(); }, kLoadingScreenGone, std::string(kStageDKey));
}

void gameEngine::finishLoadingScreen() {
    // Works on a copy and stores it back, so the members match what `remove` left in the struct.
    LoadingScreenNodes nodes = loadingNodes();
    loadingScreen::remove(nodes);
    keepLoadingNodes(nodes);
    registerTouchListener();
}

void gameEngine::writeScreenFlags() {
    settings().setBool("inGame", true);
    for (auto key : kClosedScreenFlags) settings().setBool(key, false);
    // Copied to members once per level; `buildTileMap` still asks the settings for
    // "mergeTileMaps", so that key mustn't change while the map is chosen.
    ghoulTownEnabled = settings().getBool("ghoulTownEnabled");
    mergedDailyLevel = settings().getBool("mergeTileMaps");
}

void gameEngine::freeSpriteSheets() {
    // Frames are dropped before the textures, so the sweep at the end can also free pictures that
    // cached frames were holding.
    auto& frames = engine::SpriteFrameCache::getInstance();
    if (edition != 1) {
        for (auto sheet : kHeroSheets) frames.removeSpriteFramesFromFile(std::string(sheet));
    }
    if (edition == 2) {
        for (int n = 1; n <= 7; ++n) frames.removeSpriteFramesFromFile(formatted("Pim_costume_%d.plist", n));
    }
    for (int world : {1, 2, 3, 4, 5, 7})
        frames.removeSpriteFramesFromFile(formatted("QX3_World%02d.plist", world));
    if (edition != 1) {
        for (int world : {6, 8, 9})
            frames.removeSpriteFramesFromFile(formatted("QX3_World%02d.plist", world));
    }
    if (edition == 2) {
        for (int world = 1; world <= 9; ++world) {
            frames.removeSpriteFramesFromFile(formatted("QX3_World%02d_Add.plist", world));
        }
    }
    engine::TextureCache::getInstance().removeUnusedTextures();
    engine::Director::getInstance().purgeCachedData();
}

void gameEngine::readLevelStart() {
    // An ended subscription takes its character back before the hero is dressed.
    (void)CharacterSelection::settleSubscriptionCharacter(settings());
    selectedLevel = settings().getInt("selectedLevel");
    endLevel = settings().getInt("endLevel");

    auto& director = engine::Director::getInstance();
    visibleHeight = director.getVisibleSize().height + director.getVisibleOrigin().y;
    visibleWidth = director.getVisibleSize().width + director.getVisibleOrigin().x;
    // A view 640 by 320 is exactly 2 to 1 and counts as wide. The height test comes first to avoid
    // dividing by zero.
    wideScreen = visibleHeight > 0.0f && visibleWidth / visibleHeight >= 2.0f;
    wideScreenMargin = wideScreen ? 30.0f : 0.0f;
    wideScreenMarginSmall = wideScreen ? 18.0f : 0.0f;
    // A quarter of the width beyond the design width: 100 units more give 25, and a narrower view
    // gives a negative inset.
    screenInsetX = static_cast<int>((visibleWidth - designSize::kDesignWidth) * 0.25f);

    heroState = heroStates::kStanding;
    jumpPhase = 1;
    projectileTagCounter = 1;
    ropeIndex = -1;
    waspSwarmCounter = -1;
    fallAirborne = true;
    runFrameCount = 25.0f;
    frameTime = 0.016393442f;
    jumpHeightFactor = 42.0f;
    topLine = 999999.0f;
    tapToContinueCount = 0;
    // Edition 1 obeys the saved switch; in the others it is on from the start.
    tapToContinueEnabled = edition == 1 ? settings().getBool("tapToContinueEnabled") : true;

    magnetFrames = settings().getBool("IAPMagnetItemEnabled") ? kPowerUpForever : 0;
    runFasterFrames = settings().getBool("IAPSpeedItemEnabled") ? kPowerUpForever : 0;
    jumpHigherFrames = settings().getBool("IAPJumpItemEnabled") ? kPowerUpForever : 0;
    // Ghoul town goes on with the pot count saved in the settings; elsewhere a part starts at 0.
    potsThisPart = ghoulTownEnabled ? settings().getInt("1tempPotsInThisParts") : 0;
    maxLevels = settings().getInt("maxLevels");
    bonusLevel = settings().getInt("BonusLevel");
    if (objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2) {
        enemyCullExtra = 20.0f;
    } else {
        enemyCullExtra = visibleWidth == 568.0f ? 50.0f : 30.0f;
    }
}

void gameEngine::scheduleChosenBoosts() {
    // Ghoul town takes the third boost from the stock of "BoostE" but shares the selection key of
    // "BoostC".
    const char* thirdStock = ghoulTownEnabled ? "BoostE" : "BoostC";
    const struct {
        const char* stock;
        const char* selected;
    } choices[] = {
        {"BoostA", "BoostASelected"}, {"BoostB", "BoostBSelected"}, {thirdStock, "BoostCSelected"}};
    for (const auto& choice : choices) {
        // An empty stock clears the selection first, so the tests below find only boosts the
        // player still has.
        if (settings().getInt(choice.stock) == 0) settings().setBool(choice.selected, false);
    }

    if (settings().getBool("BoostASelected")) {
        // Set when the timer is, not when the boost takes effect, because the delays of B and C
        // are worked out from it right away.
        boostAUsed = true;
        scheduleOnce([this](float) { applyBoost('A'); }, kBoostADelay, "boostA");
    }
    if (settings().getBool("BoostBSelected")) {
        const int cones = settings().getInt("1tempZapfen");
        // The limits count differently: 50 cones already rule the boost out, while in ghoul town
        // 35 still allow it and 36 don't.
        const bool full = ghoulTownEnabled ? cones > kFullPineConesGhoul : cones >= kFullPineCones;
        if (!full) {
            boostBUsed = true;
            const float delay = kBoostLaterDelay + (boostAUsed ? kBoostStagger : 0.0f);
            scheduleOnce([this](float) { applyBoost('B'); }, delay, "boostB");
        }
    }
    if (settings().getBool("BoostCSelected") && !settings().getBool("Bossfight")) {
        if (!ghoulTownEnabled) {
            boostCUsed = true;
            const float delay =
                kBoostLaterDelay + (boostAUsed ? kBoostStagger : 0.0f) + (boostBUsed ? kBoostStagger : 0.0f);
            scheduleOnce([this](float) { applyBoost('C'); }, delay, "boostC");
        } else if (selectedLevel <= 799) {
            // Here the third boost is two switches thrown at once. No `applyBoost` call is
            // scheduled for it, so nothing is taken from its stock at this point.
            boostESwitch = true;
            ghoulCenterCamera = true;
        }
    }
}

// 'A' leads to the keys "BoostA" and "BoostASelected". The activation decides: unless it returns
// 1, the stock is left alone.
void gameEngine::applyBoost(char boost) {
    const std::string stock = std::string("Boost") + boost;
    const std::string selected = stock + "Selected";
    int applied = 0;
    switch (boost) {
        case 'A':
            applied = activateBoostA();
            break;
        case 'B':
            applied = activateBoostB();
            break;
        case 'C':
            applied = activateBoostC();
            break;
        default:
            break;
    }
    if (applied != 1) return;
    const int left = settings().getInt(stock);
    // A stock of 3 becomes 2 and stays selected for the next level; a stock of 1 becomes 0 and is
    // deselected, so it never goes below zero.
    if (left <= 1) {
        settings().setInt(stock, 0);
        settings().setBool(selected, false);
    } else {
        settings().setInt(stock, left - 1);
    }
}

void gameEngine::loadSounds() {
    soundEnabled = settings().getBool("Sound");
    if (auto* app = GameApplication::sharedInstance()) app->soundOn = soundEnabled ? 1 : 0;
    auto& audio = engine::AudioEngine::shared();
    for (auto name : levelEffects::kPreloaded) audio.preload(std::string(name) + ".mp3");
}

void gameEngine::loadAssetSheets() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    if (edition == 1 || edition == 2 || ghoulTownEnabled) frames.addSpriteFramesWithFile("QX3_AssetsT.plist");
    if (ghoulTownEnabled) {
        frames.addSpriteFramesWithFile("specialColorBlocks.plist");
        frames.addSpriteFramesWithFile("QX3_Assets1.plist");
    } else {
        frames.addSpriteFramesWithFile("QX3_Assets.plist");
    }
    frames.addSpriteFramesWithFile("QX3_Enemies.plist");
    if (ghoulTownEnabled) frames.addSpriteFramesWithFile("QX3_Enemies1.plist");
}

void gameEngine::createInterface() {
    gameGUI* gui = gameGUI::createGameGUI();
    if (gui != nullptr) {
        gameGUI::newgameGUI = gui;
        addChild(gui, kZInterface);
    } else {
        // Play goes on without the interface, which is why the other steps test its pointer before
        // use.
        engine::logWarn("level", "the interface layer could not be made, playing without it");
    }
    levelPartCurrent = 1;
    levelPartCount = 1;
    eloScore = 0;
    mapSizeTiles = 0;
    objcppwrapper::ObjCppInterface::sendeFireBaseEvent(
        mergedDailyLevel ? "playedGameModeDaily" : "playedGameModeMap", "1", "1");
    if (edition == 1) loadDailyMissionsValues();
}

void gameEngine::loadDailyMissionsValues() {
    cleanNoKill = 1;
    cleanNoShoot = 1;
    cleanNoLeft = 1;
    cleanNoDJump = 1;
    cleanNoBrick = 1;
    if (const gameGUI* gui = gameGUI::sharedInstance()) clockAtStart = gui->timeLeft;
    for (std::size_t i = 0; i < kMissionCounters.size(); ++i) {
        // Each counter is kept twice: the start value in `missionsAtStart` and the running one in
        // the member that the row's `field` points to. Both begin equal, so their later difference
        // is what this level added.
        const MissionCounterRow& row = kMissionCounters[i];
        missionsAtStart[i] = settings().getInt(row.key);
        this->*row.field = missionsAtStart[i];
    }
    missionsLoaded = true;
}

int gameEngine::levelTypeOfMap() const {
    // The item layer's tile picture names the world: "TileMap_3.png" gives 3. Without a map, layer
    // or picture the type is 1; a picture of another name gives 7.
    if (tileMap == nullptr) return 1;
    const engine::TMXLayer* itemLayer = tileMap->getLayer("Items");
    const std::string picture = itemLayer != nullptr ? itemLayer->getTileSetImageFileName() : std::string();
    if (picture.empty()) return 1;
    for (int type = 1; type <= 8; ++type) {
        // The ".png" in the search keeps "TileMap_1" from matching "TileMap_12.png".
        if (picture.find(formatted("TileMap_%d.png", type)) != std::string::npos) return type;
    }
    return 7;
}

void gameEngine::loadHeroSheets() {
    // Edition 1 draws its hero from a single picture that `loadWorldSheet` loads.
    if (edition == 1) return;
    const CostumeRow& costume = chosenCostume();
    costumeKind = costume.kind;
    kidCostume = costume.kid;
    girlCostume = costume.kind == costume::kGirl;
    auto& frames = engine::SpriteFrameCache::getInstance();
    if (edition == 2) {
        frames.addSpriteFramesWithFile("Candle.plist");
        frames.addSpriteFramesWithFile("Portal.plist");
    }
    if (edition == 2 && costume.kind == 1) {
        frames.addSpriteFramesWithFile(formatted("Pim_costume_%d.plist", costume.kind));
    } else {
        frames.addSpriteFramesWithFile(std::string(costume.sheet));
    }
    if (edition == 2) {
        int highest = settings().getInt("1tempLevel");
        // Numbers above 799 count as level 1, so they don't unlock the wall cling; 16 doesn't
        // either, 17 does.
        if (highest > 799) highest = 1;
        wallClingEnabled = highest >= kWallClingFromLevel;
    }
}

void gameEngine::loadWorldSheet() {
    if (edition == 1) {
        const HeroPictureRow* hero = nullptr;
        for (const auto& row : kHeroPictures) {
            if (settings().getBool(row.key)) {
                hero = &row;
                break;
            }
        }
        if (hero == nullptr) {
            // Saving the choice also settles the pine cones: `createProjectileBatches` looks
            // through the keys afterwards and would otherwise end at the last costume row.
            settings().setBool("IAPOriginalPimEnabled", true);
            hero = &kHeroPictures.front();
        }
        // `createHero` cuts the hero out of this batch's texture, so the batch has to be made
        // before him.
        heroBatch = engine::SpriteBatchNode::create(std::string(hero->picture), kBatchCapacity);
        if (heroBatch != nullptr) addChild(heroBatch, kZHeroBatch);
    }
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(formatted("QX3_World%02d.plist", levelType));
    worldBatch = engine::SpriteBatchNode::create(formatted("QX3_World%02d.png", levelType), kBatchCapacity);
    if (worldBatch != nullptr) addChild(worldBatch, kZWorldBatch);
    if (edition == 2) frames.addSpriteFramesWithFile(formatted("QX3_World%02d_Add.plist", levelType));
}

void gameEngine::createProjectileBatches() {
    const CostumeRow& costume = chosenCostume();
    // `loadHeroSheets` returns early in edition 1, so the kid flag is set here for it.
    if (costume.kid) kidCostume = true;
    pineConeBatch = engine::SpriteBatchNode::create(std::string(costume.pineCone), kBatchCapacity);
    if (pineConeBatch != nullptr) addChild(pineConeBatch, 0);
    coinBatch = engine::SpriteBatchNode::create("Coins.png", kBatchCapacity);
    if (coinBatch != nullptr) addChild(coinBatch, 0);
}

void gameEngine::settleTutorialAndLevelNumber() {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    const int n = gui->tutorialNumber;
    pendingLevelTutorial = 0;
    // Tutorial 3 looks at index 1, "tutLevelCShowed", and is left pending as long as that key is
    // false. The first tutorial has no key and is not made pending here.
    if (n >= 2 && n <= 5 && !settings().getBool(kTutorialShownKeys[static_cast<std::size_t>(n - 2)])) {
        pendingLevelTutorial = n;
    }
    if (gui->levelNumber < 1) gui->levelNumber = 1;
    // Tutorials are spared the upper limit, and a `maxLevels` of 0 doesn't pull the number down to
    // 0.
    if (n == 0 && maxLevels > 0 && gui->levelNumber > maxLevels) {
        gui->levelNumber = maxLevels;
    }
}

// The hero comes before his companions, since the bubble and the hat are added as his children.
// `levelType` and `tileMap` must be settled by now, as the sheets, the sky and the goal depend on
// them.
void gameEngine::createSceneryAndCompanions() {
    loadBossSheets();
    createBackgrounds();
    createClouds();
    createHero();
    createHeroCompanions();
    createGoal();
    createStartMarker();
    createEnemyBatch();
}

void gameEngine::createGoal() {
    goal = engine::Sprite::create("Goal.png");
    // An empty sprite stands in for a picture that can't be loaded, so the goal keeps its
    // position.
    if (goal == nullptr) goal = engine::Sprite::create();
    if (goal == nullptr) return;
    // The goal test reaches right from the goal's x and up and down from its y.
    goal->setAnchorPoint({0.0f, 0.5f});
    // A map 100 tiles wide puts the goal at x 2700 while a tile is 27 units.
    const float mapEnd = tileMap != nullptr ? tileMap->getMapSize().width * tileUnit : visibleWidth;
    goal->setPosition(mapEnd, visibleHeight * 0.5f);
    addChild(goal, kZGoal);
}

void gameEngine::createStartMarker() {
    if (tileMap == nullptr) return;
    const bool dailyEdition1 = mergedDailyLevel && edition == 1;
    // The marker is made in ghoul town, on tall maps and in edition 1's daily levels. As the map's
    // child it scrolls along.
    if (!ghoulTownEnabled && !isTallMap() && !dailyEdition1) return;
    startMarker = engine::Sprite::create("startMarker.png");
    if (startMarker == nullptr) startMarker = engine::Sprite::create();
    if (startMarker != nullptr) tileMap->addChild(startMarker, kZStartMarker);
}

void gameEngine::createEnemyBatch() {
    enemyBatch = engine::SpriteBatchNode::create("QX3_Enemies.png", kBatchCapacity);
    if (enemyBatch != nullptr) addChild(enemyBatch, kZEnemyBatch);
}

void gameEngine::loadBossSheets() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* pattern : {"Guardian%d.plist", "Boss%02d.plist"}) {
        const std::string sheet = formatted(pattern, levelType);
        // For type 3 these are "Guardian3.plist" and "Boss03.plist"; a world may lack either, so
        // the file is looked for first.
        if (engine::FileUtils::shared().isFileExist(sheet)) frames.addSpriteFramesWithFile(sheet);
    }
    // The ticker lets snowflakes fall in the snow world; their picture is ready before play.
    if (levelType == kSnowWorld) engine::TextureCache::getInstance().addImage("world08_snowflake.png");
}

void gameEngine::createBackgrounds() {
    const std::string worldSky = formatted("Background_2_%d.png", levelType);
    farBackground = engine::Sprite::create(
        engine::FileUtils::shared().isFileExist(worldSky) ? worldSky : "Background_2.png");
    if (farBackground != nullptr) {
        const engine::Size size = farBackground->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            // The larger ratio wins so that both sides are covered: a 480 by 320 picture in a 568
            // by 320 view is scaled by 1.18. It is never shrunk.
            farBackground->setScale(
                std::max(1.0f, std::max(visibleWidth / size.width, visibleHeight / size.height)));
        }
        farBackground->setPosition(visibleWidth * 0.5f, visibleHeight * 0.5f);
        addChild(farBackground, kZFarBackground);
    }

    // Two halves side by side, one unit overlapping; the camera leapfrogs them as the world scrolls.
    backgroundA = engine::Sprite::create("Background_1_1a.png");
    backgroundB = engine::Sprite::create("Background_1_1b.png");
    const engine::Sprite* sizing = backgroundA != nullptr ? backgroundA : backgroundB;
    const float halfWidth = sizing != nullptr ? sizing->getContentSize().width : 0.0f;
    // Two halves less the shared unit must span the view: halves of 256 units in a view of 568 are
    // scaled by 568 / 511, about 1.11, and then reach just past 568. One half's width is used for
    // both, so the pictures must be equally wide.
    backgroundScale = halfWidth > 0.0f ? std::max(1.0f, visibleWidth / (2.0f * halfWidth - 1.0f)) : 1.0f;
    const float w = halfWidth * backgroundScale;
    float x = w * 0.5f;
    for (engine::Sprite* half : {backgroundA, backgroundB}) {
        if (half != nullptr) {
            half->setScale(backgroundScale);
            half->setPosition(x, half->getContentSize().height * backgroundScale * 0.5f);
            addChild(half, kZNearBackground);
        }
        // Moves on even when a half couldn't be loaded, which keeps the other in its own place.
        x += w - 1.0f;
    }
}

void gameEngine::createClouds() {
    for (int n = 1; n <= kCloudCount; ++n) {
        engine::Sprite* cloud = engine::Sprite::create(formatted("Cloud_%d.png", n));
        if (cloud == nullptr) continue;
        // Nearer clouds are larger and drift further with the camera.
        const float share = (static_cast<float>(n) - 0.5f) / static_cast<float>(kCloudCount);
        // Cloud 1 sits at an eighth of the width with scale 0.65, cloud 4 at seven eighths with
        // 1.1. A cloud that fails to load leaves its place empty.
        cloud->setScale(0.5f + 0.15f * static_cast<float>(n));
        cloud->setPosition(visibleWidth * share, visibleHeight * (n % 2 == 0 ? 0.78f : 0.7f));
        addChild(cloud, kZClouds);
        clouds.append(cloud);
    }
}

void gameEngine::createHero() {
    // The builder places the hero at the map's start cell.
    if (edition == 1 && heroBatch != nullptr && heroBatch->getTexture() != nullptr) {
        heroSprite = engine::Sprite::createWithTexture(
            heroBatch->getTexture(), engine::Rect{kHeroIdleX, 0.0f, kHeroIdleWidth, kHeroIdleHeight});
    } else if (edition != 1 && engine::SpriteFrameCache::getInstance().hasSpriteFrame("Pim_Idle_0001.png")) {
        heroSprite = engine::Sprite::createWithSpriteFrameName("Pim_Idle_0001.png");
    }
    // The hero node is wanted even without a picture, so an empty sprite takes his place.
    if (heroSprite == nullptr) heroSprite = engine::Sprite::create();
    if (heroSprite == nullptr) return;
    // The hero's position is his feet; his frames stand on a margin below them, which his
    // after-images copy.
    heroSprite->setAnchorPoint({0.5f, edition == 2 ? kHeroAnchorYEdition2 : kHeroAnchorY});
    addChild(heroSprite, kZHero);
}

void gameEngine::createHeroCompanions() {
    // Rope rings come only outside edition 1.
    ropeEnabled = edition != 1;

    bubbleSprite = engine::Sprite::create("bubbleUnver.png");
    if (bubbleSprite != nullptr && heroSprite != nullptr) {
        bubbleSprite->setVisible(false);
        const engine::Size hero = heroSprite->getContentSize();
        bubbleSprite->setPosition(hero.width * 0.5f, hero.height * 0.5f);
        heroSprite->addChild(bubbleSprite, 1);
    }

    // The hat (or helmet) rides on the hero outside editions 1 and 2; the hero animation places it.
    if (edition != 1 && edition != 2 && heroSprite != nullptr &&
        engine::SpriteFrameCache::getInstance().hasSpriteFrame("Pim_Hat_Standard.png")) {
        hatSprite = engine::Sprite::createWithSpriteFrameName("Pim_Hat_Standard.png");
        if (hatSprite != nullptr) heroSprite->addChild(hatSprite, kZHat);
    }

    rainbowSprite = engine::Sprite::create("RainbowT.png");
    if (rainbowSprite != nullptr) {
        rainbowSprite->setPosition(visibleWidth * 0.25f, visibleHeight * 0.6f);
        addChild(rainbowSprite, kZRainbow);
    }

    if (!ghoulTownEnabled) return;
    ropeEndSprite = engine::Sprite::create("Rope_End.png");
    if (ropeEndSprite != nullptr) {
        ropeEndSprite->setVisible(false);
        addChild(ropeEndSprite, kZRopeEnd);
    }
    shamrockScale = kShamrockScale;
    // The loop goes over the addresses of the two members, so each new sprite is stored in the
    // member itself and not in a copy.
    for (engine::Sprite** clover : {&shamrockSpriteA, &shamrockSpriteB}) {
        if (!engine::SpriteFrameCache::getInstance().hasSpriteFrame("pickup_shamrock_01a.png")) break;
        *clover = engine::Sprite::createWithSpriteFrameName("pickup_shamrock_01a.png");
        if (*clover == nullptr) continue;
        (*clover)->setScale(shamrockScale);
        (*clover)->setVisible(false);
        addChild(*clover, kZClovers);
    }
}

void gameEngine::sortMarkerPoints() {
    // Empty slots hold x = 0; sorted with the rest they would come first and break the chain of
    // zones the camera walks from slot 0.
    const auto first = markerPoints.begin();
    // Filled slots move to the front in their old order; `filledEnd` marks where the empty ones
    // begin, and the sort and the search stop there.
    const auto filledEnd = std::stable_partition(first, first + kSortedMarkers,
                                                 [](const MarkerPoint& m) { return m.active != 0; });
    std::stable_sort(first, filledEnd, [](const MarkerPoint& a, const MarkerPoint& b) { return a.x < b.x; });

    // The hero's place in the scene less the map's gives his place on the map, the measure the
    // markers' x uses.
    const float heroX = heroSprite != nullptr && tileMap != nullptr
                            ? heroSprite->getPositionX() - tileMap->getPositionX()
                            : 0.0f;
    MarkerPoint* zone = nullptr;
    for (auto it = first; it != filledEnd; ++it) {
        it->current = 0;
        // The last zone left of the hero wins: with markers at 0, 300 and 900 and the hero at 400
        // it is the one at 300. A marker exactly at his x isn't entered yet.
        if (it->x < heroX) zone = &*it;
    }
    // No zone behind the hero leaves the camera settings as they were.
    if (zone == nullptr) return;
    zone->current = 1;
    verticalFollow = zone->kind == 1;
    cameraFloorY = zone->y;
}

void gameEngine::createTapToContinue() {
    tapToContinueShade =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, visibleWidth * 1.5f, visibleHeight * 1.5f);
    tapToContinuePicture = engine::Sprite::create("tapToContinue.png");
    if (tapToContinuePicture != nullptr) {
        tapToContinuePicture->setVisible(false);
        // Lets a fade of the picture carry over to the shade, which is its child.
        tapToContinuePicture->setCascadeOpacityEnabled(true);
        tapToContinuePicture->setPosition(visibleWidth * 0.5f, visibleHeight * 0.5f);
        if (tapToContinueShade != nullptr) {
            tapToContinueShade->setPosition(-visibleWidth * 0.25f, -visibleHeight * 0.25f);
            tapToContinuePicture->addChild(tapToContinueShade, -1);
        }
        addChild(tapToContinuePicture, kZTapPicture);
    }
    auto* button = engine::MenuItemImage::create("autoPauseEnabled.png", "autoPauseEnabled.png",
                                                 [this](engine::Ref*) { enableTapToContinue(); });
    tapToContinueMenu = engine::Menu::create({button});
    if (tapToContinueMenu != nullptr) {
        tapToContinueMenu->setPosition(visibleWidth - kTapButtonFromRight, visibleHeight * 0.5f);
        tapToContinueMenu->setVisible(false);
        addChild(tapToContinueMenu, kZTapMenu);
    }
}

void gameEngine::startPlay() {
    // The builder marks a speed level and its start speed; from here the hero runs on its own.
    speedLevel = speedLevelPlaced;
    if (speedLevel) runSpeedRight = heroSpeedRight;
    scheduleUpdate();
    // The animation ticks 10 times a second in edition 1 and 14 times in the others, apart from
    // the frame update.
    const float tick = edition == 1 ? kAnimationTickEdition1 : kAnimationTickOther;
    schedule([this](float dt) { AnimationFkt(dt); }, "AnimationFkt", tick);
    checkVisibility();
}
