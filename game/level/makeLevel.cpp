/*
 * Turns a tile map into a playable level. makeLevel is the entry point: it prepares the map, its
 * layers and its sprite batches, merges bonus tiles, then walks the grid and hands each cell to
 * buildCell through one LevelBuild. The helpers share their state through the gameEngine scene, so
 * their order matters: layers are fetched before they are retextured or merged, and merging ends
 * before the walk. Afterwards come the tall-level limits, the checkpoint restart, the camera
 * run-in and the fades, which work on the positions left by the steps before them.
 */
#include "level/gameEngine.h"

#include "app/LevelDigitString.h"
#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/LevelBuild.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionEase.h>
#include <engine/ActionInterval.h>
#include <engine/ActionTransform.h>
#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/TextureCache.h>

#include <algorithm>
#include <cmath>
#include <string>

// Works on the cell chosen by the latest build.enterCell(), so walkTiles calls that first for each
// cell.
void buildCell(LevelBuild& build);

namespace {

constexpr int kBatchCapacity = 29;
constexpr int kTallAbove = 35;             // rows; taller maps are tall levels
constexpr float kCheckpointSquare = 7.0f;  // tiles around hero and enemy
constexpr float kOutOfPlay = -1000000.0f;  // design units
constexpr int kCameraRuns = 30;
constexpr int kCameraRunsRestart = 80;
constexpr int kCameraRunsGhoul = 160;
constexpr int kFadeColumns = 22;
constexpr int kFadeColumnsWide = 28;
constexpr char kTriesKey[] = "ultLevelTrys";
// A fresh string has one digit per level, so levels 1 to 320 need no padding.
constexpr std::size_t kTriesDefaultLength = 320;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

// Bonus gids that are markers and go into Info rather than Items.
constexpr int kBonusInfoGids[] = {68, 69, 70, 121, 139, 140, 141, 142, 143, 144, 157, 229, 230, 231, 246};
constexpr int kBonusClear = 18;

[[nodiscard]] bool isBonusInfoGid(std::uint32_t gid) {
    return std::find(std::begin(kBonusInfoGids), std::end(kBonusInfoGids), static_cast<int>(gid)) !=
           std::end(kBonusInfoGids);
}

// "SuccessLevel" holds the furthest progress and is only ever raised here, so replays send no
// further level-up event. Tutorials share the key, shifted down by 5: with the default of -5,
// tutorial 1 passes -5 < -4, sends its events and stores -4; on a replay -4 < -4 fails. The
// test-user event stands outside this rule and goes out even without a GUI.
void sendLevelAnalytics(gameEngine& scene, const gameGUI* gui) {
    using objcppwrapper::ObjCppInterface;
    if (store().getBool("FireBaseTestUser") && scene.bonusLevel == 0) {
        ObjCppInterface::sendeFireBaseEvent("Level_Start", "1", "currentlevel");
    }
    if (gui == nullptr) return;
    const int success = store().getInt("SuccessLevel", -5);
    const int tutorial = gui->tutorialNumber;
    if (tutorial != 0) {
        if (success < tutorial - 5) {
            if (tutorial < 1000) ObjCppInterface::sendeFireBaseEvent("kFIREventLevelUp", "1", "1");
            store().setInt("SuccessLevel", tutorial - 5);
            if (tutorial == 1) ObjCppInterface::sendeFireBaseEvent("kFIREventTutorialBegin", "1", "1");
        }
        return;
    }
    const int level = gui->levelNumber;
    if (success < level && level >= 1 && level <= store().getInt("maxLevels") && level <= 1000) {
        ObjCppInterface::sendeFireBaseEvent("kFIREventLevelUp", "1", "currentlevel");
        store().setInt("SuccessLevel", level);
    }
}

// The batches are children of the map and so move with it. Either assetsBatchT or assetsBatch is
// created here, not both, so code using them has to check for null.
void placeMapAndBatches(gameEngine& scene) {
    engine::TMXTiledMap* map = scene.tileMap;
    scene.bubbleBatch = engine::SpriteBatchNode::create("bubble.png", kBatchCapacity);
    if (scene.bubbleBatch != nullptr) map->addChild(scene.bubbleBatch, 1);
    map->setAnchorPoint({0.0f, 0.0f});
    // The shift is relative to the current position, so a second call on the same map would move
    // it one more tile to the left.
    map->setPosition(map->getPositionX() - scene.tileUnit, map->getPositionY());
    if (map->getParent() == nullptr) scene.addChild(map, 1);
    if (scene.edition == 1 || scene.edition == 2 || scene.ghoulTownEnabled) {
        scene.assetsBatchT = engine::SpriteBatchNode::create("QX3_AssetsT.png", kBatchCapacity);
        if (scene.assetsBatchT != nullptr) map->addChild(scene.assetsBatchT, 3);
    } else {
        scene.assetsBatch = engine::SpriteBatchNode::create("QX3_Assets.png", kBatchCapacity);
        if (scene.assetsBatch != nullptr) map->addChild(scene.assetsBatch, 3);
    }
    if (scene.ghoulTownEnabled) {
        const float rows = map->getMapSize().height;
        // With a visible height of 640, 20 rows and a tile of 32 this gives 320 + 19.9 * 32 =
        // 956.8.
        scene.topLine = scene.visibleHeight / 2 + (rows - 0.1f) * scene.tileUnit;
    }
}

/// A long level holds thousands of objects, a few dozen of them in view: drawing walks those.
void drawShownObjectsOnly(gameEngine& scene) {
    scene.setKeepsShownChildren(true);
    // Null entries are normal in this list, because the edition and ghoul mode decide which
    // batches exist.
    const engine::Node* holders[] = {scene.tileMap,     scene.enemyBatch,  scene.assetsBatch, scene.assetsBatchT,
                                     scene.bubbleBatch, scene.waterBatch, scene.candleBatch};
    for (const engine::Node* holder : holders)
        if (holder != nullptr) const_cast<engine::Node*>(holder)->setKeepsShownChildren(true);
}

// The digit of this level in "ultLevelTrys" counts the starts; the fourth start merges the
// Bonus layer. A string shorter than the level number is padded with '0' first.
void countTries(gameEngine& scene, int level) {
    // Only these modes count starts. Tutorials are left out, and level 0, which makeLevel passes
    // when there is no GUI, must be too, since level - 1 would wrap to a huge index.
    const bool counts = (scene.edition == 1 || scene.edition == 3 || scene.ghoulTownEnabled);
    const bool tutorial =
        gameGUI::sharedInstance() != nullptr && gameGUI::sharedInstance()->tutorialNumber != 0;
    if (counts && !tutorial && level >= 1) {
        std::string tries = store().getString(kTriesKey, LevelDigitString::filled(kTriesDefaultLength));
        const auto index = static_cast<std::size_t>(level - 1);
        if (tries.size() <= index) {
            engine::logWarn("makeLevel", "\"%s\" holds %zu digits, padding to level %d", kTriesKey,
                            tries.size(), level);
            // Level 325 with 320 stored digits has index 324, so the string grows to 325
            // characters and the new last one starts at '0'.
            tries.resize(index + 1, '0');
        }
        // The clamp keeps the result a digit: '8' and '9' both end as '9', so the count stops
        // there instead of running past the digits, and a character below '0' ends as '0'. The
        // digit is tested before it is raised, so the starts read '0', '1', '2' and then '3',
        // which turns the merge on.
        const char digit = std::clamp(tries[index], '/', '8');
        if (digit >= '3') scene.bonusMerged = true;
        tries[index] = static_cast<char>(digit + 1);
        store().setString(kTriesKey, tries);
    }
    if (scene.tileMap != nullptr) {
        // Looked up whether or not this start was counted, because mergeBonus and dailyPieceLayers
        // read the pointer later. It stays hidden, as its tiles are copied into other layers
        // rather than shown.
        scene.bonusLayer = scene.tileMap->getLayer("Bonus");
        if (scene.bonusLayer != nullptr) scene.bonusLayer->setVisible(false);
    }
}

// Outside ghoul mode every special tile is on and the store is not asked. The array's size drives
// the index into keys, so it must not outgrow the four names.
void readSpecialTiles(gameEngine& scene) {
    const char* keys[] = {"specialTileA", "specialTileB", "specialTileC", "specialTileD"};
    for (std::size_t i = 0; i < scene.specialTiles.size(); ++i) {
        scene.specialTiles[i] = scene.ghoulTownEnabled ? store().getBool(keys[i]) : true;
    }
}

void antiAlias(engine::TMXLayer* layer) {
    if (layer != nullptr) layer->setAntiAliasTexParameters();
}

// Missing layers are stored as null and skipped here; makeLevel then stops if Items or Info is
// absent. Drawing order within the map, from back to front, is BackCol3 to BackCol1 at -3 to -1,
// Info and Waterbridge at 0, bubbles at 1, Items at 2, the asset batch at 3 and Secret at 8.
void fetchLayers(gameEngine& scene) {
    engine::TMXTiledMap* map = scene.tileMap;
    scene.itemsLayer = map->getLayer("Items");
    scene.infoLayer = map->getLayer("Info");
    scene.waterbridgeLayer = map->getLayer("Waterbridge");
    if (scene.infoLayer != nullptr) scene.infoLayer->setVisible(false);
    antiAlias(scene.itemsLayer);
    antiAlias(scene.infoLayer);
    antiAlias(scene.waterbridgeLayer);
    if (scene.edition == 1) {
        scene.waterBatch = engine::SpriteBatchNode::create("Water.png", kBatchCapacity);
        if (scene.waterBatch != nullptr) map->addChild(scene.waterBatch, 0);
        scene.candleBatch = engine::SpriteBatchNode::create("Candle.png", kBatchCapacity);
        if (scene.candleBatch != nullptr) map->addChild(scene.candleBatch, 0);
    }
    // Pointers to the scene's members let one loop fill all three: i = 0 fetches "BackCol1" at
    // depth -1, i = 2 fetches "BackCol3" at depth -3.
    engine::TMXLayer** backs[] = {&scene.backCol1Layer, &scene.backCol2Layer, &scene.backCol3Layer};
    for (int i = 0; i < 3; ++i) {
        *backs[i] = map->getLayer("BackCol" + std::to_string(i + 1));
        if (*backs[i] == nullptr) continue;
        (*backs[i])->setLocalZOrder(-1 - i);
        (*backs[i])->setAntiAliasTexParameters();
    }
    if (scene.infoLayer != nullptr) scene.infoLayer->setLocalZOrder(0);
    if (scene.waterbridgeLayer != nullptr) scene.waterbridgeLayer->setLocalZOrder(0);
    if (scene.itemsLayer != nullptr) scene.itemsLayer->setLocalZOrder(2);
    scene.secretLayer = map->getLayer("Secret");
    scene.hasSecretLayer = scene.secretLayer != nullptr;
    if (scene.secretLayer != nullptr) scene.secretLayer->setLocalZOrder(8);
}

// A texture that failed to load leaves the layer with the one it has. The tile gids don't change,
// so the new picture must have the same tile layout.
void retexture(engine::TMXLayer* layer, engine::Texture2D* texture) {
    if (layer != nullptr && texture != nullptr) layer->setTexture(texture);
}

engine::Texture2D* tileSetTexture(int number) {
    return engine::TextureCache::getInstance().addImage("TileMap_" + std::to_string(number) + ".png");
}

// One and a half times the visible size leaves a margin beyond the screen. The callers pass
// negative depths, which put the tint behind the map at depth 1.
void addTintLayer(gameEngine& scene, const engine::Color4B& color, int z) {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::LayerColor* layer =
        engine::LayerColor::create(color, visible.width * 1.5f, visible.height * 1.5f);
    if (layer != nullptr) scene.addChild(layer, z);
}

void moveBackground(engine::Sprite* picture, float dy) {
    if (picture != nullptr) picture->setPositionY(picture->getPositionY() + dy);
}

// Per-level changes to backgrounds and tile sets. Moves and scales are relative to the current
// values, so this must run once per level, after fetchLayers has filled the layer pointers.
void ghoulScenery(gameEngine& scene) {
    if (!scene.ghoulTownEnabled) return;
    engine::Sprite* far = scene.farBackground;
    if (scene.levelType == 1 && far != nullptr) {
        far->setScaleY(far->getScaleY() * 1.85f);
        far->setPositionY(far->getPositionY() + 60.0f);
    }
    const int selected = scene.selectedLevel;
    if (selected == 801) {
        engine::Texture2D* texture = tileSetTexture(1);
        for (engine::TMXLayer* layer :
             {scene.itemsLayer, scene.backCol1Layer, scene.backCol2Layer, scene.backCol3Layer})
            retexture(layer, texture);
    }
    if ((selected == 3 || selected == 12) && scene.bonusLevel == 0 && !store().getBool("alternativeLevel")) {
        moveBackground(far, -60.0f);
        moveBackground(scene.backgroundA, -120.0f);
        moveBackground(scene.backgroundB, -120.0f);
        const bool twelve = selected == 12;
        addTintLayer(scene, twelve ? engine::Color4B{0, 255, 168, 71} : engine::Color4B{162, 104, 97, 63},
                     -9);
        addTintLayer(scene, twelve ? engine::Color4B{0, 255, 168, 71} : engine::Color4B{219, 76, 58, 76},
                     -11);
        // Level 12 ends with the far picture 40 units lower (-60 + 20), level 3 with it 60 lower.
        if (twelve) moveBackground(far, 20.0f);
        engine::Texture2D* texture = tileSetTexture(twelve ? 8 : 4);
        for (engine::TMXLayer* layer : {scene.itemsLayer, scene.backCol1Layer, scene.backCol2Layer,
                                        scene.backCol3Layer, scene.secretLayer})
            retexture(layer, texture);
    }
    if (selected == 55) {
        moveBackground(far, -20.0f);
        if (far != nullptr) far->setScale(far->getScaleX() * 1.1f, far->getScaleY() * 1.1f);
        for (engine::Sprite* half : {scene.backgroundA, scene.backgroundB})
            if (half != nullptr) half->setVisible(false);
    }
}

void readSizes(gameEngine& scene) {
    const engine::Size& size = scene.tileMap->getMapSize();
    // Columns count from 0, so mapMaxX is the last column, while mapMaxY is one less than the last
    // row: a 200 by 20 map gives 199 and 18.
    scene.mapMaxX = size.width - 1.0f;
    scene.mapMaxY = size.height - 2.0f;
    scene.tallLevel = scene.isTallMap();
}

// Writes each filled Bonus cell over the level's own cell. Gid 18 empties the cell in both Items
// and Info; a marker such as 68 goes into Info and empties Items; any other gid goes into Items
// and leaves Info as it was. It has to finish before build.readLayers(), or the build would work
// from the unmerged map.
void mergeBonus(gameEngine& scene) {
    if (!scene.bonusMerged || scene.bonusLayer == nullptr) return;
    const LayerCells bonus(scene.bonusLayer);
    const engine::Size size = scene.bonusLayer->getLayerSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            const std::uint32_t gid = bonus.at(x, y);
            // Gid 0 is an empty cell in a TMX map; here it means "keep what the level has", unlike
            // gid 18, which erases.
            if (gid == 0) continue;
            const engine::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            if (gid == kBonusClear) {
                if (scene.infoLayer != nullptr) scene.infoLayer->removeTileAt(cell);
                if (scene.itemsLayer != nullptr) scene.itemsLayer->removeTileAt(cell);
            } else if (isBonusInfoGid(gid)) {
                if (scene.infoLayer != nullptr) scene.infoLayer->setTileGID(gid, cell);
                if (scene.itemsLayer != nullptr) scene.itemsLayer->removeTileAt(cell);
            } else if (scene.itemsLayer != nullptr) {
                scene.itemsLayer->setTileGID(gid, cell);
            }
        }
    }
}

// A merged daily map can carry several "TileMap_N" layers. The one matching levelType becomes
// worldLayer and is shown, and the others listed below are hidden. Changing the texture doesn't
// touch visibility, so Info and Bonus stay hidden.
void dailyPieceLayers(gameEngine& scene) {
    if (!scene.mergedDailyLevel) return;
    engine::TMXTiledMap* map = scene.tileMap;
    if (scene.bonusLayer != nullptr) scene.bonusLayer->setVisible(false);
    engine::Texture2D* texture = tileSetTexture(scene.levelType);
    for (engine::TMXLayer* layer :
         {scene.itemsLayer, scene.backCol1Layer, scene.backCol2Layer, scene.backCol3Layer,
          scene.waterbridgeLayer, scene.infoLayer, scene.bonusLayer})
        retexture(layer, texture);
    scene.worldLayer = map->getLayer("TileMap_" + std::to_string(scene.levelType));
    if (scene.worldLayer != nullptr) {
        retexture(scene.worldLayer, texture);
        scene.worldLayer->setVisible(true);
        scene.worldLayer->setLocalZOrder(1);
    }
    for (int number : {1, 2, 3, 4, 5, 7}) {
        if (number == scene.levelType) continue;
        if (engine::TMXLayer* other = map->getLayer("TileMap_" + std::to_string(number)))
            other->setVisible(false);
    }
}

// Adds a random step of a fortieth of a second so that neighbours don't appear in unison: a
// remainder of 7 adds 0.175 seconds, 9 adds 0.225.
float randomFadeDelay(float base) { return base + static_cast<float>(engine::random() % 10) / 40.0f; }

void fadeInLater(engine::Node* node, float delay, float duration) {
    // The opacity drops at once, before the delay starts; otherwise the node would be visible
    // until its fade began. The node must not be null.
    node->setOpacity(0);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(duration)));
}

// Daily levels fade their first columns in while the loading screen goes.
void fadeFirstColumns(gameEngine& scene, const LevelBuild& build) {
    if (!scene.fadeInFirstColumns) return;
    // The limit is exclusive: 22 means columns 0 to 21, or 0 to 27 on a wide screen.
    const int columns = scene.wideScreen ? kFadeColumnsWide : kFadeColumns;
    if (build.x >= columns) return;
    const engine::Vec2 cell{static_cast<float>(build.x), static_cast<float>(build.y)};
    for (engine::TMXLayer* layer :
         {scene.itemsLayer, scene.infoLayer, scene.waterbridgeLayer, scene.backCol1Layer, scene.worldLayer}) {
        if (layer == nullptr) continue;
        if (engine::Sprite* tile = layer->getTileAt(cell)) {
            // Each column waits 0.02 seconds longer than the one to its left, so the level appears
            // from left to right: column 0 starts from 1.75 seconds, column 21 from 2.17. The
            // random part is larger than one column's step, which gives the edge a ragged look.
            fadeInLater(tile, randomFadeDelay(1.75f + 0.02f * static_cast<float>(build.x)), 0.05f);
        }
    }
}

// Goes column by column from the left and, as TMX rows count from the top, from the bottom row
// upwards. Both bounds are inclusive, so a 200 by 20 map makes 201 * 21 calls to buildCell.
void walkTiles(gameEngine& scene, LevelBuild& build) {
    for (int x = 0; x <= build.width; ++x) {
        for (int y = build.height; y >= 0; --y) {
            build.enterCell(x, y);
            fadeFirstColumns(scene, build);
            buildCell(build);
        }
    }
}

// Sets the scroll limits of a tall level and places its start marker and goal to suit. For t = 32,
// a visible width of 1136, edition 1 and "iPhoneV" off, scrollEndX is -1024 + 176 = -848, which
// puts the goal at x = 387.2 + 848 = 1235.2.
void tallLevelEnd(gameEngine& scene, const LevelBuild& build) {
    if (!scene.tallLevel) return;
    const float t = build.t;
    const bool iPhoneV = store().getBool("iPhoneV");
    scene.scrollEndX = -32.0f * t;
    if (!iPhoneV && scene.edition != 2) scene.scrollEndX += scene.visibleWidth - 960.0f;
    if (!iPhoneV && scene.edition == 3) scene.scrollEndX += 16.5f * t;
    scene.scrollStartX = -0.25f * t;
    if (scene.startMarker != nullptr && scene.heroSprite != nullptr) {
        scene.startMarker->setPosition(scene.startMarker->getPositionX() - 0.25f * t,
                                       scene.heroSprite->getPositionY() + 5.95f * t);
    }
    // The scroll limits are already set by now, so a level without a goal still gets them.
    if (scene.goal == nullptr) return;
    scene.goal->setPositionX(12.1f * t - scene.scrollEndX);
    if (scene.edition == 2) {
        scene.goal->setPositionY(5157.0f - 6.1f * t);
        return;
    }
    // Reads the marker's height after the move above, and a missing marker counts as low. A low
    // marker sends the goal to the fixed height except in edition 3 from level 221 on; levels 48
    // and 79 use that height wherever the marker is.
    const bool markerLow = scene.startMarker == nullptr || scene.startMarker->getPositionY() < 2500.0f;
    const bool keep = scene.edition == 3 && build.level >= 221;
    if ((markerLow && !keep) || build.level == 48 || build.level == 79) scene.goal->setPositionY(5157.0f);
}

engine::Sprite* makeCheckpointFlag(gameEngine& scene, const LevelBuild& build) {
    engine::Sprite* flag = engine::Sprite::create("mapFlagPole.png");
    // An empty sprite stands in when the picture can't be loaded, because the code here and in
    // restartAtCheckpoint uses the flag without a null check.
    if (flag == nullptr) flag = engine::Sprite::create();
    flag->setScale(0.65f);
    if (scene.heroSprite != nullptr) {
        flag->setPosition(scene.heroSprite->getPositionX() + build.t, scene.heroSprite->getPositionY());
    }
    flag->setSkewX(-1.0f);
    // One sway takes 1.7 + 1.7 + 0.5 = 3.9 seconds and repeats for good. It also runs while the
    // flag is hidden, which it stays until restartAtCheckpoint shows it.
    flag->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::SkewTo::create(1.7f, 1.0f, 0.0f), 2.0f),
                                 engine::EaseInOut::create(engine::SkewTo::create(1.7f, -2.0f, 0.0f), 2.0f),
                                 engine::DelayTime::create(0.5f))));
    flag->setVisible(false);
    scene.tileMap->addChild(flag, 2);
    return flag;
}

// Kinds are floats, but small whole numbers are exact in a float, so comparing with == works here.
[[nodiscard]] bool staysAtRestart(float kind) { return kind == 14.0f || kind == 15.0f || kind == 26.0f; }

// Enemies near the restart place are moved out of play, with every part sharing their tag.
void clearAroundHero(gameEngine& scene, float t) {
    if (scene.heroSprite == nullptr) return;
    const engine::Vec2 hero = scene.heroSprite->getPosition();
    // The test below uses twice this half, so the reach is the full 7 tiles on either side of the
    // hero: for t = 32, half is 112 and the limit 224 units.
    const float half = kCheckpointSquare * t / 2;
    std::vector<int> tags;
    std::vector<engine::Sprite*> moved;
    // The first pass only collects. A partner may lie out of reach or come earlier in the list
    // than the enemy that is near, so nothing can be moved until all tags are known.
    for (engine::Sprite* enemy : scene.enemies) {
        const LevelObjectRecord* record = findObjectRecord(enemy);
        if (record != nullptr && staysAtRestart(record->kind)) continue;
        const engine::Vec2 at = enemy->getPosition();
        if (std::fabs(at.x - hero.x) < 2 * half && std::fabs(at.y - hero.y) < 2 * half) {
            moved.push_back(enemy);
            // Untagged enemies all carry kInvalidTag; collecting it would move every one of them
            // away together. Their own entry in moved is enough.
            if (enemy->getTag() != engine::Node::kInvalidTag) tags.push_back(enemy->getTag());
        }
    }
    for (engine::Sprite* enemy : scene.enemies) {
        const LevelObjectRecord* record = findObjectRecord(enemy);
        // Checked again because an exempt enemy may share its tag with a moved one and must still
        // stay.
        if (record != nullptr && staysAtRestart(record->kind)) continue;
        const bool partner = std::find(tags.begin(), tags.end(), enemy->getTag()) != tags.end();
        if (partner || std::find(moved.begin(), moved.end(), enemy) != moved.end()) {
            // Enemies are moved, not removed, so the scene's list and its sprites stay valid.
            enemy->setPosition(kOutOfPlay, kOutOfPlay);
        }
    }
}

// True when the hero restarts at the checkpoint outside ghoul mode.
bool restartAtCheckpoint(gameEngine& scene, const LevelBuild& build) {
    const float t = build.t;
    engine::Sprite* flag = scene.checkpointFlag;
    // Zero stands for no saved checkpoint, in both branches below.
    const float playerX = store().getFloat("xCheckPointPlayer");
    if (scene.ghoulTownEnabled) {
        if (engine::Sprite* cloth = engine::Sprite::createWithSpriteFrameName("Checkpoint_Flag_01.png")) {
            cloth->setScale(-1.4f, 1.4f);
            cloth->setPosition(28.0f, 103.0f);
            flag->addChild(cloth, -1);
            scene.checkpointFlagCloth = cloth;
        }
        if (playerX != 0.0f) {
            scene.checkpointRestart = true;
            if (scene.heroSprite != nullptr) {
                flag->setPosition(scene.heroSprite->getPositionX(),
                                  scene.heroSprite->getPositionY() - 2.5f * t);
            }
            flag->setVisible(true);
        }
        // Ghoul mode leaves the hero where he is and only records the restart in
        // checkpointRestart; false here does not mean that no checkpoint was saved.
        return false;
    }
    if (playerX == 0.0f || scene.heroSprite == nullptr) return false;
    // Taking off the saved map position turns the saved place into one on the map, a tile short of
    // the checkpoint. With a player x of 500, a map x of -1500 and t = 32 the hero gets 500 + 1500
    // - 32 = 1968, and the flag stands at 2000.
    const engine::Vec2 hero{playerX - store().getFloat("xCheckPointMap") - t,
                            store().getFloat("YCheckPointPlayer") - store().getFloat("YCheckPointMap")};
    scene.heroSprite->setPosition(hero);
    flag->setPosition(hero.x + t, hero.y);
    flag->setVisible(true);
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->checkpointMarkShown = true;
    // The lift comes after the flag is placed, so the flag stays at the saved height.
    // clearAroundHero measures from the hero's new place and so has to come last.
    scene.heroSprite->setPositionY(hero.y + 7.0f);
    clearAroundHero(scene, t);
    return true;
}

// The near band's right half stands one unit into the left one, at its height, so the camera's
// leapfrog starts from a closed band whatever the scenery moved.
void alignBackgrounds(gameEngine& scene) {
    engine::Sprite* left = scene.backgroundA;
    engine::Sprite* right = scene.backgroundB;
    if (left == nullptr || right == nullptr) return;
    // With a width of 1024, a scale of 2 and the left half at x = 0, the right half goes to 2047.
    const float w = left->getContentSize().width * scene.backgroundScale;
    right->setPosition(left->getPositionX() + w - 1.0f, left->getPositionY());
}

// Steps the camera a fixed number of times before play, more often after a restart. Ghoul mode is
// tested first and has its own count, as restarted is always false there.
void settleCamera(gameEngine& scene, bool restarted) {
    alignBackgrounds(scene);
    int runs = kCameraRuns;
    if (scene.ghoulTownEnabled) {
        runs = kCameraRunsGhoul;
    } else if (restarted) {
        runs = kCameraRunsRestart;
    }
    for (int i = 0; i < runs; ++i) scene.Camera();
    // Raised only after the runs above, and after tallLevelEnd has placed the goal from the
    // earlier value.
    if (scene.edition == 2) scene.scrollEndX += scene.tileUnit;
}

// Fades in only objects at full opacity, since a fade-in ends at 255 and would make a deliberately
// hidden or faint one fully visible. Those further right than one and a half screen widths are
// left alone.
void fadeInDailyObjects(gameEngine& scene) {
    if (!scene.mergedDailyLevel || scene.edition != 1) return;
    const float limit = 1.5f * scene.visibleWidth;
    if (scene.startMarker != nullptr) fadeInLater(scene.startMarker, randomFadeDelay(2.15f), 0.25f);
    for (engine::Sprite* enemy : scene.enemies)
        if (enemy->getOpacity() == 255 && enemy->getPositionX() < limit)
            fadeInLater(enemy, randomFadeDelay(2.49f), 0.05f);
    for (engine::Sprite* item : scene.items)
        if (item->getOpacity() == 255 && item->getPositionX() < limit)
            fadeInLater(item, randomFadeDelay(2.15f), 0.05f);
}

}  // namespace

// The limit is strict: 35 rows are not tall, 36 are. Ghoul maps never count as tall, whatever
// their height.
bool gameEngine::isTallMap() const {
    return tileMap != nullptr && !ghoulTownEnabled &&
           tileMap->getMapSize().height > static_cast<float>(kTallAbove);
}

// Works without a GUI, taking level and tutorial as 0. The early returns leave the steps already
// done in place: analytics go out before the map is checked, and the start is counted before the
// layers are.
void gameEngine::makeLevel() {
    // Must come first, as map placement, scroll limits and checkpoint distances are all multiples
    // of the tile unit.
    if (tileUnit <= 0.0f) tileUnit = LevelBuild::kTile;
    gameGUI* gui = gameGUI::sharedInstance();
    sendLevelAnalytics(*this, gui);
    if (tileMap == nullptr) tileMap = engine::TMXTiledMap::create("Level1.tmx");
    if (tileMap == nullptr) {
        engine::logError("makeLevel", "no map and no \"Level1.tmx\", level left empty");
        return;
    }
    placeMapAndBatches(*this);
    const int level = gui != nullptr ? gui->levelNumber : 0;
    countTries(*this, level);
    readSpecialTiles(*this);
    fetchLayers(*this);
    if (itemsLayer == nullptr || infoLayer == nullptr) {
        engine::logError("makeLevel", "map without \"Items\" or \"Info\" layer, level left empty");
        return;
    }
    ghoulScenery(*this);
    readSizes(*this);
    mergeBonus(*this);
    dailyPieceLayers(*this);

    LevelBuild build{*this};
    build.width = static_cast<int>(tileMap->getMapSize().width);
    build.height = static_cast<int>(tileMap->getMapSize().height);
    build.t = tileUnit;
    build.edition = edition;
    build.ghoul = ghoulTownEnabled;
    build.levelType = levelType;
    build.level = level;
    build.tutorial = gui != nullptr ? gui->tutorialNumber : 0;
    build.tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
    build.readLayers();
    walkTiles(*this, build);

    tallLevelEnd(*this, build);
    // The flag has to exist before restartAtCheckpoint uses it, and that result then picks the
    // number of camera runs.
    checkpointFlag = makeCheckpointFlag(*this, build);
    const bool restarted = restartAtCheckpoint(*this, build);
    settleCamera(*this, restarted);
    fadeInDailyObjects(*this);
    drawShownObjectsOnly(*this);
}
