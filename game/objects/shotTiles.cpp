/*
 * Tests a flying shot against the level's tiles after flyShot has moved it, and leaves the debris
 * when the shot ends. Cells around the shot give gids, shotStops judges them, and walls or stones
 * that were hit are then looked up as sprites standing on those cells. The shot's visibility
 * carries the result between the steps: shotRemains treats a hidden shot as ended, whether or not
 * a tile hid it, and either revives it or replaces it with debris. hitResult picks the spent
 * cone's speed, so the enemy test in flyShot has to run first.
 */
#include "level/gameEngine.h"

#include "level/objectKinds.h"
#include "objects/effectSprites.h"
#include "objects/slopeLines.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionInterval.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr float kProbeReach = 7.0f;        // points below and above the shot
constexpr float kProbeReachGhoul = 16.0f;  // above, in the ghoul world
constexpr int kEdgeGid = 44;
constexpr int kWallPoints = 50;
constexpr int kStonePoints = 200;
constexpr int kHiddenBlockGid = 125;
constexpr std::int32_t kOpenedHiddenBlock = 180;
constexpr float kStandRaise = 0.15f;  // tiles a block stands above its cell's middle

// What is left of a stopped shot.
constexpr float kSpentScale = 0.75f;
constexpr float kSpentKind = 1.0f;
constexpr int kSpentTag = 100;
constexpr std::uint8_t kSpentInWater = 200;
constexpr float kSpentSeconds = 2.0f;
constexpr float kSpentFade = 0.4f;
constexpr float kAcidKind = 2.0f;
constexpr float kPuffFirstFrame = 4.0f;
constexpr float kExplosionMark = 2.0f;
constexpr float kExplosionScale = 0.95f;
constexpr std::int32_t kListedEffect = 1;
constexpr int kZPuff = 5;
constexpr int kZSpent = 0;
constexpr int kZBonusCone = 2;
constexpr int kBonusChance = 100;
constexpr int kBonusFrom = 90;  // of 100
constexpr float kBonusConeKind = 3.0f;
constexpr float kBonusConeScale = 1.01f;
constexpr float kBonusConeBack = 13.0f;
constexpr std::int32_t kPoppedState = 2;

[[nodiscard]] bool oneOf(int gid, std::initializer_list<int> gids) {
    return std::find(gids.begin(), gids.end(), gid) != gids.end();
}

[[nodiscard]] bool isWall(int gid) { return oneOf(gid, {125, 42, 6}); }
[[nodiscard]] bool isStone(int gid) { return gid == 60 || gid == 24; }
[[nodiscard]] bool isTree(int gid) { return oneOf(gid, {134, 135, 98, 99, 80, 81}); }
[[nodiscard]] bool isThinEdge(int gid) { return gid >= 146 && gid <= 148; }

/// The spent cone's sideways speed by what the shot met, for a shot flying right (mirrored for
/// one flying left): nothing, a snail or shell, another enemy.
constexpr float kSpentSpeeds[] = {-1.5f, -2.5f, -0.7f};

}  // namespace

void gameEngine::shotAgainstTiles(engine::Sprite* shot) {
    LevelObjectRecord& record = objectRecord(shot);
    const engine::Vec2 at = shot->getPosition();
    const float x = std::floor(at.x);
    const TileCell low = hero::cellAt(*this, {x, std::floor(at.y - kProbeReach)});
    // The wider upward reach applies in the ghoul world alone. For a shot at y 100 the upper probe
    // looks at 116 there and at 107 elsewhere, while the lower one stays at 93.
    const TileCell high =
        hero::cellAt(*this, {x, std::floor(at.y + (ghoulTownEnabled ? kProbeReachGhoul : kProbeReach))});
    const TileCell centre = hero::cellAt(*this, at);
    const int g1 = hero::itemsGid(*this, low);
    const int g2 = hero::itemsGid(*this, high);
    int gc = hero::itemsGid(*this, centre);
    // In the ghoul world a slope in front of a back wall does not stop shots.
    if (ghoulTownEnabled && oneOf(gc, {28, 29, 44, 46, 64, 65, 83, 100, 101, 118, 119}) &&
        (hero::gidAt(backCol2Layer, centre) != 0 || hero::gidAt(backCol3Layer, centre) != 0)) {
        // Gid 0 has no slope line and is in none of the lists in shotStops, so the centre cell no
        // longer counts. The gids below and above keep their say, and slope gids missing from the
        // list above, such as 97 and 131, still stop a shot.
        gc = 0;
    }
    bool passesThrough = false;
    if (shotStops(*shot, g1, g2, gc)) {
        shot->setVisible(false);
        lastStoppedShotTag = shot->getTag();
        // Makes a tile hit final. shotRemains revives a hidden shot whose switchB is still set, so
        // without this line such a shot would fly on through the wall.
        record.switchB = false;
        if (isWall(g1) || isWall(g2))
            passesThrough = shotHitsWall(low, high, g1 == kHiddenBlockGid || g2 == kHiddenBlockGid);
        hero::playEffect(*this, isTree(g1) || isTree(g2) ? "ShootTree" : "ShootWall");
        // Tested apart from the wall, so a shot with a wall at one probe and a stone at the other
        // deals with both in the same frame.
        if (isStone(g1) || isStone(g2)) {
            if (engine::Sprite* stone = itemStandingOn(low, high, nullptr, true))
                breakBlock(stone, kStonePoints);
        }
    }
    // Called for a visible shot too, which returns at once. This way a shot hidden earlier in the
    // frame, for example on touching the hero in flyShot, also gets its remains.
    shotRemains(shot, passesThrough);
}

// Goes from whole cells to partial ones: the gids below and above can stop the shot by themselves,
// and the centre cell's slope line is worked out when nothing before it has decided.
bool gameEngine::shotStops(const engine::Sprite& shot, int g1, int g2, int gc) const {
    if (gidCollision(g1) != 0 || gidCollision(g2) != 0) return true;
    const LevelObjectRecord* record = findObjectRecord(&shot);
    // A shot without a record does not count as the hero's, so the edge gid stops it even in the
    // ghoul world.
    const bool heroCone = record != nullptr && record->state == 0;
    if ((g1 == kEdgeGid || g2 == kEdgeGid) && !(ghoulTownEnabled && heroCone)) return true;
    if ((isThinEdge(g1) || isThinEdge(g2)) && edition != 1) return true;
    if (oneOf(gc, {46, 47, 82, 83, 115, 118, 119, 127, 128, 129, 149}) || (gc == 130 && edition != 1))
        return true;
    // Has to stand before the slope test, because slopeLine gives 111 and 112 a line that would
    // stop a shot low in the cell.
    if (edition == 1 && (gc == 111 || gc == 112)) return false;
    // Inside a slope: under its line, by the shot's place in its cell.
    const float t = hero::tile(*this);
    // Cells are counted from the map's origin, so the origin is taken off first; otherwise the
    // offsets would shift as the map scrolls.
    const objects::CellOffset in = objects::offsetInCell(shot.getPosition() - hero::mapOrigin(*this), t);
    const std::optional<float> line = objects::slopeLine(gc, in.fx, t);
    // With a tile of 32, gid 28 and fx 20 the line lies at 10: a shot at fy 9 stops and one at fy
    // 10 flies on. A gid without a line lets the shot pass.
    return line && in.fy < *line;
}

// Returns true just for a hidden block that was open before this hit, which tells shotRemains to
// revive the shot. A wall that breaks, or a cell with no visible item on it, returns false and the
// shot stays stopped.
bool gameEngine::shotHitsWall(const TileCell& low, const TileCell& high, bool hiddenBlock) {
    TileCell cell;
    engine::Sprite* wall = itemStandingOn(low, high, &cell);
    if (wall == nullptr) return false;
    if (!hiddenBlock) {
        breakBlock(wall, kWallPoints);
        return false;
    }
    // A hidden block shows itself as an opening; a shot at one already open passes through.
    const bool alreadyOpen = wall->getOpacity() != 255;
    // Opacity doubles as the mark of an opened block, so it is read before this line changes it.
    // At 255 this is the first hit and the shot ends; at 0 the shot goes on. crushCell leaves the
    // same opacity and state behind.
    wall->setOpacity(0);
    objectRecord(wall).state = kOpenedHiddenBlock;
    if (itemsLayer != nullptr) {
        itemsLayer->setTileGID(0, {static_cast<float>(cell.column), static_cast<float>(cell.row)});
    }
    return alreadyOpen;
}

// Finds the visible item on either cell by comparing positions, since the map holds gids and not
// sprites. found receives the matching cell and stays untouched when the result is null.
engine::Sprite* gameEngine::itemStandingOn(const TileCell& first, const TileCell& second, TileCell* found,
                                           bool stoneCell) {
    const float t = hero::tile(*this);
    const float rows = hero::mapRows(*this);
    const float raise = stoneCell ? 0.0f : kStandRaise * t;
    const auto standsOn = [t, rows, raise](const engine::Sprite& item, const TileCell& cell) {
        const float x = static_cast<float>(cell.column) * t + t / 2.0f;
        // Rows count from the top but y from the bottom. In a map of 10 rows with tiles of 32, row
        // 9 gives 16 for a stone and 20.8 for a raised block, which is then compared as 20.
        const float y = (rows - 0.5f - static_cast<float>(cell.row)) * t + raise;
        // x has to match exactly, y in whole units, which absorbs the fraction that the raise
        // brings in.
        return item.getPositionX() == x &&
               static_cast<long long>(item.getPositionY()) == static_cast<long long>(y);
    };
    engine::Sprite* standing = nullptr;
    items.forEach([&](engine::Sprite* item) {
        if (!item->isVisible()) return true;
        for (const TileCell& cell : {first, second}) {
            if (!standsOn(*item, cell)) continue;
            if (found != nullptr) *found = cell;
            standing = item;
            return false;
        }
        return true;
    });
    return standing;
}

void gameEngine::shotRemains(engine::Sprite* shot, bool passesThrough) {
    if (shot->isVisible()) return;
    LevelObjectRecord& record = objectRecord(shot);
    // switchB can still be set here only if no tile stopped the shot, as shotAgainstTiles clears
    // it on a hit.
    if (record.switchB || passesThrough) {
        // A shot that goes on through what it met.
        shot->setVisible(true);
        // Clears the tag that spinShot compares with its own shot's tag to decide whether to hide
        // it.
        lastProjectileTag = 0;
        record.switchB = false;
        return;
    }
    const bool heroCone = record.state == 0;
    if (heroCone) spentCone(shot);
    engine::Sprite* puff = shotPuff(record);
    // Remainders from 90 to 99 pass, so 10 of the 100 values drop a bonus cone.
    if (heroCone && ghoulTownEnabled && costumeKind == costume::kGirl &&
        engine::random() % kBonusChance >= kBonusFrom) {
        bonusCone(shot);
    }
    if (puff == nullptr) return;
    LevelObjectRecord& effect = objectRecord(puff);
    effect.param = kPuffFirstFrame;
    effect.state = kListedEffect;
    enemies.append(puff);
    // The puff is a child of this object and takes the shot's position as it is, whereas the cones
    // hang on the map and need the map's position subtracted.
    puff->setPosition(shot->getPosition());
    addChild(puff, kZPuff);
    objects::animateEffect(*this, puff);
}

void gameEngine::spentCone(engine::Sprite* shot) {
    engine::Sprite* cone = objects::pineConeSprite(*this, objects::ConeCut::Spent);
    if (cone == nullptr || tileMap == nullptr) return;
    const LevelObjectRecord& record = objectRecord(shot);
    if (swimming != 0) cone->setOpacity(kSpentInWater);
    cone->setScale(kSpentScale);
    LevelObjectRecord& piece = objectRecord(cone);
    piece.kind = kSpentKind;
    cone->setTag(kSpentTag);
    cone->setPosition(shot->getPosition() - tileMap->getPosition());
    // The clamp keeps the index inside the table's three entries. A shot flying right with
    // hitResult 1 gives -2.5, one flying left gives 2.5, so the cone springs back from what it
    // met.
    const float speed = kSpentSpeeds[static_cast<std::size_t>(std::clamp(hitResult, 0, 2))];
    piece.startX = record.speed > 0.0f ? speed : -speed;
    tileMap->addChild(cone, kZSpent);
    objects::runThenRemove(*this, cone,
                           {engine::DelayTime::create(kSpentSeconds), engine::FadeTo::create(kSpentFade, 0)});
    effects.append(cone);
}

// Picks the picture and fills in the kind; shotRemains places the sprite and starts it. Null, when
// the sprite can't be made, means the shot ends without a puff.
engine::Sprite* gameEngine::shotPuff(const LevelObjectRecord& shot) {
    if (shot.kind == kAcidKind) {
        engine::Sprite* splash = engine::Sprite::createWithSpriteFrameName(
            ghoulTownEnabled ? "AcidSplash_0001a.png" : "AcidSplash_0001.png");
        if (splash == nullptr) return nullptr;
        LevelObjectRecord& record = objectRecord(splash);
        record.kind = enemyKinds::kAcidSplash;
        if (ghoulTownEnabled) {
            record.switchB = true;
            hero::playEffect(*this, "blobGround");
        }
        return splash;
    }
    const char* frame = "SmokePoof0001.png";
    // Edition 1 is asked first and keeps its smoke even with ghoulTownEnabled set. The mark and
    // scale further down use the same order, so picture and scale stay matched.
    if (edition == 1) {
        frame = "SmokePoof0001a.png";
    } else if (ghoulTownEnabled) {
        frame = "Zombie_Explosion_01.png";
    }
    engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName(frame);
    if (puff == nullptr) return nullptr;
    LevelObjectRecord& record = objectRecord(puff);
    record.kind = enemyKinds::kEffect;
    if (edition != 1 && ghoulTownEnabled) {
        record.startY = kExplosionMark;
        puff->setScale(kExplosionScale);
    }
    return puff;
}

void gameEngine::bonusCone(engine::Sprite* shot) {
    engine::Sprite* cone = objects::pineConeSprite(*this, objects::ConeCut::Whole);
    if (cone == nullptr || tileMap == nullptr) return;
    const LevelObjectRecord& record = objectRecord(shot);
    LevelObjectRecord& pickup = objectRecord(cone);
    pickup.kind = kBonusConeKind;
    cone->setScale(kBonusConeScale);
    const engine::Vec2 onMap = shot->getPosition() - tileMap->getPosition();
    // Puts the pickup on the side the shot came from: one flying right that ends at map x 500
    // leaves it at 487, and 13 higher.
    cone->setPosition(onMap.x + (record.speed > 0.0f ? -kBonusConeBack : kBonusConeBack),
                      onMap.y + kBonusConeBack);
    items.append(cone);
    tileMap->addChild(cone, kZBonusCone);
    pickup.state = kPoppedState;
    effects.append(cone);
}
