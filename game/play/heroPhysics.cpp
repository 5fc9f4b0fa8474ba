/*
 * Turns the hero's place on the screen into map cells, reads the tile gids there, switches the
 * hero's pictures and spawns smoke puffs. A scene point becomes a map point by taking off the
 * map's origin, then a cell by dividing by the tile size and flipping y, since rows count
 * downwards from the top. The seven probe cells are stored in the scene for the movement code, so
 * they have to be placed again after the hero moves. Puffs join the scene's enemies list whether
 * their parent is the map or the scene.
 */
#include "play/heroPhysics.h"

#include "app/gameSupport.h"
#include "level/heroStates.h"
#include "level/objectKinds.h"

#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/ActionTransform.h>
#include <engine/Audio.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>
#include <string>

namespace hero {

namespace {

// Cells further out than this are far off any map; keeps the float-to-int step defined.
constexpr float kCellLimit = 1.0e8f;

constexpr float kEdition1HeadHeight = 52.0f;
constexpr float kEffectsPuffDelay = 0.02f;  // seconds before a puff plays its frames
constexpr float kPuffSeconds = 0.45f;
constexpr int kZPuffs = 10;
constexpr float kEffectParam = 4.0f;

[[nodiscard]] std::int32_t floorToIndex(float value) {
    if (!(value > -kCellLimit)) return static_cast<std::int32_t>(-kCellLimit);  // NaN too
    if (value > kCellLimit) return static_cast<std::int32_t>(kCellLimit);
    // Floor rather than a plain cast, so a point just left of the map stays outside it: -0.2 gives
    // -1, where a cast would give column 0.
    return static_cast<std::int32_t>(std::floor(value));
}

/// A pose: its sheet frame, its rectangle in edition 1's hero picture (x counted from one tile
/// left of the given value) and the animation state it stands for.
struct PoseRow {
    const char* frame;
    float xFromTile;  // rectangle x = tile + this
    float y;
    float width;
    float height;
    int state;
};
// Indexed by the Pose value in showPose, so the rows must keep the order of that enum: Idle, Run,
// Jump, Fall.
constexpr std::array<PoseRow, 4> kPoses = {{
    {"Pim_Idle_0001.png", -5.0f, 0.0f, 37.0f, 53.0f, heroStates::kStanding},
    {"Pim_Run_0005.png", -7.0f, 1.0f, 41.0f, 53.0f, heroStates::kRunning},
    {"Pim_Jump_0001.png", -5.0f, 109.0f, 37.0f, 53.0f, heroStates::kJumping},
    {"Pim_Jump_0002.png", -5.0f, 163.0f, 37.0f, 53.0f, heroStates::kFalling},
}};

}  // namespace

engine::Vec2 position(const gameEngine& scene) {
    return scene.heroSprite != nullptr ? scene.heroSprite->getPosition() : engine::Vec2{};
}

// The result is above zero in either case, so callers can divide by it.
float tile(const gameEngine& scene) { return scene.tileUnit > 0.0f ? scene.tileUnit : 27.0f; }

float mapRows(const gameEngine& scene) {
    return scene.tileMap != nullptr ? scene.tileMap->getMapSize().height : 0.0f;
}

engine::Vec2 mapOrigin(const gameEngine& scene) {
    return scene.tileMap != nullptr ? scene.tileMap->getPosition() : engine::Vec2{};
}

// With 20 rows and a tile of 27, the point (60, 50) gives column 2 and row floor(20 - 1.85) = 18.
// A point exactly on a row's top edge, here y = 54, belongs to that row and not to the one above.
TileCell cellOfMapPoint(const gameEngine& scene, const engine::Vec2& point) {
    const float u = tile(scene);
    return {floorToIndex(point.x / u), floorToIndex(mapRows(scene) - point.y / u)};
}

TileCell cellAt(const gameEngine& scene, const engine::Vec2& point) {
    return cellOfMapPoint(scene, point - mapOrigin(scene));
}

// The inverse of the row formula in cellOfMapPoint: row 18 of 20 with a tile of 27 has its top 54
// above the map's origin.
float rowTop(const gameEngine& scene, int row) {
    return mapOrigin(scene).y + (mapRows(scene) - static_cast<float>(row)) * tile(scene);
}

std::uint32_t gidAt(const engine::TMXLayer* layer, const TileCell& cell) {
    if (layer == nullptr) return 0;
    return layer->getTileGIDAt({static_cast<float>(cell.column), static_cast<float>(cell.row)});
}

int itemsGid(const gameEngine& scene, const TileCell& cell) {
    return static_cast<int>(gidAt(scene.itemsLayer, cell));
}

int infoGid(const gameEngine& scene, const TileCell& cell) {
    return static_cast<int>(gidAt(scene.infoLayer, cell));
}

int waterGid(const gameEngine& scene, const TileCell& cell) {
    return static_cast<int>(gidAt(scene.waterbridgeLayer, cell));
}

void placeProbes(gameEngine& scene) {
    const engine::Vec2 h = position(scene);
    const float u = tile(scene);
    // With a tile of 27 the feet are probed 9.5 to either side of the hero in edition 1 and 8.5
    // otherwise, narrower than the 13.5 of the side probes.
    const float footReach = u / 2 - (scene.edition == 1 ? 4.0f : 5.0f);
    // Ghoul mode is tested before the editions and wins over them. With a tile of 27 the head is
    // 54 above the feet by default, 49.95 in ghoul mode (36.45 when swimming there), 52 in edition
    // 1 and 48.6 in edition 2.
    float head = h.y + 2.0f * u;
    if (scene.ghoulTownEnabled) {
        head = h.y + (scene.swimming != 0 ? 1.35f : 1.85f) * u;
    } else if (scene.edition == 1) {
        head = h.y + kEdition1HeadHeight;
    } else if (scene.edition == 2) {
        head = h.y + 1.8f * u;
    }
    // Rounding down comes before the cell lookup and can change the row. With 20 rows, a tile of
    // 27 and the map at y = 0, feet at 54.6 count as 54 and give row 18; unrounded they would give
    // row 17.
    const float footY = std::floor(h.y);
    const float headY = std::floor(head);
    const float rightX = std::floor(h.x + footReach);
    const float leftX = std::floor(h.x - footReach);
    const float sideY = std::floor(h.y + u - 4.0f);
    scene.probeFootRight = cellAt(scene, {rightX, footY});
    scene.probeFootLeft = cellAt(scene, {leftX, footY});
    scene.probeHeadRight = cellAt(scene, {rightX, headY});
    scene.probeHeadLeft = cellAt(scene, {leftX, headY});
    scene.probeHeadTop = cellAt(scene, {std::floor(h.x), headY});
    scene.probeSideLeft = cellAt(scene, {std::floor(h.x - u / 2), sideY});
    scene.probeSideRight = cellAt(scene, {std::floor(h.x + u / 2), sideY});
}

bool facesRight(const gameEngine& scene) {
    return scene.heroSprite == nullptr || scene.heroSprite->getScaleX() >= 0.0f;
}

void face(gameEngine& scene, bool right) {
    if (scene.heroSprite == nullptr) return;
    const float scaleY = scene.heroSprite->getScaleY();
    // The size comes from scaleY and just the sign from the direction, so calling this twice does
    // not flip the hero back. It relies on scaleY being positive.
    scene.heroSprite->setScaleX(right ? scaleY : -scaleY);
}

bool inAir(const gameEngine& scene) { return scene.jumpAirborne || scene.fallAirborne || scene.onRope; }

void showPose(gameEngine& scene, Pose pose) {
    const PoseRow& row = kPoses[static_cast<std::size_t>(pose)];
    if (scene.heroSprite != nullptr) {
        if (scene.edition == 1) {
            scene.heroSprite->setTextureRect({tile(scene) + row.xFromTile, row.y, row.width, row.height});
        } else {
            scene.heroSprite->setSpriteFrame(row.frame);
        }
    }
    // The state is set even without a sprite, so the movement logic does not depend on a picture
    // being there.
    scene.heroState = row.state;
    if (pose == Pose::Run) scene.runFrameCount = 0.0f;
}

void showFrame(gameEngine& scene, const char* frame) {
    if (scene.heroSprite != nullptr && scene.edition != 1) scene.heroSprite->setSpriteFrame(frame);
}

void playEffect(const gameEngine& scene, std::string_view name) { gameSupport::playEffect(name, scene.soundEnabled); }

namespace {

/// A smoke puff sprite with the record of an effect; null when the sheet lacks its frame.
engine::Sprite* puffSprite(const gameEngine& scene) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(
        scene.edition == 1 ? "SmokePoof0001a.png" : "SmokePoof0001.png");
    if (sprite == nullptr) return nullptr;
    LevelObjectRecord& record = objectRecord(sprite);
    record.kind = enemyKinds::kEffect;
    record.param = kEffectParam;
    record.state = 1;
    return sprite;
}

/// The puff joins the effects of the object pass and plays its frames after `delay`.
void startPuff(gameEngine& scene, engine::Sprite& sprite, float delay) {
    scene.enemies.append(&sprite);
    // The callback holds a reference to the scene and fires after the delay, so the scene must
    // still exist while this action runs.
    sprite.runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.AnimationCoinFunc(node); })));
}

}  // namespace

void raisePuffs(gameEngine& scene, const engine::Vec2& mapPoint, std::span<const Puff> puffs) {
    if (scene.tileMap == nullptr) return;
    for (const Puff& puff : puffs) {
        engine::Sprite* sprite = puffSprite(scene);
        // The puffs share one frame name, so once it is missing the remaining ones would fail too.
        if (sprite == nullptr) return;
        sprite->setPosition(mapPoint + puff.offset);
        // As a child of the map the puff takes map coordinates and scrolls along with it;
        // shiftWorld skips it for that reason.
        scene.tileMap->addChild(sprite, kZPuffs);
        sprite->runAction(engine::Spawn::create(engine::MoveBy::create(kPuffSeconds, puff.drift),
                                                engine::RotateBy::create(kPuffSeconds, puff.turn)));
        startPuff(scene, *sprite, kEffectsPuffDelay);
    }
}

engine::Sprite* scenePuff(gameEngine& scene, const engine::Vec2& position, int z, float delay) {
    engine::Sprite* sprite = puffSprite(scene);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(position);
    // As a child of the scene this puff does not follow the map by itself; shiftWorld moves it
    // through the enemies list.
    scene.addChild(sprite, z);
    startPuff(scene, *sprite, delay);
    return sprite;
}

engine::Sprite* blockAt(gameEngine& scene, const TileCell& cell) {
    engine::Sprite* block = nullptr;
    // Stones and item blocks are kinds 0 and 1; a pickup hidden in the same cell is not the block.
    forEachItemIn(scene, cell, [&block](engine::Sprite& item, const LevelObjectRecord& record) {
        // Returning false lets the walk go on to the next item in the cell, returning true ends it
        // at the first block found.
        if (record.kind > 1.0f) return false;
        block = &item;
        return true;
    });
    return block;
}

}  // namespace hero
