#include "level/gameEngine.h"

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/levelFacts.h"

#include <engine/SettingsStore.h>
#include <engine/TMXTiledMap.h>

namespace {

using levelFacts::kNoProgressBar;
constexpr float kTallGhoulMapTiles = 50.0f;

using Live = LivePointer<gameEngine>;

}  // namespace

engine::Scene* gameEngine::scene() { return engine::createAutoreleased<gameEngine>(); }

gameEngine::gameEngine() : rewindRing(kRewindCapacity) { indexNearObjects(); }

gameEngine* gameEngine::sharedInstance() { return Live::get(); }

void gameEngine::setSharedHelperToNULL() { Live::clear(); }

void gameEngine::goLive() { Live::set(this); }

gameEngine::~gameEngine() {
    // An old scene can be released after the next one went live; it clears only what is its own.
    touchListener = nullptr;
    Live::clearIfMine(this);
    if (gameGUI::newgameGUI != nullptr && gameGUI::newgameGUI->getParent() == this) {
        gameGUI::newgameGUI = nullptr;
    }
    joinedLayers.clear();
    // Lists go last first; each drops its references once.
    clouds.clear();
    decorations.clear();
    portals.clear();
    ropeRings.clear();
    waterLayers.clear();
    waters.clear();
    effects.clear();
    projectiles.clear();
    platforms.clear();
    enemies.clear();
    items.clear();
}

void gameEngine::onExit() {
    engine::Scene::onExit();
    // The player is out of the level: hub screens answer the host again. A next level that went
    // live already keeps its own flag.
    if (Live::get() == nullptr || Live::is(this)) engine::SettingsStore::shared().setBool("inGame", false);
    // After the interface and the level's nodes have had their exits, so their writes go too.
    engine::SettingsStore::shared().flush();
}

void gameEngine::setzeAllesAufNULL() {
    Live::clear();
    gameGUI::newgameGUI = nullptr;
    gameGUI::newGameTutorial = nullptr;
    touchListener = nullptr;
    tileMap = nullptr;
    loadingPicture = nullptr;
    progressBack = nullptr;
    progressCover = nullptr;
    progressBar = nullptr;
    loadingLabel = nullptr;
    loadingBackdrop = nullptr;
    heroSprite = nullptr;
    tapToContinuePicture = nullptr;
    tapToContinueShade = nullptr;
    tapToContinueMenu = nullptr;
    farBackground = nullptr;
    backgroundA = nullptr;
    backgroundB = nullptr;
    rainbowSprite = nullptr;
    bubbleSprite = nullptr;
    ropeEndSprite = nullptr;
    shamrockSpriteA = nullptr;
    shamrockSpriteB = nullptr;
    goal = nullptr;
    startMarker = nullptr;
    enemyBatch = nullptr;
    checkpointFlag = nullptr;
    checkpointFlagCloth = nullptr;
    goalGem = nullptr;
    hatSprite = nullptr;
    hookSprite = nullptr;
    heroBatch = nullptr;
    worldBatch = nullptr;
    pineConeBatch = nullptr;
    coinBatch = nullptr;
    itemsLayer = nullptr;
    infoLayer = nullptr;
    waterbridgeLayer = nullptr;
    bonusLayer = nullptr;
    secretLayer = nullptr;
    backCol1Layer = nullptr;
    backCol2Layer = nullptr;
    backCol3Layer = nullptr;
    worldLayer = nullptr;
    bubbleBatch = nullptr;
    assetsBatchT = nullptr;
    assetsBatch = nullptr;
    waterBatch = nullptr;
    candleBatch = nullptr;
}

float gameEngine::getLevelprogress() const {
    if (tallLevel && !ghoulTownEnabled) return kNoProgressBar;
    if (tileMap == nullptr) return 0.0f;
    if (ghoulTownEnabled && tileMap->getMapSize().height > kTallGhoulMapTiles) return kNoProgressBar;
    return tileMap->getPositionX();
}

void gameEngine::adWrapper() { objcppwrapper::ObjCppInterface::enableAdsWait(); }
