/*
 * Loads the tiled world map and turns its marker tiles into live nodes. loadWorldMap comes first,
 * since the batches and both scans do nothing without tileMap. The scans pass data to each other
 * through the layers: the first rewrites level numbers, covers unreached cells with fog and
 * replaces story tiles by signs, and the second builds level nodes and paths from what is left.
 * Swapping them would let the second scan take story tiles for levels. Signs and batches are
 * children of tileMap, so they move along with it.
 */
#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <array>

#include "app/gameSupport.h"
#include "map/mapTiles.h"

namespace {

constexpr const char* kTag = "MapScene";
constexpr int kZTileMap = 1;

// Batches on the map layer.
constexpr int kZDecorationGhoulTown = 9;
constexpr int kZDecoration = 5;
constexpr int kZGoldChest = 14;
constexpr int kZLevelButtons = 12;
constexpr std::size_t kBatchCapacity = 29;
constexpr int kEditionWithDecoration = 3;

// Promotion signs of the sibling products, on the gold-pot layer's gid 674.
struct PromotionSign {
    const char* picture;
    const char* title;
    void (MapScene::*handler)(engine::Ref*);
    engine::Vec2 offset;
    float rotation;
};
constexpr std::array<PromotionSign, 3> kPromotionSigns = {{
    {"QX_1_PromoSmallNew.png", "Pimvale 1", &MapScene::pushPromoB, {18.0f, 73.0f}, -6.0f},
    {"QX_2_PromoSmallNew.png", "Pimvale 2", &MapScene::pushPromoC, {80.0f, 80.0f}, 0.0f},
    {"QX_Z_PromoSmall.png", "Pimvale Z", &MapScene::pushPromoE, {142.0f, 73.0f}, 6.0f},
}};
constexpr int kZPromotion = 10;
constexpr float kPromotionTitleSize = 7.5f;
constexpr float kPromotionRest = 0.9f;
constexpr float kPromotionPulse = 0.15f;
// Each sign waits kPromotionFirstWait + kPromotionStagger * i before its pulse and the rest of
// the cycle after it, so the three pulse one after the other in a cycle of the same length.
constexpr float kPromotionFirstWait = 2.25f;
constexpr float kPromotionLastWait = 3.25f;
constexpr float kPromotionStagger = 0.25f;

// Story signs: the levels gid 28 + 32 k shows comic sign k.
constexpr std::array<const char*, 6> kStorySigns = {"StorySchildA.png", "StorySchildB.png", "StorySchildC.png",
                                                    "StorySchildD.png", "StorySchildE.png", "StorySchildF.png"};
constexpr int kZStorySign = 12;
constexpr float kStoryBreathSeconds = 1.7f;
constexpr float kStoryBreathScale = 1.05f;
constexpr float kStoryBreathRate = 2.0f;
constexpr engine::Vec2 kStorySignOffset{17.0f, 0.0f};

constexpr float kRevealSeconds = 5.0f;

// Places the caption 32 below the middle of the sign. It is centred on the unscaled content size,
// so it follows the sign's later scaling and rotation.
void addTitle(engine::Node* sign, const char* title) {
    const engine::Size size = sign->getContentSize();
    (void)hubScreens::caption(sign, title, kPromotionTitleSize, {size.width / 2.0f, size.height / 2.0f - 32.0f});
}

}  // namespace

namespace mapTiles {

// A null layer reads as gid 0, the same as an empty cell. The scans rely on this for fogLayer,
// which is null outside ghoul town, and for layers the map does not contain.
std::uint32_t gidAt(const engine::TMXLayer* layer, int x, int y) {
    if (layer == nullptr) return 0;
    return layer->getTileGIDAt(engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

engine::Sprite* tileSprite(engine::TMXLayer* layer, int x, int y) {
    if (layer == nullptr) return nullptr;
    return layer->getTileAt(engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

void setTileOpacity(engine::TMXLayer* layer, int x, int y, int opacity) {
    gameSupport::setOpacity(tileSprite(layer, x, y), opacity);
}

// Writing gid 0 empties the cell, which is how the scans take a tile away from later steps.
void setGid(engine::TMXLayer* layer, int x, int y, std::uint32_t gid) {
    if (layer != nullptr) layer->setTileGID(gid, engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

// Without a sprite the offset alone is the position: a sprite at (100, 50) with offset (17, 0)
// gives (117, 50), a null one gives (17, 0).
engine::Vec2 positionOr(engine::Sprite* sprite, const engine::Vec2& offset) {
    const engine::Vec2 base = sprite != nullptr ? sprite->getPosition() : engine::Vec2{};
    return engine::Vec2{base.x + offset.x, base.y + offset.y};
}

}  // namespace mapTiles

using mapTiles::gidAt;
using mapTiles::tileSprite;

// On failure it returns false before any layer pointer is assigned. The layers belong to tileMap,
// so the pointers stored here are valid just as long as the map is.
bool MapScene::loadWorldMap() {
    tileMap = engine::TMXTiledMap::create("WorldMap.tmx");
    if (tileMap == nullptr) {
        engine::logError(kTag, "\"WorldMap.tmx\" could not be loaded; the map shows no world");
        return false;
    }
    levelsLayer = tileMap->getLayer("Levels");
    // goldPotLayerB below is fetched under the same name, so both pointers lead to one layer and a
    // change through either shows in the other.
    goldPotLayer = tileMap->getLayer("GoldPot");
    informationLayer = tileMap->getLayer("Information");
    decorationLayer = tileMap->getLayer("Deko");
    pathLayer = tileMap->getLayer("Pfad");
    bridgeLayer = tileMap->getLayer("Bridge");
    mainLayer = tileMap->getLayer("Main");
    backgroundLayer = tileMap->getLayer("BG");
    background2Layer = tileMap->getLayer("BG2");
    waterLayer = tileMap->getLayer("Water");
    goldPotLayerB = tileMap->getLayer("GoldPot");
    cityLayer = tileMap->getLayer("City Layer");
    fogLayer = ghoulTown ? tileMap->getLayer("DekoFog") : nullptr;
    gameSupport::setVisible(fogLayer, false);
    // The information and levels layers serve as data: their gids hold level numbers and node
    // markers. Hiding them keeps the raw tiles off the screen while gidAt can still read them.
    gameSupport::setVisible(informationLayer, false);
    gameSupport::setVisible(levelsLayer, false);
    addChild(tileMap, kZTileMap);
    return true;
}

void MapScene::loadMapSheets() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    if (ghoulTown) frames.addSpriteFramesWithFile("QX3_AssetsT.plist");
    frames.addSpriteFramesWithFile("QX3_Assets.plist");
}

void MapScene::createMapBatches() {
    if (tileMap == nullptr) return;
    auto& frames = engine::SpriteFrameCache::getInstance();
    if (edition == kEditionWithDecoration) {
        // Frames of an earlier visit may point at a texture the cache has let go since.
        frames.removeSpriteFramesFromFile("MapDeko.plist");
        frames.addSpriteFramesWithFile("MapDeko.plist");
        mapDecoration = engine::SpriteBatchNode::create("MapDeko.png", kBatchCapacity);
        // In ghoul town the decoration goes at 9 instead of 5; both stay below the level buttons
        // at 12 and the chest at 14.
        if (mapDecoration != nullptr) tileMap->addChild(mapDecoration, ghoulTown ? kZDecorationGhoulTown : kZDecoration);
    }
    goldChest = engine::SpriteBatchNode::create("GoldKiste.png", kBatchCapacity);
    if (goldChest != nullptr) tileMap->addChild(goldChest, kZGoldChest);
    frames.addSpriteFramesWithFile("levelButtonsOptimized.plist");
    levelButtons = engine::SpriteBatchNode::create("levelButtonsOptimized.png", kBatchCapacity);
    if (levelButtons != nullptr) tileMap->addChild(levelButtons, kZLevelButtons);
}

// Visits the cells row by row from (0, 0), empty ones included, so each step has to test the gids
// itself. A step may change gids of the cell it is given, as both scans do.
void MapScene::forEachTile(void (MapScene::*step)(int, int)) {
    if (tileMap == nullptr) return;
    const engine::Size size = tileMap->getMapSize();
    for (int y = 0; static_cast<float>(y) < size.height; ++y)
        for (int x = 0; static_cast<float>(x) < size.width; ++x) (this->*step)(x, y);
}

// --- the first scan: promotion signs, fog and story signs ---------------------------------------

void MapScene::scanPromotionsFogAndStories() { forEachTile(&MapScene::scanFirstTile); }

// With highestLevel at 20 in ghoul town, a cell numbered 21 that has fog is covered, cell 20 is
// revealed unless lastAnimatedLevel is already 20, and cell 19 stays as it is. Numbers from
// kTutorialLevels up are left out of both cases.
void MapScene::scanFirstTile(int x, int y) {
    if (gidAt(goldPotLayer, x, y) == mapTiles::kPromotionGid) buildPromotionSigns(x, y);
    int information = static_cast<int>(gidAt(informationLayer, x, y));
    std::uint32_t levels = gidAt(levelsLayer, x, y);
    if (ghoulTown && information != 0) {
        // The rewrite has to come before the comparisons with highestLevel, because it can change
        // the number they test.
        information = rewriteAlternative(x, y, information);
        const std::uint32_t fog = gidAt(fogLayer, x, y);
        if (fog != 0 && information < mapTiles::kTutorialLevels && information > highestLevel) {
            // The fog tile takes the place of the decoration tile; fogLayer itself stays hidden
            // and serves as the source of the gids.
            mapTiles::setGid(decorationLayer, x, y, fog);
            mapTiles::setGid(pathLayer, x, y, 0);
            if (mapTiles::isStoryGid(levels) || levels == mapTiles::kSmokeGid) {
                mapTiles::setGid(levelsLayer, x, y, 0);
                // The local copy is cleared along with the layer; otherwise the test at the end
                // would still build a story sign under the fog.
                levels = 0;
            }
        }
        if (information < mapTiles::kTutorialLevels && information == highestLevel &&
            highestLevel != lastAnimatedLevel) {
            // Just cells with a fog gid were covered before, so the decoration is revealed there
            // alone, while the path is revealed in either case.
            if (fog != 0) gameSupport::showLater(tileSprite(decorationLayer, x, y), 0.0f, kRevealSeconds);
            gameSupport::showLater(tileSprite(pathLayer, x, y), 0.0f, kRevealSeconds);
        }
    }
    if (mapTiles::isStoryGid(levels)) buildStorySign(x, y, levels);
}

// Gives a marked side level its place in the normal numbering: kAlternativeInfoA becomes 2 and
// kAlternativeInfoB becomes 32 once alternative1B or alternative4B is non-zero, and kNeverReached
// until then. The result is also written to the layer, where the second scan reads it. Both tests
// look at the original number, so one rewrite cannot set off the other.
int MapScene::rewriteAlternative(int x, int y, int information) {
    if (gidAt(cityLayer, x, y) != mapTiles::kAlternativeGid) return information;
    int rewritten = information;
    if (information == mapTiles::kAlternativeInfoA) rewritten = alternative1B != 0 ? 2 : mapTiles::kNeverReached;
    if (information == mapTiles::kAlternativeInfoB) rewritten = alternative4B != 0 ? 32 : mapTiles::kNeverReached;
    if (rewritten != information) mapTiles::setGid(informationLayer, x, y, static_cast<std::uint32_t>(rewritten));
    return rewritten;
}

void MapScene::buildPromotionSigns(int x, int y) {
    engine::Sprite* anchor = tileSprite(goldPotLayer, x, y);
    for (std::size_t i = 0; i < kPromotionSigns.size(); ++i) {
        const PromotionSign& row = kPromotionSigns[i];
        // The handler is copied into the lambda, which outlives this loop.
        engine::MenuItemSprite* sign =
            gameSupport::imageItem(row.picture, [this, handler = row.handler](engine::Ref* sender) {
                (this->*handler)(sender);
            });
        // A sign without a picture is skipped, but i still advances, so the others keep their
        // offset and their turn in the pulse.
        if (sign == nullptr) continue;
        sign->setPosition(mapTiles::positionOr(anchor, row.offset));
        if (row.rotation != 0.0f) sign->setRotation(row.rotation);
        addTitle(sign, row.title);
        sign->setScale(kPromotionRest);
        // The first sign waits 2.5 seconds before its pulse and 3.0 after it, the third 3.0 and
        // 2.5. With three steps of 0.15 each cycle lasts 5.95 seconds, so the signs never drift
        // apart.
        const float stagger = kPromotionStagger * static_cast<float>(i + 1);
        sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kPromotionFirstWait + stagger), engine::ScaleTo::create(kPromotionPulse, 1.0f),
            engine::DelayTime::create(kPromotionPulse), engine::ScaleTo::create(kPromotionPulse, kPromotionRest),
            engine::DelayTime::create(kPromotionLastWait - stagger))));
        (void)hubScreens::menuOf(tileMap, sign, kZPromotion);
    }
}

// The caller must have checked isStoryGid, since the gid directly yields the index into
// kStorySigns: 28 gives 0, 92 gives 2 and 188 gives 5.
void MapScene::buildStorySign(int x, int y, std::uint32_t gid) {
    const std::size_t comic = (gid - mapTiles::kFirstStoryGid) / mapTiles::kStoryGidStep;
    engine::MenuItemSprite* sign =
        gameSupport::imageItem(kStorySigns[comic], [this](engine::Ref* sender) { pushStory(sender); });
    if (sign != nullptr) {
        // comicToOpen finds the comic by this tag, so tag 92 opens comic 3; 188 is not in its
        // table and gets the last comic.
        sign->setTag(static_cast<int>(gid));
        // The position comes from the tile's sprite, so it must be read before the cell is emptied
        // at the end.
        sign->setPosition(mapTiles::positionOr(tileSprite(levelsLayer, x, y), kStorySignOffset));
        sign->setScale(1.0f);
        // Anchored at the middle of its lower edge, the sign stretches upwards to 1.05 of its
        // height while its foot stays in place.
        sign->setAnchorPoint(engine::Vec2{0.5f, 0.0f});
        sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::ScaleTo::create(kStoryBreathSeconds, 1.0f, kStoryBreathScale),
                                      kStoryBreathRate),
            engine::EaseInOut::create(engine::ScaleTo::create(kStoryBreathSeconds, 1.0f, 1.0f), kStoryBreathRate))));
        (void)hubScreens::menuOf(tileMap, sign, kZStorySign);
    }
    // The sign is no level: the second scan must not build a node here.
    mapTiles::setGid(levelsLayer, x, y, 0);
}

void MapScene::scanNodesAndPaths() { forEachTile(&MapScene::scanSecondTile); }

// Relies on the first scan having finished: story gids are gone from levelsLayer and alternative
// levels carry their final numbers. What remains there is a level node unless it is smoke or a
// bonus path.
void MapScene::scanSecondTile(int x, int y) {
    // The marker is made transparent rather than removed, so its gid can still be read from
    // cityLayer.
    if (gidAt(cityLayer, x, y) == mapTiles::kAlternativeGid) mapTiles::setTileOpacity(cityLayer, x, y, 0);
    if (gidAt(goldPotLayer, x, y) == mapTiles::kPotCounterGid) buildPotCounter(x, y);
    const std::uint32_t levels = gidAt(levelsLayer, x, y);
    if (levels != 0 && levels != mapTiles::kSmokeGid && levels != mapTiles::kBonusPathGid) buildLevelNode(x, y);
    showPathByProgress(x, y);
    if (levels == mapTiles::kBonusPathGid) showBonusPath(x, y);
    // The information gid is read afresh, so a number rewritten by the first scan counts here.
    if (static_cast<int>(gidAt(informationLayer, x, y)) >= mapTiles::kTutorialLevels) showTutorialPath(x, y);
    decorateTile(x, y);
}
