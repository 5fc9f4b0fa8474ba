/*
 * Drives spiders and falling rocks up and down their shafts. shaftEnemy runs per frame and keeps
 * the whole cycle in the record's param, a clock whose value is both the phase and the time spent
 * in it: waiting, hanging at the top, falling, lying on the ground, climbing. On touching ground
 * it calls landInShaft, which for a rock settles the height, crushes the blocks beneath and sets
 * off smoke, flash and shake. startX marks whether the present fall has already landed once, and
 * aux counts the frames of a big rock's slow start.
 */
#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"
#include "level/tileGids.h"
#include "objects/TileProbe.h"

#include <engine/Actions.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>

namespace {

using enemyKinds::kSpider;
using tileGids::kGroundFromAbove;

// The phase clock.
constexpr float kWaiting = -300.0f;
// Lies inside the range of the hang at the top, so a woken enemy joins that phase near its end: 22
// still frames instead of the 96 that follow a climb.
constexpr float kTriggered = 175.0f;
constexpr float kFalling = 0.0f;
constexpr float kGroundFirst = 1.0f;
constexpr float kUpSound = 97.0f;
constexpr float kFastClimbFrom = 98.0f;
constexpr float kClimbing = 100.0f;
constexpr float kAtTop = 101.0f;
constexpr float kTopLast = 200.0f;
constexpr float kStartsDown = 197.0f;  // above it the enemy starts down
constexpr float kDownSound = 198.0f;

// Steps, in units of the enemy's speed.
constexpr float kRockFall = 1.5f;
constexpr float kWaterRockFall = 0.75f;  // level type 6
constexpr float kBigRockSlowFall = 0.12f;
constexpr int kBigRockSlowFrames = 99;
constexpr float kRockStartDown = 2.75f;
constexpr float kSlowClimb = 0.5f;
constexpr float kGhoulClimb = 1.0f / 3.0f;
constexpr float kGhoulWaterRockClimb = 0.25f;

// Reach of the hero that wakes a waiting rock, design units.
constexpr float kWakeReach = 80.0f;
constexpr float kBigWakeReach = 130.0f;

// Crushing.
constexpr float kBigRockSide = 27.0f;    // the big rock also crushes this far left and right
constexpr float kRestAbove = 2.0f;       // above the row line where a rock comes to rest
constexpr float kDeepInRow = 10.0f;      // more than this above the line counts from the row above
constexpr float kBlockLift = 0.15f;      // blocks stand this share of a tile above their cell centre
constexpr float kParkedAway = 90000.0f;  // crushed items move this far right, out of play
constexpr int kOpenedBlock = 180;
constexpr float kSmokeSeconds = 1.45f;
constexpr float kFlashSize = 2.35f;  // times the visible size
constexpr int kFlashOpacity = 20;
constexpr float kFlashSeconds = 0.08f;
constexpr int kZSmoke = 5;
constexpr int kZFlash = 22;
constexpr float kShakeStep = 0.05f;  // seconds
constexpr std::array<engine::Vec2, 7> kShake = {
    {{-1, -2}, {2, 3}, {1, -3}, {-2, 2}, {1, -1}, {-1, 1}, {0, 0}}};  // sums to nothing

/// A rock's or spider's build: probe reach, head room, shake size.
struct ShaftRow {
    // Also used by crushUnderRock, so a rock crushes at the same columns that hold it up.
    float reach;  ///< the body probes stand this far left and right
    float head;   ///< the head probe stands this far above
    // rockImpact divides by this, so a row that reaches it needs at least 1. The spider's 0 is not
    // passed on, because landInShaft returns before crushing.
    int shake;    ///< size of the scene shake, and smoke puffs one more
    float smokeScale;
};
constexpr ShaftRow kSpiderRow{2.5f, 23.0f, 0, 0.0f};
constexpr ShaftRow kRockRow{2.5f, 54.0f, 3, 1.25f};
constexpr ShaftRow kSmallRockRow{2.5f, 27.0f, 2, 1.25f};
constexpr ShaftRow kBigRockRow{49.5f, 135.0f, 5, 1.875f};

enum class Shaft { Spider, Rock, SmallRock, BigRock };

// The kind is looked at first because variant tells rocks apart; a variant other than 2 or 3
// counts as the ordinary rock.
[[nodiscard]] Shaft shaftOf(const LevelObjectRecord& record) {
    if (static_cast<int>(record.kind) == kSpider) return Shaft::Spider;
    if (record.variant == 2) return Shaft::SmallRock;
    if (record.variant == 3) return Shaft::BigRock;
    return Shaft::Rock;
}

[[nodiscard]] const ShaftRow& rowOf(Shaft shaft) {
    switch (shaft) {
        case Shaft::Spider:
            return kSpiderRow;
        case Shaft::SmallRock:
            return kSmallRockRow;
        case Shaft::BigRock:
            return kBigRockRow;
        case Shaft::Rock:
            break;
    }
    return kRockRow;
}

void moveBy(engine::Node& node, float dy) { node.setPositionY(node.getPositionY() + dy); }

[[nodiscard]] bool isBlockCell(int gid) { return gid == 6 || gid == 42 || gid == 125; }
[[nodiscard]] bool isStoneCell(int gid) { return gid == 24 || gid == 60; }

}  // namespace

// Ground and ceiling are probed once, before the move, so a phase reacts to where the enemy stood
// at the start of the frame.
void gameEngine::shaftEnemy(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const Shaft shaft = shaftOf(record);
    const bool spider = shaft == Shaft::Spider;
    const bool big = shaft == Shaft::BigRock;
    const ShaftRow& row = rowOf(shaft);
    const TileProbe tiles(*this);
    // Ground that holds from above counts here as well, and for the head probe as much as for the
    // feet.
    const auto holds = [&tiles](int gid) { return tiles.isSolid(gid) || gid == kGroundFromAbove; };
    const float x = enemy->getPositionX();
    const float y = enemy->getPositionY();
    // A rock's foot probe sits 5.5 lower. One resting 2 above a row line at 64 stands at 66 and
    // probes at 60, inside the row it lies on.
    const float footY = spider ? std::floor(y) : std::floor(y - 5.5f);
    const float headY = y + row.head;
    const bool ground = holds(tiles.gidAt(x - row.reach, footY)) || holds(tiles.gidAt(x + row.reach, footY));
    const bool ceiling = holds(tiles.gidAt(x - row.reach, headY)) || holds(tiles.gidAt(x + row.reach, headY));
    const float speed = record.speed;
    const bool waterLevel = levelType == levelFacts::kUnderwaterLevel;

    if (record.param == kWaiting) {
        const float heroX = heroSprite != nullptr ? heroSprite->getPositionX() : 0.0f;
        // The difference is signed: a hero coming from the left wakes the enemy within reach, and
        // one already to its right wakes it at whatever distance.
        if (x - heroX < (big ? kBigWakeReach : kWakeReach)) record.param = kTriggered;
    } else if (record.param == kFalling) {
        float fall = speed;
        if (big) {
            // The first 99 frames cover about 12 times the speed in all, which the full rate does
            // in 8 frames, so a big rock creeps before it drops.
            ++record.aux;
            fall = (record.aux <= kBigRockSlowFrames ? kBigRockSlowFall : kRockFall) * speed;
        } else if (!spider) {
            fall = (waterLevel ? kWaterRockFall : kRockFall) * speed;
        }
        // The step comes before the landing, so that landInShaft can correct the height the rock
        // has just reached.
        moveBy(*enemy, -fall);
        if (ground) landInShaft(enemy);
    } else if (record.param >= kGroundFirst && record.param <= kClimbing) {
        if (record.param < kClimbing) {
            record.param += 1.0f;
            // Clears the count for the next fall; without it a big rock would skip its slow start
            // from the second fall on.
            if (big) record.aux = 0;
            if (record.param == kUpSound && spider && enemy->getPositionY() >= 0.0f &&
                enemy->getPositionY() <= visibleHeight) {
                gameSupport::playEffect("SpiderGoesUp");
            }
            // The clock is raised before this test, so 98, 99 and 100 are three climbing frames.
            // After that the clock stands at 100 and the climb goes on in the branch below until
            // the head probe meets a ceiling.
            if (record.param >= kFastClimbFrom) {
                float climb = speed;
                if (ghoulTownEnabled)
                    climb = !spider && waterLevel ? kGhoulWaterRockClimb * speed : speed * kGhoulClimb;
                moveBy(*enemy, climb);
                if (!spider && record.param == kFastClimbFrom) gameSupport::playEffect("stoneUp");
            }
        } else {
            moveBy(*enemy, ghoulTownEnabled ? speed * kGhoulClimb : kSlowClimb * speed);
            if (ceiling) record.param = kAtTop;
        }
    } else if (record.param >= kAtTop && record.param <= kTopLast) {
        record.param += 1.0f;
        // True at 198, 199 and 200: three steps down that loosen the enemy from the ceiling before
        // the fall. An ordinary rock outside water drops 8.25 times its speed in them, a big one
        // stays put.
        if (record.param > kStartsDown) {
            float down = speed;
            if (big) {
                down = 0.0f;
            } else if (!spider) {
                down = (waterLevel ? kWaterRockFall : kRockStartDown) * speed;
            }
            moveBy(*enemy, -down);
            if (record.param == kDownSound) {
                if (!spider) {
                    gameSupport::playEffect("stoneDown");
                } else if (ghoulTownEnabled) {
                    gameSupport::playEffect("SpiderGoesDown");
                }
            }
        }
        if (record.param >= kTopLast) {
            // Opens a new fall: with 0 here the next touch of ground counts as a first landing and
            // crushes again.
            record.startX = 0.0f;
            record.param = kFalling;
        }
    }

    // The thread reaches from the start height down to the spider.
    if (engine::Node* thread = enemy->getChildByTag(enemyKinds::kSpiderThreadTag)) {
        const float mapY = tileMap != nullptr ? tileMap->getPositionY() : 0.0f;
        // The map's scroll is taken off because startY is a height on the map. With startY 300,
        // the spider at map height 200 and a tile of 32, the length is 68.
        const float length = record.startY - (enemy->getPositionY() - mapY) - tileUnit;
        thread->setScaleY(ghoulTownEnabled ? length / 1.35f : length);
    }
}

// Called on frames where a falling enemy has ground under it. startX separates the first touch,
// which crushes, from a later one, which starts the ground phase; so a fall crushes at most once,
// even if the rock drops on after breaking its support.
void gameEngine::landInShaft(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    if (record.startX != 0.0f) {
        record.param = kGroundFirst;
        return;
    }
    // The first landing of a fall: one frame more of falling, then it lands for good.
    record.param = kFalling;
    record.startX = 1.0f;
    if (shaftOf(record) == Shaft::Spider) return;
    // It comes to rest just above the nearest row line: the one below, or, when it stands deep
    // in the row, the one above.
    const float f = TileProbe(*this).rowFraction(enemy->getPositionY());
    float e = f * tileUnit;
    // With a tile of 32, a rock 4 above its line moves down 2, and one 30 above goes up 4 to the
    // next line. Both end 2 above a line.
    if (e > kDeepInRow) e -= tileUnit;
    enemy->setPositionY(enemy->getPositionY() - e + kRestAbove);
    // Comes after the height is settled, because the crushing works out the row beneath from the
    // rock's position.
    crushUnderRock(enemy);
}

void gameEngine::crushUnderRock(engine::Sprite* rock) {
    const LevelObjectRecord& record = objectRecord(rock);
    const Shaft shaft = shaftOf(record);
    const ShaftRow& row = rowOf(shaft);
    const float x = rock->getPositionX();
    const float footY = std::floor(rock->getPositionY() - 5.5f);
    const bool big = shaft == Shaft::BigRock;
    // A big rock gets five columns at most 27 apart. The smaller ones fill the spare places with
    // their right column again, which does no harm: a crushed item is hidden and skipped, and an
    // opened block is set to the same values again.
    const std::array<float, 5> columns = {x - row.reach, x + row.reach,
                                          big ? x + kBigRockSide : x + row.reach,
                                          big ? x - kBigRockSide : x + row.reach, big ? x : x + row.reach};
    const TileProbe tiles(*this);
    for (const float cx : columns) {
        const engine::Vec2 cell = tiles.cellAt(cx, footY);
        const int gid = tiles.gidAt(cx, footY);
        if (isBlockCell(gid) || isStoneCell(gid)) crushCell(cell, gid);
    }
    rockImpact(rock, row.shake, row.smokeScale);
}

// The map gives just a gid, so the sprites to crush are found by comparing their positions with
// the cell's place; more than one item on a cell is handled.
void gameEngine::crushCell(const engine::Vec2& cell, int gid) {
    if (tileMap == nullptr || itemsLayer == nullptr) return;
    const float t = tileUnit;
    const float rows = tileMap->getMapSize().height;
    const float cellX = t * cell.x + t / 2.0f;
    const float cellY = (rows - 0.5f - cell.y) * t;
    const bool block = isBlockCell(gid);
    items.forEach([&](engine::Sprite* item) {
        if (!item->isVisible() || item->getPositionX() != cellX) return;
        LevelObjectRecord& r = objectRecord(item);
        if (block) {
            // Blocks stand a little above the cell's centre; their test is on whole units.
            if (std::floor(item->getPositionY()) != std::floor(cellY + kBlockLift * t)) return;
            if (r.param == 9.0f || r.param == 10.0f) return;
        } else if (item->getPositionY() != cellY) {
            // Stones stand exactly at the cell's centre, so they are compared without rounding.
            return;
        }
        if (gid == 125) {
            item->setOpacity(0);
            r.state = kOpenedBlock;
            // A hidden block is opened, not destroyed: its cell is emptied, but the item stays in
            // place, invisible through its opacity.
            itemsLayer->setTileGID(0, cell);
            return;
        }
        itemsLayer->removeTileAt(cell);
        // This and the stone effect need the item where it stood, so hiding and parking it come
        // last.
        destroyEnemiethroughWall(item);
        startStoneeffekt(item->getPosition(), static_cast<int>(r.param), r.variant, static_cast<int>(r.kind));
        item->setVisible(false);
        item->setPositionX(item->getPositionX() + kParkedAway);
    });
}

void gameEngine::rockImpact(engine::Sprite* rock, int shake, float smokeScale) {
    const float w = rock->getContentSize().width;
    const engine::Vec2 map = tileMap != nullptr ? tileMap->getPosition() : engine::Vec2{};
    // Runs from 0 to shake inclusive, so the puffs reach both edges: for a width of 54 and a shake
    // of 3 they stand at -27, -9, 9 and 27 from the middle.
    for (int i = 0; i <= shake && tileMap != nullptr; ++i) {
        engine::Sprite* puff = gameSupport::pictureSprite("SmokePoof0001.png");
        if (puff == nullptr) break;
        const float px =
            rock->getPositionX() - w / 2.0f + static_cast<float>(i) / static_cast<float>(shake) * w;
        const float py = rock->getPositionY() + static_cast<float>(engine::random() % 10) - 10.0f;
        puff->setPosition(px - map.x, py - map.y);
        puff->setScale(smokeScale);
        tileMap->addChild(puff, kZSmoke);
        // The removal follows the move inside the sequence, so the puff leaves the map when its
        // turn and fade, which last as long, are done.
        puff->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::MoveBy::create(kSmokeSeconds, {0.0f, -5.0f}),
                                     engine::RemoveSelf::create()),
            engine::RotateBy::create(kSmokeSeconds, -150.0f), engine::FadeTo::create(kSmokeSeconds, 0)));
    }

    auto* flash = engine::LayerColor::create({255, 255, 255, 255}, kFlashSize * visibleWidth,
                                             kFlashSize * visibleHeight);
    if (flash != nullptr) {
        // Starts outside the lower left corner and is more than twice the visible size, so its
        // edges stay out of view while the shake moves this layer along with it.
        flash->setPosition(-150.0f, -150.0f);
        flash->setOpacity(0);
        addChild(flash, kZFlash);
        flash->runAction(engine::Sequence::create(engine::FadeTo::create(kFlashSeconds, kFlashOpacity),
                                                  engine::FadeTo::create(kFlashSeconds, 0),
                                                  engine::RemoveSelf::create()));
    }
    gameSupport::playEffect("stoneGround");

    std::vector<engine::FiniteTimeAction*> steps;
    const float d = static_cast<float>(shake);
    // Each step waits and then jumps, seven times in 0.35 seconds. The layer strays at most 2
    // units from its place, 10 points for a big rock. The steps have to sum to zero, or every
    // impact would leave the scene shifted.
    for (const engine::Vec2& step : kShake) {
        steps.push_back(engine::DelayTime::create(kShakeStep));
        steps.push_back(engine::MoveBy::create(0.0f, {d * step.x, d * step.y}));
    }
    runAction(engine::Sequence::create(steps));
}
