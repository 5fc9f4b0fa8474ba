// The per-cell rules of the tile walk and the level objects of the catalogue; creatures and
// pickups are in makeLevelCreatures.cpp.
#include "hud/gameGUI.h"
#include "level/LevelBuild.h"
#include "level/levelFacts.h"
#include "objects/gameDecoration.h"
#include "objects/gamePlatform.h"
#include "objects/gameWater.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionEase.h>
#include <engine/ActionTransform.h>
#include <engine/LayerGradient.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXLayer.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Caps the scan to the right in water(), so the surface and its colour layers span at most 500
// cells beyond the first.
constexpr int kMaxWaterWidth = 500;  // cells
constexpr int kMaxWaterDepth = 100;  // cells
// Bounds traceTrack(), which may step onto special track cells repeatedly and would otherwise
// circle on a closed track without end.
constexpr int kMaxTrackSteps = 200;
constexpr int kRollingRockType = 20000;  // platform tile types above it make the rolling rock
// A locked coloured block is shrunk to this scale instead of being left out: its sprite and record
// still go into the item list.
constexpr float kLockedBlockScale = 0.001f;

using Parent = LevelBuild::Parent;

// Column and row as the layer calls take them. Rows count downwards from the top of the map, which
// is why positions elsewhere subtract y from the map height.
[[nodiscard]] engine::Vec2 cellOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The gid is compared as an int because the tables are int arrays; the array size is deduced, so a
// braced list can be passed directly.
template <std::size_t N>
[[nodiscard]] bool oneOf(std::uint32_t gid, const int (&gids)[N]) {
    return std::find(std::begin(gids), std::end(gids), static_cast<int>(gid)) != std::end(gids);
}

// Null when the layer is missing or gives no sprite for the cell, so callers test the result
// before using it.
engine::Sprite* tileSprite(engine::TMXLayer* layer, int x, int y) {
    return layer != nullptr ? layer->getTileAt(cellOf(x, y)) : nullptr;
}

// Hides the picture alone. The gid stays in the layer and in the cell's cached values, so later
// rules still see the tile; setItems(0) is the way to remove it.
void hideTile(engine::TMXLayer* layer, int x, int y) {
    if (engine::Sprite* tile = tileSprite(layer, x, y)) tile->setVisible(false);
}

// --- candles of edition 1, the bonus copy and the ghoul help sign -----------------------------

void edition1Candle(LevelBuild& b) {
    gameEngine& s = b.scene;
    // Runs before the other rules of the cell and needs the candle batch for its texture; without
    // it tile 166 stays in the map as it is.
    if (b.edition != 1 || b.levelType != 4 || b.cellItems != 166 || s.candleBatch == nullptr) return;
    engine::Sprite* candle =
        engine::Sprite::createWithTexture(s.candleBatch->getTexture(), {{0, 0}, {27, 81.4f}});
    if (candle == nullptr) return;
    // This edition places by a fixed cell size of 27 instead of b.t. Cell (2, 1) gives x = 2 * 27
    // + 13.5 = 67.5 and y = 485 - 0 - 13 = 472.
    candle->setPosition(static_cast<float>(b.x) * 27 + 13.5f, 485 - static_cast<float>(b.y - 1) * 27 - 13);
    objectRecord(candle).kind = 6.0f;
    s.items.append(candle);
    s.tileMap->addChild(candle, 1);
    // The sprite replaces the tile, so the tile is removed, not merely hidden.
    b.setItems(0);
}

// Returns the cell's Info gid after the Bonus layer had its say.
std::uint32_t bonusCopy(LevelBuild& b) {
    // Bonus gid 18 erases the Info marker, 0 leaves it alone and any other value replaces it. The
    // result is handed on as a plain value, so the handlers called later in buildCell() work with
    // the marker as it stood here.
    gameEngine& s = b.scene;
    if (s.bonusMerged) {
        const std::uint32_t bonus = b.bonusCells.at(b.x, b.y);
        if (bonus == 18) {
            b.setInfo(0);
        } else if (bonus != 0) {
            b.setInfo(bonus);
        }
    }
    const std::uint32_t info = b.cellInfo;
    if (info == 35 && b.tutorial == 1) {
        if (engine::Sprite* help = engine::Sprite::create("ZombieHelpTut.png")) {
            // The sign stands 0.38 of a tile above the cell's top edge plus 23 units: (height - y
            // + 0.38) * t + 23.
            help->setPosition(
                static_cast<float>(b.x) * b.t + b.t / 2,
                static_cast<float>(b.height) * b.t - (b.t * static_cast<float>(b.y) - 0.38f * b.t) + 23);
            s.tileMap->addChild(help, 1);
        }
    }
    return info;
}

// --- the tile rules of the walk ---------------------------------------------------------------

constexpr int kSeeThroughTerrain[] = {28, 29, 44, 46, 47, 64, 65, 82, 83, 100, 101, 118, 119};

// Rocks tiles 55, 73 and 91 by skewing them back and forth for good. Only this edition and level
// types 1, 2 and 5 have the motion.
void swayWaterbridge(LevelBuild& b) {
    if (b.edition != 1 || !(b.levelType == 1 || b.levelType == 2 || b.levelType == 5)) return;
    const std::uint32_t gid = b.cellWater;
    if (gid != 55 && gid != 91 && gid != 73) return;
    engine::Sprite* tile = tileSprite(b.scene.waterbridgeLayer, b.x, b.y);
    if (tile == nullptr) return;
    // One swing lasts 1.00 to 1.99 seconds, drawn per tile, so neighbouring tiles don't move in
    // step.
    const float time = 1.0f + static_cast<float>(engine::random() % 100) / 100.0f;
    // A start at -3 makes the first swing shorter; after that the sequence runs between 6 and -6.
    tile->setSkewX(-3.0f);
    tile->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::SkewTo::create(time, 6.0f, 0.0f), 2.0f),
        engine::EaseInOut::create(engine::SkewTo::create(time, -6.0f, 0.0f), 2.0f))));
}

// The layer tints the cell itself, so a tinted tile costs no sprite of its own.
void tintWaterbridge(LevelBuild& b) {
    // White stands for "no tint" throughout: a branch that finds nothing to darken leaves it and
    // the layer isn't touched. Outside edition 2, tiles 26, 27 and 45 darken in ghoul levels too,
    // while the general grey of 140 is for the others alone.
    const std::uint32_t gid = b.cellWater;
    if (b.edition == 1 || gid == 0 || gid == 44 || gid == 169) return;
    engine::Color3B tint = engine::Color3B::kWhite;
    if (b.edition == 2) {
        if ((gid >= 20 && gid <= 23) || gid == 39) tint = {150, 150, 150};
    } else if (gid == 26 || gid == 27 || gid == 45) {
        tint = {120, 120, 120};
    } else if (!b.ghoul && !oneOf(gid, {80, 81, 98, 99, 134, 135})) {
        tint = {140, 140, 140};
    }
    if (tint == engine::Color3B::kWhite) return;
    b.scene.waterbridgeLayer->setTileColor(cellOf(b.x, b.y), tint);
}

// Tile 21 of Items or Waterbridge sometimes shows one of its two variants.
void randomTile21(LevelBuild& b, bool waterbridge) {
    // The cached gid is tested first, so other tiles use up no random numbers.
    if ((waterbridge ? b.cellWater : b.cellItems) != 21) return;
    // Values 0 to 9 of 100 pass, a chance of 10 percent; the even split below then gives each
    // variant 5 percent.
    if (engine::random() % 100 >= 10) return;
    const std::uint32_t variant = engine::random() % 2 == 0 ? 22 : 39;
    if (waterbridge) {
        b.setWater(variant);
    } else {
        b.setItems(variant);
    }
}

void tileRules(LevelBuild& b, std::uint32_t info) {
    // Runs ahead of the handlers that replace tiles with objects. The swap of tile 4 comes before
    // the terrain test, which reads the gid again.
    gameEngine& s = b.scene;
    if (info == 156 && b.ghoul) s.waspSwarmCounter = 1;
    // The draw passes for 21 to 99, so about 79 of 100 such tiles turn into tile 3.
    if (b.ghoul && b.cellItems == 4 && engine::random() % 100 > 20) b.setItems(3);
    // This terrain is hidden where at least one background layer has a tile, letting the
    // background show; with nothing behind it the tile stays visible.
    if (oneOf(b.cellItems, kSeeThroughTerrain) && b.background(b.x, b.y)) hideTile(s.itemsLayer, b.x, b.y);
    swayWaterbridge(b);
    tintWaterbridge(b);
}

// --- the Items switch, the goal and the tutorial sign posts -----------------------------------

void placeGoal(LevelBuild& b) {
    // The goal sprite already exists in the scene; this moves it to the column of tile 13 and
    // derives the scroll and finish limits from that column. The tile keeps its gid and is merely
    // made transparent.
    gameEngine& s = b.scene;
    const float t = b.t;
    if (engine::Sprite* tile = tileSprite(s.itemsLayer, b.x, b.y)) tile->setOpacity(0);
    // Negative for a goal beyond column 14: with t = 32 and x = 100 it is 32 * (14.1 - 100) =
    // -2748.8, and edition 1 adds one tile, giving -2716.8. It is set even when there is no goal
    // sprite.
    s.scrollEndX = t * (14.1f - static_cast<float>(b.x)) + (b.edition == 1 ? t : 0.0f);
    engine::Sprite* goal = s.goal;
    if (goal == nullptr) return;
    goal->setPositionX(static_cast<float>(b.x) * t);
    // In ghoul levels the goal pulses in height between 1.0 and 1.04 and keeps its vertical
    // position; the early return also leaves levelEndX untouched.
    if (b.ghoul) {
        goal->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(1.0f, 1.0f, 1.04f), engine::ScaleTo::create(1.0f, 1.0f, 1.0f))));
        return;
    }
    // The finish lies 100 units past the goal's x, so it has to be read after setPositionX().
    s.levelEndX = goal->getPositionX() + 100.0f;
    if ((b.edition == 3 && b.level >= 221) || (b.edition == 1 && s.mergedDailyLevel)) {
        // The terms add up to (height - y + 4) * t. With height 20 and y 15 that is 20 - 0.95 - 10
        // - 0.05 = 9 tiles above the map's bottom.
        goal->setPositionY((static_cast<float>(b.height) - 0.95f - static_cast<float>(b.y - 5)) * t -
                           0.05f * t);
    }
}

constexpr int kSignPosts[] = {243, 261, 279, 297, 315};

void itemsSwitch(LevelBuild& b) {
    gameEngine& s = b.scene;
    // A copy taken before the tile can be cleared: the tests below must see the gid the cell came
    // with, not the 0 that setItems() may leave.
    const std::uint32_t gid = b.cellItems;
    // These tiles are taken out of the layer, whereas tile 43 below is hidden and keeps its gid.
    if (gid == 7 || gid == 25 || (gid == 148 && b.edition == 1)) b.setItems(0);
    if (gid == 43) hideTile(s.itemsLayer, b.x, b.y);
    if (gid == 13) placeGoal(b);
    if (oneOf(gid, kSignPosts)) {
        engine::Sprite* sign = b.frame("Tutorial_SignPost.png", "Tutorial_SignPosta.png");
        // How far, in tiles, the sign's position lies above the top edge of its cell.
        const float lift = b.edition == 2 ? 0.33f : 0.38f;
        sign->setPosition(static_cast<float>(b.x) * b.t + b.t / 2,
                          static_cast<float>(b.height) * b.t - (b.t * static_cast<float>(b.y) - lift * b.t));
        objectRecord(sign).kind = 8.0f;
        s.items.append(sign);
        s.tileMap->addChild(sign, 1);
        hideTile(s.itemsLayer, b.x, b.y);
    }
}

// --- Info markers -----------------------------------------------------------------------------

void infoMarkers(LevelBuild& b, std::uint32_t info) {
    // At most one case applies per cell, since a cell holds one Info gid. Positions turn the row
    // upside down: a row's top edge is (H - y) * t and its bottom edge one t lower.
    gameEngine& s = b.scene;
    const float t = b.t;
    const float H = static_cast<float>(b.height);
    const float fx = static_cast<float>(b.x);
    const float fy = static_cast<float>(b.y);
    switch (info) {
        case 15:
        case 33: {
            // The table keeps a last slot free for the sort; further markers are left out.
            if (s.markerCount >= static_cast<int>(gameEngine::kMarkerSlots) - 1) {
                // Logged once. With 10 slots, markers fill indexes 0 to 8 and the count stops at
                // 9; the next marker logs and lifts the count to 10, after which this test fails
                // and the rest are dropped silently. A count equal to kMarkerSlots therefore means
                // overflow, not a filled last slot.
                if (s.markerCount == static_cast<int>(gameEngine::kMarkerSlots) - 1) {
                    engine::logWarn("makeLevel", "more than %zu marker cells, the rest left out",
                                    gameEngine::kMarkerSlots - 1);
                    ++s.markerCount;
                }
                return;
            }
            MarkerPoint& slot = s.markerPoints[static_cast<std::size_t>(s.markerCount++)];
            // Distance from the cell's top edge down to the marker: one tile puts it on the bottom
            // edge. Info 33 in ghoul levels sits lower, by a quarter tile or, on tablets, by a
            // whole one.
            float drop = t;
            if (info == 33 && b.ghoul) drop = b.tablet ? 2.0f * t : 1.25f * t;
            slot = MarkerPoint{fx * t + t / 2, H * t - drop - t * fy,
                               static_cast<std::int16_t>(info == 33 ? 1 : 0), 1};
            return;
        }
        case 16:
            if (b.ghoul) {
                // Reduces to (H - y - 0.1) * t, or (H - y - 0.6) * t on tablets. For H = 20 and y
                // = 3 that is 16.9 or 16.4 tiles, against 16 in the plain case below.
                s.topLine = H * t - (t + (fy - (b.tablet ? 0.4f : 0.9f)) * t);
            } else {
                s.topLine = H * t - t - t * fy;
            }
            return;
        case 14: {
            engine::Sprite* hero = s.heroSprite;
            if (hero == nullptr) return;
            // The hero goes one cell left of the marker and 0.05 of a tile above the bottom edge
            // of its row. The start marker takes its height from this, so the hero must be placed
            // first.
            hero->setPosition((fx - 1) * t, (H - 0.95f - fy) * t);
            if (s.startMarker == nullptr) return;
            const engine::Vec2 at = hero->getPosition();
            // The start marker's x is fixed in tiles from the left and ignores the hero's column;
            // only its height follows the hero. The merged daily case is tested before the ghoul
            // ones, and if none applies the marker stays where it was.
            if (s.mergedDailyLevel && b.edition == 1) {
                s.startMarker->setPosition(3.5f * t, at.y + 4.75f * t);
            } else if (b.ghoul && s.levelPartCurrent <= 1) {
                s.startMarker->setPosition(3.9f * t, at.y + 1.75f * t);
            } else if (b.ghoul) {
                s.startMarker->setPosition(2.1f * t, at.y + 2.95f * t);
            }
            return;
        }
        case 17:
            // The left edge of the cell across, but the middle of its row in height.
            s.infoPointX = fx * t;
            s.infoPointY = H * t - t * fy - t / 2;
            return;
        case 34:
            buildSpeedLevelWasps(b);
            return;
        default:
            return;
    }
}

// --- rope rings, decorations, candles ---------------------------------------------------------

void ropeRing(LevelBuild& b) {
    // Builds an invisible ring: opacity 0 keeps it from being drawn while the ropeRings list still
    // holds it. The tile is hidden too.
    gameEngine& s = b.scene;
    if (b.edition == 1 || b.cellItems != 190) return;
    engine::Sprite* ring = b.frame("ropeCircle.png", "ropeCirclea.png");
    ring->setPosition(b.centre());
    ring->setScale(1.3f);
    ring->setOpacity(0);
    // A fixed tag, unlike the running cell tag that tagNode() gives.
    ring->setTag(1);
    (void)objectRecord(ring);
    s.ropeRings.append(ring);
    hideTile(s.itemsLayer, b.x, b.y);
    // The batch takes the ring only in non-ghoul levels outside edition 2, and only if it exists;
    // otherwise the map is the parent, at the same z.
    if (b.ghoul || b.edition == 2 || s.assetsBatch == nullptr) {
        s.tileMap->addChild(ring, 10);
    } else {
        s.assetsBatch->addChild(ring, 10);
    }
}

void decoration(LevelBuild& b, std::uint32_t info) {
    // Info 199 is also read by candles(), so in level type 4 one cell can get both a decoration
    // and flames.
    if (b.edition == 1 || !((info >= 181 && info <= 186) || (info >= 199 && info <= 201))) return;
    gameDecoration* node = gameDecoration::createGameDecoration(static_cast<int>(info), b.levelType,
                                                                static_cast<int>(b.cellItems));
    if (node == nullptr) return;
    // Centred across the cell and one unit below its bottom edge, hence y + 1.
    node->setPosition(static_cast<float>(b.x) * b.t + b.t / 2,
                      static_cast<float>(b.height) * b.t - b.t * static_cast<float>(b.y + 1) - 1);
    b.scene.decorations.append(node);
    b.scene.tileMap->addChild(node, -2);
}

void candles(LevelBuild& b, std::uint32_t info) {
    gameEngine& s = b.scene;
    // The two tests exclude each other: one wants edition 2 and Info 202, the other a different
    // edition and Info 199. Both give kind 6, as edition1Candle() does.
    if (info == 202 && b.edition == 2) {
        engine::Sprite* candle = b.frame("Candle_1.png");
        candle->setPosition(b.centre());
        objectRecord(candle).kind = 6.0f;
        s.items.append(candle);
        s.tileMap->addChild(candle, 0);
    }
    if (info == 199 && b.levelType == 4 && b.edition != 2) {
        // Three flames a third of a tile apart, one tile above the cell's centre. With t = 30 they
        // stand at -10, 0 and +10 from the middle.
        for (int i = -1; i <= 1; ++i) {
            engine::Sprite* flame = b.frame("QX3_Lvl07_CandleFlame_Frames01.png");
            const engine::Vec2 c = b.centre();
            flame->setPosition(c.x + static_cast<float>(i) * b.t / 3, c.y + b.t);
            objectRecord(flame).kind = 6.0f;
            s.items.append(flame);
            s.tileMap->addChild(flame, 0);
        }
    }
}

// --- water ------------------------------------------------------------------------------------

struct Gradient {
    // The order matters for the brace lists below: the first colour is the lower edge, the second
    // the upper. The fourth number is the opacity.
    engine::Color4B bottom;
    engine::Color4B top;
};
// Listed from the deepest layer up to the surface. The last layer's top colour has opacity 0 in
// each palette here, so the water fades out at its surface.
struct WaterColours {
    Gradient layers[3];
};

constexpr WaterColours kWaterType1Edition2{{{{52, 79, 208, 220}, {52, 137, 182, 190}},
                                            {{27, 137, 182, 190}, {32, 169, 169, 150}},
                                            {{32, 169, 169, 150}, {0, 0, 0, 0}}}};
// Serves level type 1 outside edition 2, and also level type 8 in ghoul levels.
constexpr WaterColours kWaterType1{{{{52, 79, 208, 60}, {52, 137, 182, 160}},
                                    {{27, 137, 182, 160}, {32, 169, 169, 200}},
                                    {{32, 169, 169, 200}, {13, 208, 233, 0}}}};
struct WaterRow {
    int levelType;
    WaterColours colours;
};
// Searched by level type. A type without a row, such as 4 or 9, gets kWaterOther; type 1 is
// settled before the search because its palette depends on the edition.
constexpr WaterRow kWaterByType[] = {
    {2,
     {{{{71, 80, 140, 70}, {83, 92, 176, 160}},
       {{83, 92, 176, 160}, {97, 106, 215, 190}},
       {{97, 106, 215, 190}, {85, 131, 227, 0}}}}},
    {3,
     {{{{44, 137, 200, 60}, {54, 157, 247, 160}},
       {{54, 157, 247, 160}, {65, 167, 255, 200}},
       {{65, 167, 255, 200}, {65, 188, 250, 0}}}}},
    {5,
     {{{{22, 102, 130, 220}, {28, 115, 160, 190}},
       {{28, 115, 160, 190}, {35, 121, 165, 150}},
       {{35, 121, 165, 150}, {0, 0, 0, 0}}}}},
    {7,
     {{{{44, 147, 195, 40}, {54, 167, 242, 140}},
       {{54, 167, 242, 140}, {65, 177, 250, 180}},
       {{65, 177, 250, 180}, {65, 198, 245, 0}}}}},
    {8,
     {{{{19, 90, 70, 70}, {24, 111, 79, 160}},
       {{24, 111, 79, 160}, {29, 114, 84, 210}},
       {{29, 114, 84, 210}, {30, 109, 86, 0}}}}},
};
constexpr WaterColours kWaterOther{{{{44, 67, 176, 220}, {44, 116, 154, 190}},
                                    {{23, 116, 154, 190}, {27, 143, 143, 150}},
                                    {{27, 143, 143, 150}, {0, 0, 0, 0}}}};
// Grey overlays that water() lays on the map over any palette.
constexpr Gradient kWaterGrey{{90, 90, 90, 70}, {45, 45, 45, 25}};
constexpr Gradient kWaterDark{{45, 45, 45, 25}, {0, 0, 0, 0}};

// The tests before the loop must stay there: type 8 has a row of its own, which a ghoul level must
// not reach. The reference points at a constant of this file, so it stays valid.
const WaterColours& waterColours(int levelType, int edition, bool ghoul) {
    if (levelType == 1) return edition == 2 ? kWaterType1Edition2 : kWaterType1;
    if (levelType == 8 && ghoul) return kWaterType1;
    for (const WaterRow& row : kWaterByType)
        if (row.levelType == levelType) return row.colours;
    return kWaterOther;
}

void edition1WaterTile(LevelBuild& b) {
    gameEngine& s = b.scene;
    if (s.waterBatch == nullptr) return;
    engine::Sprite* tile = engine::Sprite::createWithTexture(s.waterBatch->getTexture(), {{0, 0}, {27, 27}});
    if (tile == nullptr) return;
    // The centre of the cell in a grid of 27 units whose top is at 486, which is 18 rows. Cell (0,
    // 0) lands on (13.5, 472.5).
    tile->setPosition(static_cast<float>(b.x) * 27 + 13.5f, 486 - static_cast<float>(b.y) * 27 - 13.5f);
    objectRecord(tile).kind = 5.0f;
    s.items.append(tile);
    s.waterBatch->addChild(tile, 2);
}

// The coordinates are used as given in whichever parent onMap selects, the map or the scene. Each
// layer made is also recorded in waterLayers.
void addWaterLayer(LevelBuild& b, const Gradient& g, float x, float y, float width, float height, int z,
                   bool onMap) {
    // The direction (0, 1) runs upwards, so the first colour lies at the bottom and the second at
    // the top.
    engine::LayerGradient* layer = engine::LayerGradient::create(g.bottom, g.top, {0.0f, 1.0f});
    if (layer == nullptr) return;
    layer->setContentSize({width, height});
    layer->setPosition(x, y);
    b.scene.waterLayers.append(layer);
    if (onMap) {
        b.scene.tileMap->addChild(layer, z);
    } else {
        b.scene.addChild(layer, z);
    }
}

// Builds a whole pool from its leftmost surface cell: it measures the run of tile 150 to the right
// and the column of tile 168 below, then makes the moving surface and five colour layers. Edition
// 1 instead sets one plain tile per cell.
void water(LevelBuild& b) {
    if (b.cellWater != 150) return;
    if (b.edition == 1) {
        edition1WaterTile(b);
        return;
    }
    // With another 150 on the left the pool has already been measured from its first cell; without
    // this test each surface cell would build a pool again.
    if (b.levelType == levelFacts::kUnderwaterLevel || b.water(b.x - 1, b.y) == 150) return;
    // Counts the cells after this one, so a run of five gives w = 4.
    int w = 0;
    while (w < kMaxWaterWidth && b.water(b.x + w + 1, b.y) == 150) ++w;
    int below = 0;
    while (below < kMaxWaterDepth && b.water(b.x, b.y + below + 1) == 168) ++below;
    // Depth in tiles, including the surface row. Three cells of 168 give 4, or 9 in ghoul levels,
    // where the water reaches five rows deeper.
    const int d = below + (b.ghoul ? 6 : 1);
    const float t = b.t;
    // A one-cell pool still gets a surface one tile wide.
    const float width = std::max(static_cast<float>(w), 1.0f) * t - 0.65f * t;
    // A surface that can't be made ends the build here, so no colour layers appear without it.
    const float depth = static_cast<float>(d) * t;
    gameWater* surface = gameWater::createWavesWithBounds({{0, 0}, {width, depth}});
    if (surface == nullptr) return;
    // The top edge of the surface row; the layer positions below are measured down from it.
    const float surfaceY = static_cast<float>(b.height) * t - t * static_cast<float>(b.y);
    surface->setPosition(static_cast<float>(b.x) * t + t / 2, surfaceY);
    const bool dark = b.levelType == 5 || b.levelType == 8;
    surface->setDark(dark);
    // Behind the map's own tiles in edition 2 or under a Waterbridge tile 132, in front of them
    // otherwise. The two grey overlays use the same z.
    const int z = (b.edition == 2 || b.water(b.x, b.y - 1) == 132) ? -1 : 2;
    b.scene.waters.append(surface);
    b.scene.tileMap->addChild(surface, z);

    const WaterColours& colours = waterColours(b.levelType, b.edition, b.ghoul);
    const float layerWidth = std::max(static_cast<float>(w), 1.0f) * t - 0.46f * t;
    const float left = static_cast<float>(b.x - 1) * t + 0.74f * t;
    // Heights for shallow water: the middle layer is one tile and the lowest half the depth. At d
    // = 1 the three layers together cover 2.5 tiles, more than the depth itself.
    float h2 = t;
    float h1 = depth / 2;
    // From three tiles on, the layers add up to the depth exactly. With d = 9 the middle one is 3
    // tiles, the lowest 9 - 3 - 1 = 5, and the top one stays at 1.
    if (d > 2) {
        h2 = static_cast<float>(d) / 3.0f * t;
        h1 = depth - h2 - t;
    }
    // Stacked downwards from the surface: the top colour meets the one above.
    const float y3 = surfaceY - t;
    // Each y is the lower edge of its layer. For d = 9 and a surface at 20 tiles they are 19, 16
    // and 11, and 20 - 11 is the depth of 9.
    const float y2 = y3 - h2;
    const float y1 = y2 - h1;
    // The three palette layers belong to the scene at z -3, while the grey overlays after them are
    // children of the map.
    addWaterLayer(b, colours.layers[0], left, y1, layerWidth, h1, -3, false);
    addWaterLayer(b, colours.layers[1], left, y2, layerWidth, h2, -3, false);
    addWaterLayer(b, colours.layers[2], left, y3, layerWidth, t, -3, false);
    // Its height equals its distance below the surface, so its top edge is surfaceY. The darker
    // overlay covers the top tile of the same stretch.
    addWaterLayer(b, kWaterGrey, left, surfaceY - 2 * t - depth / 2, layerWidth, 2 * t + depth / 2, z, true);
    addWaterLayer(b, kWaterDark, left, surfaceY - t, layerWidth, t, z, true);
}

// --- fences, lava, ice ------------------------------------------------------------------------

enum class Piece { Start, Middle, End };

// The left neighbour decides first, so a cell standing alone is a Start. A run of three gives
// Start, Middle, End, and a run of two Start, End.
Piece pieceOf(std::uint32_t left, std::uint32_t right, std::uint32_t gid) {
    if (left != gid) return Piece::Start;
    return right == gid ? Piece::Middle : Piece::End;
}

struct PieceFrames {
    const char* start;
    const char* middle;
    const char* end;
    [[nodiscard]] const char* of(Piece p) const {
        return p == Piece::Start ? start : p == Piece::Middle ? middle : end;
    }
};

// Chooses the piece from the Info markers beside it. Unlike ice(), which has the same kind 15, a
// fence goes into platforms and is a child of the scene.
void fence(LevelBuild& b, std::uint32_t info) {
    if (info != 203) return;
    const Piece piece = pieceOf(b.info(b.x - 1, b.y), b.info(b.x + 1, b.y), 203);
    PieceFrames frames{"Fence-1.png", "Fence-2.png", "Fence-3.png"};
    if (b.ghoul) {
        if (b.levelType == 3) {
            frames = {"Fence-1B.png", "Fence-2B.png", "Fence-3B.png"};
        } else if (b.levelType == 4) {
            frames = {"Fence-1C.png", "Fence-2C.png", "Fence-3C.png"};
        } else {
            frames = {"Fence-1A.png", "Fence-2A.png", "Fence-3A.png"};
        }
    }
    engine::Sprite* sprite = b.frame(frames.of(piece));
    const float t = b.t;
    // The middle of the row; ghoul level type 4 lowers it to the row's bottom edge.
    float y = t * static_cast<float>(b.height - b.y) - 0.5f * t;
    if (b.ghoul && b.levelType == 4) y -= 0.5f * t;
    // One whole cell left of the marker's own centre, which would be x + 0.5.
    sprite->setPosition((static_cast<float>(b.x) - 0.5f) * t, y);
    LevelObjectRecord& record = objectRecord(sprite);
    record.kind = 15.0f;
    record.param = 1000.0f;
    b.scene.platforms.append(sprite);
    if (b.ghoul) {
        b.scene.addChild(sprite, 0);
    } else {
        // Slightly enlarged, so neighbouring pieces overlap instead of meeting edge to edge.
        sprite->setScale(1.05f);
        b.scene.addChild(sprite, 5);
    }
}

void lava(LevelBuild& b) {
    if (b.cellWater != 151) return;
    engine::Sprite* surface =
        b.frame((b.ghoul || b.edition == 1) ? "lava_surface_01a.png" : "lava_surface_01.png");
    const engine::Vec2 at = b.at(0.5f, -0.75f);
    surface->setPosition(at.x, at.y + (b.ghoul ? 14.0f : 0.0f));
    // A little wider than its frame, so adjoining surface pieces overlap.
    surface->setScaleX(1.025f);
    objectRecord(surface).kind = 5.0f;
    b.scene.items.append(surface);
    b.scene.tileMap->addChild(surface, 0);
}

void ice(LevelBuild& b, std::uint32_t info) {
    if (info != 172) return;
    const Piece piece = pieceOf(b.info(b.x - 1, b.y), b.info(b.x + 1, b.y), 172);
    PieceFrames frames{"DrippingPlant_Puddle_tile_01.png", "DrippingPlant_Puddle_tile_02.png",
                       "DrippingPlant_Puddle_tile_03.png"};
    // Ghoul levels are tested first and take their own ice whatever the level type; the puddle
    // frames remain for what neither test picks.
    if (b.ghoul) {
        frames = {"Ice_01a.png", "Ice_02a.png", "Ice_03a.png"};
    } else if (b.levelType == 2 || b.levelType == 9 || b.edition == 2) {
        frames = {"Ice_01.png", "Ice_02.png", "Ice_03.png"};
    }
    engine::Sprite* sprite = b.frame(frames.of(piece));
    sprite->setPosition(b.centre());
    sprite->setScaleX(1.05f);
    objectRecord(sprite).kind = 15.0f;
    b.scene.items.append(sprite);
    b.scene.tileMap->addChild(sprite, 3);
}

// --- stones and special tiles -----------------------------------------------------------------

struct StoneRow {
    // The param is what the stone's record carries; it doesn't follow the row number, for row 2
    // has 7 and row 3 has 3.
    const char* frame;
    float param;
};
constexpr StoneRow kStones[] = {{"stone_normal01_01.png", 1.0f},
                                {"stone_normal02_01.png", 2.0f},
                                {"stone_normal04_01.png", 7.0f},
                                {"stone_normal03_01.png", 3.0f}};

// Returns a row of kStones, 0 to 3. Level type 5 draws from the first two rows, the others from
// all four, and the tests below then fold unwanted rows into permitted ones.
int colouredStone(const LevelBuild& b) {
    if (b.levelType == 4 || (b.levelType == 3 && b.edition == 1)) return 0;
    int r = static_cast<int>(engine::random() % (b.levelType == 5 ? 2 : 4));
    // Row 2 counts as row 0 in these editions, so row 0 comes up for half of the four draws.
    if ((b.edition == 1 || b.edition == 2) && r == 2) r = 0;
    if (b.edition == 2 && oneOf(static_cast<std::uint32_t>(b.levelType), {3, 4, 5, 7, 8, 9})) return 0;
    // Together with the fold above this leaves two outcomes: draws 0 and 2 give row 0, draws 1 and
    // 3 give row 3, each half the time.
    if (b.edition == 1 && b.levelType == 7 && r == 1) return 3;
    return r;
}

// Each branch makes the sprite and fills its special record fields; the common tail then places,
// tags and registers it. Tiles 125 and 126 become stones only in ghoul levels.
void stones(LevelBuild& b) {
    const std::uint32_t gid = b.cellItems;
    engine::Sprite* stone = nullptr;
    int z = 1;
    if (gid == 42 || (gid == 126 && b.ghoul)) {
        stone = b.frame("stone_normal_damaged_01.png");
        LevelObjectRecord& r = objectRecord(stone);
        r.param = 5.0f;
        r.state = 91;
        r.startX = static_cast<float>(b.x);  // its cell, where a rewind puts it back
        r.startY = static_cast<float>(b.y);
    } else if (gid == 125 && b.ghoul) {
        stone = b.frame("Disappearing_Tile_Texture.png");
        engine::Sprite* stroke = b.frame("Disappearing_Tile_Stroke.png");
        // The stroke is a child, so its position is in the stone's own space, where half the size
        // is the middle. Its z of -1 draws it behind the stone.
        stroke->setPosition(stone->getContentSize().width / 2, stone->getContentSize().height / 2);
        stone->addChild(stroke, -1);
        LevelObjectRecord& r = objectRecord(stone);
        r.param = 8.0f;
        r.state = 1;
        r.startX = static_cast<float>(b.x);
        r.startY = static_cast<float>(b.y);
        if (engine::Sprite* tile = tileSprite(b.scene.itemsLayer, b.x, b.y)) tile->setOpacity(0);
        z = 4;
    } else if (gid == 6) {
        // The index is safe for the table because colouredStone() yields 0 to 3.
        const StoneRow& row = kStones[colouredStone(b)];
        stone = b.frame(row.frame);
        stone->setAnchorPoint({0.5f, b.edition == 1 ? 0.52f : 0.5f});
        if (b.ghoul && b.scene.selectedLevel == 12) stone->setColor({255, 168, 71});
        LevelObjectRecord& r = objectRecord(stone);
        r.param = row.param;
        r.state = 4;
    } else {
        return;
    }
    // Tile 125 has been made transparent above and stays formally visible; the other stones hide
    // their tile.
    if (gid != 125) hideTile(b.scene.itemsLayer, b.x, b.y);
    const engine::Vec2 c = b.centre();
    stone->setPosition(c.x, c.y + 0.15f * b.t);
    // Replaces the anchor set for tile 6, so it must come later. An anchor of 0.65 draws the stone
    // 0.15 of its height lower, which for a stone one tile high cancels the lift of 0.15 tiles.
    if (b.ghoul) stone->setAnchorPoint({0.5f, 0.65f});
    objectRecord(stone).kind = 0.0f;
    b.tagNode(stone);
    b.scene.items.append(stone);
    b.scene.tileMap->addChild(stone, z);
}

// --- mini-game boxes and item blocks ----------------------------------------------------------

void miniGameBox(LevelBuild& b, std::uint32_t info) {
    gameEngine& s = b.scene;
    engine::Sprite* box = b.frame("MiniGame_Door_Shine01.png", "MiniGame_Door_Shine01a.png");
    engine::Sprite* lid = b.frame("MiniGame_Box.png", "MiniGame_Boxa.png");
    // Info 224 beside the box tells which way the lid turns. Later tests overwrite earlier ones:
    // below wins over right, right over left, and without a marker the lid stays upright.
    float turn = 0.0f;
    if (b.info(b.x - 1, b.y) == 224) turn = -90.0f;
    if (b.info(b.x + 1, b.y) == 224) turn = 90.0f;
    if (b.info(b.x, b.y + 1) == 224) turn = 180.0f;
    lid->setRotation(turn);
    lid->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(lid);
    box->setPosition(b.centre());
    LevelObjectRecord& r = objectRecord(box);
    r.kind = 1.0f;
    r.param = 6.0f;
    r.state = 4;
    r.group = LevelBuild::colourOf(info);
    // Groups count from 1 and the table from 0, so group 2 reads entry 1. The test for a positive
    // group must come first, or group 0 would index before the start.
    const bool unlocked = r.group > 0 && s.specialTiles[static_cast<std::size_t>(r.group - 1)];
    if (unlocked || (b.ghoul && engine::SettingsStore::shared().getBool("tempMedal"))) r.variant = 6;
    // The box's own cells around it read as solid box tiles.
    for (const auto& [dx, dy] : std::array<std::pair<int, int>, 3>{{{1, 0}, {0, -1}, {1, -1}}}) {
        // The box stands on the lower left of a two by two square; these are the cells to its
        // right, above it and diagonally above. The offsets never go left or down, so only the
        // right and top edges need a check.
        const engine::Vec2 cell = cellOf(b.x + dx, b.y + dy);
        // Written straight to the layer, because setItems() reaches the current cell alone.
        if (s.itemsLayer->getLayerSize().width > cell.x && cell.y >= 0) s.itemsLayer->setTileGID(27, cell);
    }
    hideTile(s.itemsLayer, b.x, b.y);
    s.items.append(box);
    s.tileMap->addChild(box, 1);
}

// Chooses the block's look and record, then registers it in the common tail. Either branch that
// goes on sets both block and record; other tiles return early.
void itemBlocks(LevelBuild& b, std::uint32_t info) {
    gameEngine& s = b.scene;
    const std::uint32_t gid = b.cellItems;
    if (gid == 206) {
        miniGameBox(b, info);
        return;
    }
    engine::Sprite* block = nullptr;
    LevelObjectRecord* record = nullptr;
    bool shown = true;
    if (LevelBuild::isItemBlock(gid)) {
        // A coloured block takes its colour from the Info marker, or is drawn in its colour.
        const int colour = LevelBuild::colourOf(gid == 24 ? info : gid);
        static constexpr const char* kColours[] = {"Item_block_normal_01.png", "Item_block_Color_A_01.png",
                                                   "Item_block_Color_B_01.png", "Item_block_Color_C_01.png",
                                                   "Item_block_Color_D_01.png"};
        block = b.frame(kColours[colour]);
        record = &objectRecord(block);
        record->variant = colour;
        if (colour > 0) {
            record->state = 4;
            // A locked colour leaves only its outline tile in the map.
            if (!s.specialTiles[static_cast<std::size_t>(colour - 1)]) {
                block->setScale(kLockedBlockScale);
                // The outline tile is 121 to 124 by colour. It must stay visible, which is what
                // shown = false does: the tail would otherwise hide it along with the block's
                // tile.
                b.setItems(static_cast<std::uint32_t>(120 + colour));
                shown = false;
            }
        }
    } else if (gid == 60) {
        block = b.frame("Item_block_Random_01.png", "Item_block_Random_01a.png");
        record = &objectRecord(block);
        record->param = 4.0f;
    } else {
        return;
    }
    // Every item block is of the item-block kind: breaking one pops what hides in and above it.
    record->kind = 1.0f;
    block->setPosition(b.centre());
    if (shown) hideTile(s.itemsLayer, b.x, b.y);
    s.items.append(block);
    s.tileMap->addChild(block, 1);
}

// --- portals ----------------------------------------------------------------------------------

void portal(LevelBuild& b, bool red) {
    engine::Sprite* p = red ? b.frame("Portal_Red_0001.png", "Portal_Red_0001A.png")
                            : b.frame("Portal_Blue_0001.png", "Portal_Blue_0001A.png");
    // Scene coordinates, since the portal is a child of the scene and not of the map.
    p->setPosition(b.sceneCentre());
    // The animation tells red from blue by the state.
    objectRecord(p).state = red ? 1 : 0;
    b.scene.portals.append(p);
    b.scene.addChild(p, 1);
}

void portals(LevelBuild& b, std::uint32_t info) {
    if (b.edition == 1) return;
    // Info 170 satisfies both tests and makes a blue and a red portal on the same spot.
    if (info == 189 || info == 170) portal(b, false);
    if (info == 188 || info == 170) portal(b, true);
}

// --- tracks -----------------------------------------------------------------------------------

[[nodiscard]] int trackStartOf(std::uint32_t info, bool ghoul) {
    // The start gid names the track's family: its cells are the four gids after it, so 229 goes
    // with 230 to 233. Zero means that no track begins here.
    if (info == 229 || info == 247 || info == 265) return static_cast<int>(info);
    if (info == 63 && ghoul) return 229;
    return 0;
}

// Walks from the start cell to a neighbouring track cell until none is left or the step limit is
// reached. cells gets map cells including the start; the returned path holds offsets from the
// start and leaves the start out, so it is empty when the track leads nowhere.
std::vector<engine::Vec2> traceTrack(LevelBuild& b, int start, std::vector<std::pair<int, int>>& cells) {
    std::vector<engine::Vec2> path;
    int cx = b.x;
    int cy = b.y;
    cells.push_back({cx, cy});
    for (int step = 0; step < kMaxTrackSteps; ++step) {
        bool moved = false;
        // The order is a priority: for start 229 a neighbour 232 is taken before 233, then 231,
        // and a plain 230 last. Within one gid the nine cells are searched from the upper left,
        // row by row.
        for (int want : {start + 3, start + 4, start + 2, start + 1}) {
            for (int dy = -1; dy <= 1 && !moved; ++dy) {
                for (int dx = -1; dx <= 1 && !moved; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const int nx = cx + dx;
                    const int ny = cy + dy;
                    if (static_cast<int>(b.info(nx, ny)) != want) continue;
                    // Plain track cells are taken once; the special ones may be met again.
                    if (want == start + 1 &&
                        std::find(cells.begin(), cells.end(), std::pair{nx, ny}) != cells.end())
                        continue;
                    cx = nx;
                    cy = ny;
                    moved = true;
                }
            }
            if (moved) break;
        }
        if (!moved) break;
        cells.push_back({cx, cy});
        // Rows grow downwards and positions upwards, hence the minus. From a start at (10, 5) with
        // t = 32, the cell (12, 4) gives (64, 32).
        path.push_back({static_cast<float>(cx - b.x) * b.t, -static_cast<float>(cy - b.y) * b.t});
    }
    return path;
}

void trackEndPieces(LevelBuild& b, const std::vector<std::pair<int, int>>& cells) {
    if (!b.ghoul || cells.empty()) return;
    for (const auto& [cx, cy] : {cells.front(), cells.back()}) {
        const bool over = b.water(cx, cy) != 0;
        // An end piece is made only where the cell has something to hang on: a Waterbridge tile,
        // an Items tile or a background tile.
        if (!over && b.items(cx, cy) == 0 && !b.background(cx, cy)) continue;
        engine::Sprite* end = b.frame("platformEndeAnimatin.png");
        end->setAnchorPoint({0.5f, 0.9f});
        end->setPosition((static_cast<float>(cx) + 0.5f) * b.t,
                         static_cast<float>(b.height - cy) * b.t - b.t / 2);
        // Starting at -15 degrees, the turns of +30 and -30 swing it evenly about the upright; the
        // anchor near the top makes that the pivot.
        end->setRotation(-15.0f);
        end->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::RotateBy::create(1.25f, 30.0f), 1.5f),
            engine::EaseInOut::create(engine::RotateBy::create(1.25f, -30.0f), 1.5f))));
        if (over) end->setColor({140, 140, 140});
        b.scene.tileMap->addChild(end, 3);
    }
}

// Makes what travels with the track. The saw is an enemy in the scene, the pickups are items on
// the map, so each uses the centre of its own parent. The track must already be placed, because
// the saw copies its position.
void trackRider(LevelBuild& b, gamePlatform* track, std::uint32_t rider) {
    gameEngine& s = b.scene;
    if (rider == 213) {
        engine::Sprite* saw = b.frame("Rusty_Saw.png");
        engine::Sprite* bolt = b.frame("Saw_Bolt.png");
        bolt->setPosition(saw->getContentSize().width / 2, saw->getContentSize().height / 2);
        saw->addChild(bolt);
        saw->setPosition(track->getPosition());
        LevelObjectRecord& r = objectRecord(saw);
        r.kind = 22.0f;
        r.param = 1.0f;
        r.switchC = true;
        b.tagNode(saw);
        s.enemies.append(saw);
        s.addChild(saw, 2);
        return;
    }
    engine::Sprite* item = rider == 105   ? b.frame("pickup_coin_501a.png")
                           : rider == 138 ? b.frame("bubbleUnver.png")
                                          : b.frame("pickup_coin_01.png", "pickup_coin_01a.png");
    item->setPosition(b.centre());
    item->setScale(0.8f);
    LevelObjectRecord& r = objectRecord(item);
    r.kind = 2.0f;
    // The record carries the tile size here, not a small code as for stones and blocks.
    r.param = b.t;
    r.switchB = rider == 105;
    r.switchC = true;
    b.tagNode(item);
    s.items.append(item);
    s.tileMap->addChild(item, 1);
}

// The tile type a track's platform is made from. A platform with a way to go travels it (the
// track's start gid); one whose start cell leads nowhere swings in place by the size of its
// marker cells (tens digit: the direction, units: the size, 1 to 9); over Info 216 it is the
// rolling rock, which swings the same way.
int platformCode(const LevelBuild& b, int start, bool hasRoute) {
    // Counts the marker cells in the three by three block, the cell itself included, so it can't
    // exceed nine.
    int size = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (b.info(b.x + dx, b.y + dy) == 49 || b.info(b.x + dx, b.y + dy) == 50) ++size;
    const int direction = b.info(b.x + 1, b.y) != 0 ? 1 : 2;
    // A marker to the right and three marker cells give 13. Clamping to at least 1 keeps the units
    // digit filled when no marker is found.
    const int swing = direction * 10 + std::clamp(size, 1, 9);
    // Tested before the route, so a rolling rock swings even if its start cell leads somewhere: 13
    // becomes 20013.
    if (b.info(b.x, b.y + 1) == 216) return kRollingRockType + swing;
    return hasRoute ? start : swing;
}

// The Info marker starts the track, and the Items tile of the same cell says what rides it. The
// end pieces are made even if no rider is recognised; the tile is cleared only once an object has
// taken its place.
void tracks(LevelBuild& b, std::uint32_t info) {
    const int start = trackStartOf(info, b.ghoul);
    if (start == 0) return;
    gameEngine& s = b.scene;
    std::vector<std::pair<int, int>> cells;
    const std::vector<engine::Vec2> path = traceTrack(b, start, cells);
    trackEndPieces(b, cells);
    const std::uint32_t rider = b.cellItems;
    if (rider >= 50 && rider <= 54) {
        gamePlatform* platform =
            gamePlatform::createGamePlatform(platformCode(b, start, !path.empty()), path);
        if (platform == nullptr) return;
        platform->setPosition(b.sceneCentre());
        // Chains belong to the tracks starting at 229 or 247. Riders 50 to 54 give chain numbers 1
        // to 5.
        if (start == 229 || start == 247) {
            platform->setChains(static_cast<int>(rider) - 49, b.sceneCentre());
            platform->updatePlatform(true, true);
        }
        s.platforms.append(platform);
        s.addChild(platform, 1);
    } else if (rider == 213 || rider == 69 || rider == 105 || rider == 138) {
        // Type 3 carries the saw and type 2 the pickups. Both follow the traced path.
        gamePlatform* track = gamePlatform::createGamePlatform(rider == 213 ? 3 : 2, path);
        if (track == nullptr) return;
        const engine::Vec2 c = b.sceneCentre();
        track->setPosition(rider == 213 ? engine::Vec2{c.x - 0.75f * b.t, c.y - 0.25f * b.t} : c);
        s.platforms.append(track);
        s.addChild(track, 1);
        trackRider(b, track, rider);
    } else {
        return;
    }
    b.setItems(0);
}

}  // namespace

// --- the builder's shared helpers -------------------------------------------------------------

LayerCells::LayerCells(const engine::TMXLayer* layer) {
    // A missing layer or one with too few gids leaves the members at their defaults. The size is
    // multiplied as size_t, so large dimensions can't overflow an int.
    if (layer == nullptr) return;
    const engine::TmxLayer& data = layer->getLayerData();
    if (data.width <= 0 || data.height <= 0 ||
        data.gids.size() < static_cast<std::size_t>(data.width) * static_cast<std::size_t>(data.height))
        return;
    m_gids = data.gids;
    m_width = data.width;
    m_height = data.height;
}

// Must run before enterCell() and the neighbour lookups, which read these tables and not the
// layers. Bonus and background cells are looked up on demand; the other three are cached per cell.
void LevelBuild::readLayers() {
    infoCells = LayerCells(scene.infoLayer);
    itemsCells = LayerCells(scene.itemsLayer);
    waterCells = LayerCells(scene.waterbridgeLayer);
    bonusCells = LayerCells(scene.bonusLayer);
    backCells[0] = LayerCells(scene.backCol1Layer);
    backCells[1] = LayerCells(scene.backCol2Layer);
    backCells[2] = LayerCells(scene.backCol3Layer);
}

void LevelBuild::enterCell(int cx, int cy) {
    x = cx;
    y = cy;
    // Counts up for empty cells too, so each visit has its own number, and objects tagged in one
    // cell share it.
    ++tag;
    cellInfo = infoCells.at(cx, cy);
    cellItems = itemsCells.at(cx, cy);
    cellWater = waterCells.at(cx, cy);
}

bool LevelBuild::background(int cx, int cy) const {
    return backCells[0].at(cx, cy) != 0 || backCells[1].at(cx, cy) != 0 || backCells[2].at(cx, cy) != 0;
}

namespace {

// Gid 0 empties the cell and drops its sprite; any other keeps the sprite showing the new tile.
void writeCell(engine::TMXLayer* layer, int x, int y, std::uint32_t gid) {
    // Without the layer the write is dropped.
    if (layer == nullptr) return;
    if (gid == 0) {
        layer->removeTileAt(cellOf(x, y));
    } else {
        layer->setTileGID(gid, cellOf(x, y));
    }
}

}  // namespace

// The cached gid is read back after the write, because the handlers that follow test the cached
// value instead of asking the layer. The same holds for the two setters below.
void LevelBuild::setInfo(std::uint32_t gid) {
    writeCell(scene.infoLayer, x, y, gid);
    cellInfo = infoCells.at(x, y);
}

void LevelBuild::setItems(std::uint32_t gid) {
    writeCell(scene.itemsLayer, x, y, gid);
    cellItems = itemsCells.at(x, y);
}

void LevelBuild::setWater(std::uint32_t gid) {
    writeCell(scene.waterbridgeLayer, x, y, gid);
    cellWater = waterCells.at(x, y);
}

engine::Sprite* LevelBuild::frame(std::string_view normal, std::string_view ghoulFrame) const {
    // The ghoul name is used only in ghoul levels and only if one was given; otherwise the normal
    // frame serves both.
    const std::string name{ghoul && !ghoulFrame.empty() ? ghoulFrame : normal};
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    // Falls back to an empty sprite when the frame gives none, so callers use the result without a
    // test.
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

void LevelBuild::attach(engine::Node* node, Parent parent, int z) const {
    switch (parent) {
        case Parent::Map:
            scene.tileMap->addChild(node, z);
            return;
        case Parent::Scene:
            scene.addChild(node, z);
            return;
        case Parent::EnemyBatch:
            // Without the enemy batch the node goes to the scene, so it is still shown.
            if (scene.enemyBatch != nullptr) {
                scene.enemyBatch->addChild(node, z);
            } else {
                scene.addChild(node, z);
            }
            return;
        case Parent::AssetsBatch: {
            // Tries assetsBatchT, then assetsBatch, and last the map. The casts give both sides of
            // each choice the common type Node.
            engine::Node* batch = scene.assetsBatchT != nullptr
                                      ? static_cast<engine::Node*>(scene.assetsBatchT)
                                      : static_cast<engine::Node*>(scene.assetsBatch);
            (batch != nullptr ? batch : static_cast<engine::Node*>(scene.tileMap))->addChild(node, z);
            return;
        }
    }
}

void LevelBuild::tagNode(engine::Node* node) const { node->setTag(tag); }

// One cell of the walk: the catalogue's handlers in their fixed order.
void buildCell(LevelBuild& b) {
    // These two come first because they change the cell: one may remove the Items tile, the other
    // may replace the Info marker. The emptiness test below relies on the result.
    edition1Candle(b);
    const std::uint32_t info = bonusCopy(b);
    // Most cells are empty in all three layers; of the rules below only the coin above an item
    // block applies to them.
    if (info == 0 && b.cellItems == 0 && b.cellWater == 0) {
        buildPickups(b);
        return;
    }
    tileRules(b, info);
    itemsSwitch(b);
    if (info == 208) buildCannons(b);
    // Comes after the tint and sway rules, which have therefore judged tile 21 itself and not its
    // variant.
    randomTile21(b, false);
    randomTile21(b, true);
    infoMarkers(b, info);
    ropeRing(b);
    decoration(b, info);
    candles(b, info);
    water(b);
    fence(b, info);
    lava(b);
    ice(b, info);
    stones(b);
    itemBlocks(b, info);
    portals(b, info);
    // Reads the rider from the Items tile and then clears it, so it runs before the creature and
    // pickup builders.
    tracks(b, info);
    buildCreatures(b);
    buildPickups(b);
}
