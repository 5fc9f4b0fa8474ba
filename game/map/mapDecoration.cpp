/*
 * Brings one map cell at a time to life: decorateTile reads the cell's gids from the tile layers
 * and either starts endless actions on the tile's own sprite or adds a picture to mapDecoration.
 * It passes the decoration gid on to decorateScenery, which picks breathing tiles and, in edition
 * 3, replacement pictures that placeScenery sets down while hiding the tiles beneath. Smoke
 * sprites are also kept in smokeSources with a period and tick count. The layers and mapDecoration
 * must exist beforehand; without mapDecoration only the tiles themselves move. Random start delays
 * keep neighbouring tiles out of step.
 */
#include "map/MapScene.h"

#include "map/mapTiles.h"

#include <engine/Actions.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cstdint>

// The map's living scenery, built tile by tile at the end of the second scan: swaying and
// breathing decoration, the edition's own scenery pictures, the ghoulTown lake and smoke
// sources, and glinting water.

namespace {

using Gid = std::uint32_t;
using mapTiles::gidAt;
using mapTiles::tileSprite;

// Looked up in the decoration layer and only outside ghoulTown mode; kGhoulTownSwayMainGids is its
// counterpart for ghoulTown and is looked up in the main layer.
constexpr std::array<Gid, 18> kSwayGids{12, 13, 44, 45, 272, 273, 285, 286, 304, 305, 317, 567, 605, 631, 636, 701, 1016, 1017};
constexpr Gid kSwayGidLast = 1018;
constexpr Gid kSwayGidEditionOne = 599;
constexpr std::array<Gid, 8> kGhoulTownSwayMainGids{122, 123, 433, 434, 500, 501, 586, 618};
// These breathe in both modes and in any edition. decorateScenery adds further gids that depend on
// the mode or the edition.
constexpr std::array<Gid, 14> kBreathGids{76, 239, 318, 600, 805, 807, 838, 870, 893, 955, 956, 957, 985, 986};
constexpr Gid kCloudGid = 804;
constexpr Gid kWinterTreeGid = 302;
constexpr Gid kSpookySmallTreeGid = 1019;
constexpr Gid kSpookyTreeGid = 1020;
constexpr Gid kCactusGid = 280;
constexpr Gid kPalmGid = 314;
constexpr Gid kNormalTreeGid = 664;
constexpr Gid kRainbowGid = 772;
constexpr Gid kCloudTileGidA = 774;
constexpr Gid kCloudTileGidB = 776;
constexpr Gid kLakeGid = 300;
constexpr Gid kStillWaterGid = 193;
// Only in this edition does decorateScenery replace tiles with pictures.
constexpr int kPictureEdition = 3;

constexpr float kSwayStartSkew = -5.0f;
constexpr float kEaseRate = 2.0f;
constexpr int kSmokePeriodBase = 5;
constexpr int kSmokePeriodSpread = 3;
constexpr float kSmokeScale = 0.5f;
constexpr int kZSmoke = 1;
constexpr int kZPicture = 0;

// Takes any container because the gid arrays differ in length and so in type.
bool contains(const auto& gids, Gid gid) { return std::find(gids.begin(), gids.end(), gid) != gids.end(); }

/// rand() mod `range`, divided: a start delay drawn once per tile.
float randomDelay(int range, float divisor) { return static_cast<float>(engine::random() % range) / divisor; }

/// Skews to +angle and back to -angle for ever, eased both ways.
engine::FiniteTimeAction* swayPair(float seconds, float angle) {
    // SkewTo has absolute targets, so a repeat starts where the last one ended, at -angle, and the
    // loop has no jump. One round takes twice `seconds`: 3.4 s for wideSway.
    return engine::Sequence::create(engine::EaseInOut::create(engine::SkewTo::create(seconds, angle, 0.0f), kEaseRate),
                                    engine::EaseInOut::create(engine::SkewTo::create(seconds, -angle, 0.0f), kEaseRate));
}

void wideSway(engine::Node* node) { node->runAction(engine::RepeatForever::create(swayPair(1.7f, 10.0f))); }
void smallSway(engine::Node* node) { node->runAction(engine::RepeatForever::create(swayPair(2.0f, 2.5f))); }
void treeSway(engine::Node* node) { node->runAction(engine::RepeatForever::create(swayPair(2.0f, 4.0f))); }
void cloudSway(engine::Node* node) {
    // Skew and drift run side by side, both with a 4 s round. The two moves cancel out, so the
    // cloud does not wander off its place.
    node->runAction(engine::RepeatForever::create(swayPair(2.0f, 6.0f)));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(2.0f, engine::Vec2{8.0f, 0.0f}), engine::MoveBy::create(2.0f, engine::Vec2{-8.0f, 0.0f}))));
}
void breathe(engine::Node* node) {
    // Sets absolute scales, so a node with a scale of its own would lose it. Only the height
    // changes, up to 1.15; a sprite anchored at its foot stays on the ground.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(2.0f, 1.0f, 1.15f),
                                                                           engine::ScaleTo::create(2.0f, 1.0f, 1.0f))));
}
void shimmer(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::FadeIn::create(1.7f), kEaseRate),
        engine::EaseInOut::create(engine::FadeOut::create(1.7f), kEaseRate))));
}
void glint(engine::Node* node) {
    // Drawn once per tile, from 2.0 to 3.98 s, and kept for good. With the 2.5 s of fading and
    // showing, each tile glints at its own steady period of 4.5 to 6.48 s.
    const float wait = 2.0f + static_cast<float>(engine::random() % 100) / 50.0f;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeIn::create(0.5f),
                                 engine::DelayTime::create(1.5f), engine::FadeOut::create(0.5f))));
}

/// `effect` starts on `node` after `delay` seconds.
void startAfter(engine::Node* node, float delay, void (*effect)(engine::Node*)) {
    // The effects repeat for ever and so cannot be steps of a Sequence; a callback starts them
    // instead. The node is captured as a bare pointer, which holds because the node itself runs
    // the action.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([node, effect] { effect(node); })));
}

/// Breathing at once, or after a drawn delay in ghoulTown mode.
void breatheByMode(engine::Node* node, bool ghoulTown) {
    if (ghoulTown) {
        startAfter(node, randomDelay(100, 50.0f), breathe);
    } else {
        breathe(node);
    }
}

void swayTile(engine::Sprite* tile) {
    if (tile == nullptr) return;
    // The tile leans at -5 through its delay of up to 1.99 s, so the first swing starts from
    // inside the range of -10 to 10.
    tile->setSkewX(kSwayStartSkew);
    startAfter(tile, randomDelay(200, 100.0f), wideSway);
}

}  // namespace

void MapScene::decorateTile(int x, int y) {
    if (tileMap == nullptr) return;
    const Gid decoration = gidAt(decorationLayer, x, y);
    const Gid main = gidAt(mainLayer, x, y);
    const Gid levels = gidAt(levelsLayer, x, y);
    const engine::Size tile = tileMap->getTileSize();
    // A scaleDivisor of zero or less counts as 2, which avoids dividing by zero. With 2, a tile 64
    // wide gives a quarterTile.x of 16; with 1 it gives 32.
    const float divisor = scaleDivisor > 0.0f ? scaleDivisor : 2.0f;
    const engine::Vec2 quarterTile{2.0f * tile.width / divisor * 0.25f, 2.0f * tile.height / divisor * 0.25f};

    if (!ghoulTown && (contains(kSwayGids, decoration) || decoration == kSwayGidLast ||
                       (decoration == kSwayGidEditionOne && edition == 1)))
        swayTile(tileSprite(decorationLayer, x, y));

    if (ghoulTown && levels == mapTiles::kSmokeGid && mapDecoration != nullptr) {
        engine::Sprite* smoke = engine::Sprite::createWithSpriteFrameName("mapFog.png");
        if (smoke != nullptr) {
            smoke->setScale(kSmokeScale);
            smoke->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
            SmokeSourceRecord& record = smoke->userRecord<SmokeSourceRecord>();
            // Gives 5, 6 or 7, so sources next to each other need not puff together. The record
            // lives on the sprite, which goes into smokeSources below.
            record.period = kSmokePeriodBase + engine::random() % kSmokePeriodSpread;
            record.ticks = 0;
            smoke->setPosition(mapTiles::positionOr(tileSprite(levelsLayer, x, y), quarterTile));
            mapDecoration->addChild(smoke, kZSmoke);
            smokeSources.emplace_back(smoke);
        }
    }

    if (ghoulTown && decoration == kLakeGid && mapDecoration != nullptr) {
        engine::Sprite* lake = engine::Sprite::createWithSpriteFrameName("lakeAnimation.png");
        if (lake != nullptr) {
            lake->setAnchorPoint(engine::Vec2{0.5f, 0.3f});
            lake->setPosition(
                mapTiles::positionOr(tileSprite(decorationLayer, x, y), engine::Vec2{quarterTile.x, 0.0f}));
            mapDecoration->addChild(lake, kZPicture);
            shimmer(lake);
        }
    }

    if (ghoulTown && contains(kGhoulTownSwayMainGids, main)) swayTile(tileSprite(mainLayer, x, y));

    decorateScenery(x, y, decoration, quarterTile);

    if (waterLayer != nullptr) {
        const Gid water = gidAt(waterLayer, x, y);
        engine::Sprite* waterTile = tileSprite(waterLayer, x, y);
        // Gid 0 is an empty cell, and kStillWaterGid is left as drawn. Other water starts
        // invisible because glint begins with a wait, during which the tile would otherwise be
        // seen.
        if (water != 0 && water != kStillWaterGid && waterTile != nullptr) {
            waterTile->setOpacity(0);
            glint(waterTile);
        }
    }
}

// Puts a picture in place of decoration tiles and returns it so the caller can add motion; null
// means nothing was placed. Both null tests come before any tile is hidden, so if the picture
// cannot be made the original tiles stay in view.
engine::Sprite* MapScene::placeScenery(int x, int y, const char* frame, SceneryPlacement placement,
                                       const engine::Vec2& quarterTile) {
    if (mapDecoration == nullptr) return nullptr;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) return nullptr;
    const Gid decoration = gidAt(decorationLayer, x, y);
    picture->setAnchorPoint(engine::Vec2{0.5f, 0.0f});
    // Multiplying by scaleDivisor cancels the division in quarterTile and leaves half a tile: 16 *
    // 2 = 32 for a 64-wide tile at divisor 2.
    const float across = placement == SceneryPlacement::HalfTile ? quarterTile.x * scaleDivisor : quarterTile.x;
    picture->setPosition(mapTiles::positionOr(tileSprite(decorationLayer, x, y), engine::Vec2{across, 0.0f}));
    mapDecoration->addChild(picture, kZPicture);
    // Changes opacity only. The gids stay in the layer, so the neighbour test below still
    // recognises tiles that are already hidden.
    auto hide = [this](int cx, int cy) { mapTiles::setTileOpacity(decorationLayer, cx, cy, 0); };
    switch (placement) {
    case SceneryPlacement::Breathing:
        hide(x, y);
        if (!ghoulTown) hide(x, y - 1);
        breatheByMode(picture, ghoulTown);
        break;
    case SceneryPlacement::Tree:
        hide(x, y);
        if (!ghoulTown) {
            // Outside ghoulTown the tree covers a block of two by two tiles, so the other three
            // are hidden as well; in ghoulTown it replaces just one.
            hide(x, y - 1);
            hide(x + 1, y);
            hide(x + 1, y - 1);
            picture->setSkewX(-2.0f);
            treeSway(picture);
        } else {
            // Reads beyond the map's edge give gid 0, so an edge tile never finds a twin there.
            const bool twin = gidAt(decorationLayer, x, y + 1) == decoration ||
                              gidAt(decorationLayer, x, y - 1) == decoration ||
                              gidAt(decorationLayer, x + 1, y) == decoration ||
                              gidAt(decorationLayer, x - 1, y) == decoration;
            // Where equal trees stand side by side, those on even rows are anchored at their right
            // foot and so shift left by half their width, which breaks up the straight grid.
            if (y % 2 == 0 && twin) picture->setAnchorPoint(engine::Vec2{1.0f, 0.0f});
            picture->setSkewX(-1.25f);
            startAfter(picture, randomDelay(100, 50.0f), smallSway);
        }
        break;
    // Starts no motion of its own; decorateScenery adds it to the returned picture.
    case SceneryPlacement::HalfTile:
        hide(x, y);
        hide(x + 1, y);
        break;
    }
    return picture;
}

void MapScene::decorateScenery(int x, int y, std::uint32_t decoration, const engine::Vec2& quarterTile) {
    // Some gids breathe only in one mode. The winter tree, for example, breathes as a tile in
    // ghoulTown except in edition 3, where the switch below gives it a picture that breathes
    // instead.
    const bool breathes = contains(kBreathGids, decoration) || (!ghoulTown && decoration == kCloudGid) ||
                          (ghoulTown && decoration == kWinterTreeGid && edition != kPictureEdition) ||
                          (ghoulTown && decoration == kSpookySmallTreeGid && edition == kPictureEdition);
    if (breathes) {
        if (engine::Sprite* tile = tileSprite(decorationLayer, x, y)) breatheByMode(tile, ghoulTown);
    }
    if (edition != kPictureEdition) return;
    if (decoration == kCloudTileGidA || decoration == kCloudTileGidB) {
        if (engine::Sprite* tile = tileSprite(decorationLayer, x, y)) {
            tile->setSkewX(-3.0f);
            cloudSway(tile);
        }
    }
    using P = SceneryPlacement;
    // The mode can reverse a placement: in ghoulTown the winter tree breathes and the small spooky
    // tree sways, and outside it they swap.
    switch (decoration) {
    case kCactusGid: placeScenery(x, y, "Map_DesertKak.png", P::Breathing, quarterTile); break;
    case kPalmGid: placeScenery(x, y, "Map_DesertPalm.png", P::Breathing, quarterTile); break;
    case kWinterTreeGid:
        placeScenery(x, y, "Map_WinterTree.png", ghoulTown ? P::Breathing : P::Tree, quarterTile);
        break;
    case kNormalTreeGid: placeScenery(x, y, "Map_NormalTree.png", P::Tree, quarterTile); break;
    case kSpookySmallTreeGid:
        placeScenery(x, y, "Map_SpookySmallTree.png", ghoulTown ? P::Tree : P::Breathing, quarterTile);
        break;
    case kSpookyTreeGid: placeScenery(x, y, "Map_SpookyTree.png", P::Tree, quarterTile); break;
    case kRainbowGid:
        // As a Tree the rainbow gets its sway from placeScenery. As a HalfTile it has none yet, so
        // breathing is added here, and only if a picture came back.
        if (ghoulTown) {
            placeScenery(x, y, "Map_Raidbow.png", P::Tree, quarterTile);
        } else if (engine::Sprite* rainbow = placeScenery(x, y, "Map_Raidbow.png", P::HalfTile, quarterTile)) {
            breathe(rainbow);
        }
        break;
    case kCloudGid:
        if (ghoulTown) {
            placeScenery(x, y, "Map_Cloud.png", P::Tree, quarterTile);
        } else if (engine::Sprite* cloud = placeScenery(x, y, "Map_Cloud.png", P::HalfTile, quarterTile)) {
            // Starts within cloudSway's range of -6 to 6, so the first swing is a short one.
            cloud->setSkewX(-3.0f);
            cloudSway(cloud);
        }
        break;
    default: break;
    }
}
