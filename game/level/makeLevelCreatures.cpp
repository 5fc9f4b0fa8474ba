// Creatures, cannons and collectibles made from Info markers during the tile walk.
#include "hud/gameGUI.h"
#include "level/LevelBuild.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"

#include <engine/ActionComposite.h>
#include <engine/ActionTransform.h>
#include <engine/Animation.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

using Parent = LevelBuild::Parent;

// Two wasps to a row and 26 units between rows, so 20 rows reach from height 400 down to 400 −
// 26·19 = −94.
constexpr int kSpeedLevelWaspRows = 20;
using enemyKinds::kSpiderThreadTag;
constexpr int kSawBoltTag = 56;  // the bolt keeps its turn while the saw spins
constexpr float kSawScale = 0.75f;
constexpr float kGoblinHeadAnchorX = 0.7f;
constexpr float kGoblinHeadAnchorY = 0.55f;

// --- creatures --------------------------------------------------------------------------------

// How a creature's speed follows the level.
enum class Pace { Fixed, SlowInTutorial, BonusSlowInTutorial };

/// One creature of the catalogue, a child of the scene or the enemy batch. Its place is
/// ((x + dx)·t, (H − y + dy)·t); rows without their own place sit at the cell's centre as the
/// scene sees it, one tile left of the map's.
struct CreatureRow {
    // The Info marker that asks for this creature. For rows in kCreatures it is also an index into
    // kCreatureRowOfGid, so it must lie between 0 and 255; a larger one stops the build, because
    // the index is filled in at compile time.
    int gid;
    std::string_view frame;
    // Empty where the creature has no second picture. makeCreature hands both names on to frame()
    // as they stand.
    std::string_view ghoulFrame;
    float kind;
    float speed;
    // Takes the place of speed when the level is a ghoul level; a tutorial can still override
    // either of them, see paceOf.
    float ghoulSpeed;
    float param;
    // In tiles. For example, with t = 32, H = 10 and the cell (3, 4), offsets of −0.5 and −0.5
    // give (2.5·32, 5.5·32) = (80, 176).
    float dx;
    float dy;
    engine::Vec2 anchor;
    Parent parent;
    // Drawing order within the parent. Fish and piranha (176, 179) ignore it: makeCreature picks
    // theirs from the level type.
    int z;
    Pace pace;
    float edition2Scale;  ///< 0: none
};

constexpr engine::Vec2 kMid{0.5f, 0.5f};
constexpr engine::Vec2 kFlyer{0.5f, 0.4f};  // birds, bees, fish and jellyfish
constexpr float kC = -0.5f;                 // cell centre offsets in the scene
constexpr float kCy = -0.5f;

// The order of rows has no meaning, since they are found through kCreatureRowOfGid. A gid may
// appear only once, or the later row silently wins. Markers that depend on mode or edition stay
// out of this table and are handled in findCreature.
constexpr CreatureRow kCreatures[] = {
    {158, "Bird_0001.png", "Bird_0001a.png", 10, 1, 1, -79, -1, -0.7f, kFlyer, Parent::Scene, 2, Pace::Fixed,
     0.75f},
    {159, "BumbleBee_0001.png", {}, 11, 1, 1, -79, -0.5f, -0.3f, kFlyer, Parent::Scene, 2, Pace::Fixed, 0.8f},
    {139,
     "Beetle_0001.png",
     {},
     2,
     1.25f,
     1.25f,
     0,
     -1,
     -0.8f,
     kMid,
     Parent::Scene,
     2,
     Pace::BonusSlowInTutorial,
     0},
    {175, "JellyFish_0001.png", {}, 13, 1, 1, -79, kC, kCy, kFlyer, Parent::Scene, 2, Pace::Fixed, 0},
    {176, "Fish_0001.png", {}, 12, 1, 1, 0, kC, kCy, kFlyer, Parent::Scene, 0, Pace::Fixed, 0},
    {179, "Piranha_0001.png", {}, 18, 1, 1.1f, -79, kC, kCy, kMid, Parent::Scene, 0, Pace::Fixed, 0},
    {198,
     "PufferFish_0001.png",
     {},
     24,
     1.75f,
     2,
     0,
     -1,
     -0.65f,
     {0.5f, 0.1f},
     Parent::EnemyBatch,
     2,
     Pace::Fixed,
     0},
    {140,
     "Snail_blue_Move_0001.png",
     {},
     4,
     1.25f,
     1.25f,
     2,
     -1,
     -0.9f,
     kMid,
     Parent::Scene,
     2,
     Pace::SlowInTutorial,
     0.83f},
    {141,
     "Snail_red_Move_0001.png",
     {},
     3,
     1.25f,
     1.25f,
     1,
     -1,
     -0.9f,
     kMid,
     Parent::Scene,
     2,
     Pace::SlowInTutorial,
     0.83f},
    {142,
     "StingBeetle_0001.png",
     {},
     7,
     1.25f,
     1.25f,
     90,
     -1,
     -0.8f,
     kMid,
     Parent::Scene,
     2,
     Pace::BonusSlowInTutorial,
     0.83f},
    {143,
     "Wasp_0001.png",
     {},
     8,
     3,
     2.25f,
     0,
     -1,
     -1,
     {0.5f, 0.1f},
     Parent::EnemyBatch,
     2,
     Pace::Fixed,
     0.85f},
    {144,
     "TreeBeetle_0001.png",
     {},
     6,
     1.25f,
     1.25f,
     200,
     0,
     -1.05f,
     {0.5f, 0.0f},
     Parent::Scene,
     0,
     Pace::Fixed,
     0},
    {180, "spikeplant.png", "spikeplanta.png", 17, 0, 0, 0, -0.5f, -1, kMid, Parent::Scene, 2, Pace::Fixed,
     0},
    {192, "SpiderSpike_0001.png", {}, 19, 0, 0, 0, kC, kCy, kMid, Parent::Scene, 2, Pace::Fixed, 0},
    {193, "Spider_0001.png", {}, 19, 2.5f, 2.5f, 0, kC, kCy, kMid, Parent::Scene, 2, Pace::Fixed, 0},
    {157, "fireball_01.png", "fireball_01a.png", 9, 1, 1, 90, kC, kCy, kMid, Parent::Scene, 0, Pace::Fixed,
     0},
    {177, "fireball_01.png", "fireball_01a.png", 9, 1, 1, 90, kC, kCy, kMid, Parent::Scene, 0, Pace::Fixed,
     0},
    {178, "fireball_01.png", "fireball_01a.png", 9, 1, 1, 90, kC, kCy, kMid, Parent::Scene, 0, Pace::Fixed,
     0},
    {211, "rockEnemySmall_1.png", {}, 29, 2.5f, 2.5f, 0, kC, kCy, kMid, Parent::Scene, 2, Pace::Fixed, 0},
    {212, "rockEnemy_1.png", {}, 29, 2.5f, 2.5f, 0, kC, kCy, kMid, Parent::Scene, 2, Pace::Fixed, 0},
    {213, "rockEnemyBig_1.png", {}, 29, 2.5f, 2.5f, -300, kC, kCy, kMid, Parent::Scene, 2, Pace::Fixed, 0},
    {194, "Toad_0008.png", "Toad_0008a.png", 20, 1.25f, 1.25f, 0, kC, kCy, kMid, Parent::Scene, 2,
     Pace::Fixed, 0},
    {195, "SpikeToad_0008.png", "SpikeToad_0008a.png", 21, 1.25f, 1.25f, 0, kC, kCy, kMid, Parent::Scene, 2,
     Pace::Fixed, 0},
    {197, "DrippingPlant_0001.png", "DrippingPlant_0001a.png", 23, 170, 170, 0, kC, kCy, kMid,
     Parent::EnemyBatch, 2, Pace::Fixed, 0},
};

// Rows that exist only in one mode or edition.
constexpr CreatureRow kEdition1Beetle{
    121, "Special_Beetle_0001.png", {}, 28, 2.5f, 2.5f, 0, kC, kCy, kMid, Parent::Scene, 2, Pace::Fixed, 0};
// Stands still at speed 0. It has the same kind as the beetle of 139, and makeCreature tells them
// apart by setting switchA on this one.
constexpr CreatureRow kGhoulSpikeBeetle{174,  "SpikeBeetle_0001.png", {}, 2,           0, 0, 0, kC, kCy,
                                        kMid, Parent::Scene,          2,  Pace::Fixed, 0};
// Has the same kind as the wasp of 143; switchB, set in makeCreature, marks the rocket. Its dx of
// 2 puts it two and a half tiles to the right of where a centred creature of this cell would
// stand.
constexpr CreatureRow kGhoulRocket{162,  "Rocket_01.png",    {}, 8,           1.75f, 1.75f, 0, 2, -0.5f,
                                   kMid, Parent::EnemyBatch, 2,  Pace::Fixed, 0};
// The jumping fish leaps like the lava fireball; switch B makes it the water jumper.
constexpr CreatureRow kGhoulJumpingFish{214,  "Fish_0001.png", {}, 9,           1, 1, 0, kC, kCy,
                                        kMid, Parent::Scene,   2,  Pace::Fixed, 0};

// The table's row of each gid, so a cell finds its creature without a search.
constexpr std::size_t kCreatureGids = 256;
// Row numbers are stored in eight signed bits, so the table may hold at most 128 rows; a higher
// number would turn negative and read as "no creature".
constexpr auto kCreatureRowOfGid = [] {
    std::array<std::int8_t, kCreatureGids> rows{};
    // −1 means "no creature". Zero can't serve for that, because it is the number of the first
    // row.
    rows.fill(-1);
    for (std::size_t i = 0; i < std::size(kCreatures); ++i)
        rows[static_cast<std::size_t>(kCreatures[i].gid)] = static_cast<std::int8_t>(i);
    return rows;
}();

// Gives nullptr for any marker that makes no catalogue creature in this mode and edition. The
// conditional markers are tested first; they have no row in the table, so without these tests they
// would make nothing at all.
const CreatureRow* findCreature(const LevelBuild& b, std::uint32_t info) {
    // Over a block or a box the marker is the block's colour, not a beetle.
    if (info == 121) {
        const std::uint32_t under = b.cellItems;
        return b.edition == 1 && under != 24 && under != 206 ? &kEdition1Beetle : nullptr;
    }
    if (info == 174) return b.ghoul ? &kGhoulSpikeBeetle : nullptr;
    if (info == 162) return b.ghoul ? &kGhoulRocket : nullptr;
    // Both markers share one row. makeCreature gets the marker itself and not the row's gid, so
    // its switch has to list 215 as well.
    if (info == 214 || info == 215) return b.ghoul ? &kGhoulJumpingFish : nullptr;
    // The range test must come first, since the marker is used as an array index right after it.
    // An empty cell, marker 0, ends here because its entry is −1.
    if (info >= kCreatureGids || kCreatureRowOfGid[info] < 0) return nullptr;
    return &kCreatures[static_cast<std::size_t>(kCreatureRowOfGid[info])];
}

// A tutorial sets the speed to 1 for both slow paces, whatever the mode, and leaves out the
// scene's bonus. For example, the beetle of 139 with a bonus of 0.25 runs at 1.25 + 0.25 = 1.5,
// but at 1 in a tutorial; the snails run at 1.25 and never get the bonus.
float paceOf(const CreatureRow& row, const LevelBuild& b) {
    const float base = b.ghoul ? row.ghoulSpeed : row.speed;
    switch (row.pace) {
        case Pace::Fixed:
            return base;
        case Pace::SlowInTutorial:
            return b.tutorial != 0 ? 1.0f : base;
        case Pace::BonusSlowInTutorial:
            return b.tutorial != 0 ? 1.0f : base + b.scene.enemySpeedBonus;
    }
    return base;
}

// Turns towards the first terrain neighbour, in 90° steps.
float turnTowardsTerrain(const LevelBuild& b) {
    // Map rows count downwards, so y + 1 is the cell below. The order decides in corners: ground
    // below wins over walls, and with terrain only to the left and above the answer is 90°. With
    // no neighbour at all the creature stays upright.
    if (b.items(b.x, b.y + 1) != 0) return 0.0f;
    if (b.items(b.x - 1, b.y) != 0) return 90.0f;
    if (b.items(b.x, b.y - 1) != 0) return 180.0f;
    if (b.items(b.x + 1, b.y) != 0) return 270.0f;
    return 0.0f;
}

// A tree beetle next to a trunk crawls along it.
void treeBeetleOnTrunk(const LevelBuild& b, engine::Sprite& beetle, LevelObjectRecord& r) {
    // Here startX and startY hold a direction, not a place: (0, 1) without a trunk, (−1, 0) for a
    // trunk on the left and (1, 0) for one on the right. aux is set in all three cases.
    r.aux = 1;
    r.startX = 0.0f;
    r.startY = 1.0f;
    const auto trunk = [](std::uint32_t gid) { return gid == 80 || gid == 61; };
    // The left side is tested first, so a beetle between two trunks takes the left one. The speed
    // of 1.45 replaces what paceOf gave, so this function has to run after makeCreature has filled
    // in the record.
    if (trunk(b.items(b.x - 1, b.y))) {
        beetle.setRotation(-90.0f);
        r.startX = -1.0f;
        r.startY = 0.0f;
        r.switchB = true;
        r.speed = 1.45f;
    } else if (trunk(b.items(b.x + 1, b.y))) {
        beetle.setRotation(90.0f);
        r.startX = 1.0f;
        r.startY = 0.0f;
        r.switchB = true;
        r.speed = 1.45f;
    }
}

// Needs the spider in its final place, because its height is kept in startY as the place it hangs
// from. The record is filled before the thread is made, so a spider whose thread can't be created
// still has its state.
void spiderThread(const LevelBuild& b, engine::Sprite& spider, LevelObjectRecord& r) {
    r.state = 1;
    r.aux = 0;
    r.startY = spider.getPositionY();
    const engine::Color4B colour =
        b.ghoul ? engine::Color4B{169, 226, 230, 255} : engine::Color4B{255, 255, 255, 255};
    engine::LayerColor* thread = engine::LayerColor::create(colour, 1.0f, b.ghoul ? 1.75f : 1.165f);
    if (thread == nullptr) return;
    // The thread begins with no length and so can't be seen; whoever lowers the spider has to
    // stretch it, finding it by its tag.
    thread->setScaleY(0.0f);
    spider.addChild(thread, -1, kSpiderThreadTag);
}

// The place of a fireball in its chain: fireball cells directly below, plus one.
int fireballPlace(const LevelBuild& b) {
    // The lowest fireball of a chain gets 1 and the numbers grow upwards: three fireball cells on
    // top of each other give 3, 2, 1 from top to bottom. The three markers count alike, and the
    // first other cell ends the chain.
    int place = 1;
    for (int y = b.y + 1; y < b.height; ++y) {
        const std::uint32_t below = b.info(b.x, y);
        if (below != 157 && below != 177 && below != 178) break;
        ++place;
    }
    return place;
}

// Looks for a box (item 206) to the left, right, below and above, in that order, and stops at the
// first one. If that box has no colour the group is left as it was, but the plunger is still
// turned. Without a box it stays unturned with only switchB set.
void plungerColour(const LevelBuild& b, engine::Sprite& plunger, LevelObjectRecord& r) {
    r.switchB = true;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        if (b.items(b.x + dx, b.y + dy) != 206) continue;
        if (const int colour = LevelBuild::colourOf(b.info(b.x + dx, b.y + dy)); colour != 0)
            r.group = colour;
        plunger.setRotation(-90.0f);
        return;
    }
}

// Searches down the plant's column for the first water cell with 44 and puts one puddle there; a
// column without such a cell gets none. The x comes from the plant, so the puddle lies straight
// below it.
void dripPuddle(LevelBuild& b, const engine::Vec2& plantAt) {
    for (int y = b.y + 1; y <= b.height; ++y) {
        if (b.water(b.x, y) != 44) continue;
        engine::Sprite* puddle = b.frame("DrippingPlant_Puddle.png", "DrippingPlant_Puddlea.png");
        // The middle of the cell: with t = 32, height 10 and y = 7 this is 3·32 − 16 = 80.
        puddle->setPosition(plantAt.x, static_cast<float>(b.height - y) * b.t - b.t / 2);
        objectRecord(puddle).kind = 25.0f;
        b.tagNode(puddle);
        b.scene.enemies.append(puddle);
        b.attach(puddle, Parent::EnemyBatch, 1);
        return;
    }
}

// Fills the sprite from its row first and then lets the switch change single values by marker.
// That order matters: the special cases overwrite speed, scale and z, and the spider's thread
// reads the position. Returns the sprite, already listed among the enemies and attached to its
// parent.
engine::Sprite* makeCreature(LevelBuild& b, const CreatureRow& row, std::uint32_t info) {
    engine::Sprite* sprite = b.frame(row.frame, row.ghoulFrame);
    sprite->setAnchorPoint(row.anchor);
    float dy = row.dy;
    // Lifts the ghoul wasp by half a tile, from −1 to −0.5.
    if (info == 143 && b.ghoul) dy += 0.5f;
    sprite->setPosition(b.at(row.dx, dy));
    LevelObjectRecord& r = objectRecord(sprite);
    r.kind = row.kind;
    r.speed = paceOf(row, b);
    r.param = row.param;
    // Comes before the switch, so a ghoul scale has the last word: the bird in edition 2 has 0.75,
    // but 0.9 by 0.8 in a ghoul level.
    if (b.edition == 2 && row.edition2Scale != 0.0f) sprite->setScale(row.edition2Scale);
    int z = row.z;
    switch (info) {
        case 158:
            if (b.ghoul) sprite->setScale(0.9f, 0.8f);
            break;
        case 176:
        case 179:
            // Replaces the row's z of 0, so in underwater levels these fish are drawn at the same
            // depth as most other creatures.
            z = b.levelType == levelFacts::kUnderwaterLevel ? 2 : 0;
            break;
        case 198:
            if (b.ghoul) sprite->setScale(1.15f);
            break;
        case 121:
        case 174:
            r.switchA = info == 174;
            break;
        case 144:
            treeBeetleOnTrunk(b, *sprite, r);
            break;
        case 162:
        case 192:
            r.switchB = true;
            break;
        case 180:
            sprite->setRotation(turnTowardsTerrain(b));
            break;
        case 193:
            spiderThread(b, *sprite, r);
            break;
        case 157:
        case 177:
        case 178:
            r.group = fireballPlace(b);
            break;
        case 214:
        case 215:
            sprite->setScale(0.8f, 0.85f);
            sprite->setRotation(90.0f);
            r.switchB = true;
            break;
        case 211:
        case 212:
        case 213:
            // The numbers don't follow the size: small is 2, middle is 1 and big is 3.
            r.variant = info == 211 ? 2 : info == 212 ? 1 : 3;
            break;
        default:
            break;
    }
    b.tagNode(sprite);
    b.scene.enemies.append(sprite);
    b.attach(sprite, row.parent, z);
    if (info == 197) dripPuddle(b, sprite->getPosition());
    return sprite;
}

// --- creatures made of several parts ----------------------------------------------------------

void plunger(LevelBuild& b) {
    engine::Sprite* sprite = b.frame("MiniGame_Plunger.png", "MiniGame_Plungera.png");
    sprite->setPosition(b.sceneCentre());
    LevelObjectRecord& r = objectRecord(sprite);
    r.kind = 26.0f;
    // Waiting for its push: the plunger counts its push up to 11, which is "pushed in".
    r.param = 0.0f;
    plungerColour(b, *sprite, r);
    b.tagNode(sprite);
    b.scene.enemies.append(sprite);
    b.scene.addChild(sprite, -1);
}

// The wall-running spike beetle; ghoul levels show it as a big rusty saw with its bolt.
void spikeBeetleOrSaw(LevelBuild& b) {
    engine::Sprite* sprite = nullptr;
    if (b.ghoul) {
        sprite = b.frame("Rusty_Saw.png");
        sprite->setScale(kSawScale);
        engine::Sprite* bolt = b.frame("Saw_Bolt.png");
        // A child's place is measured in the parent's own unscaled size, so half the content size
        // is the saw's middle, and the bolt shrinks together with the saw.
        bolt->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
        sprite->addChild(bolt, 0, kSawBoltTag);
    } else {
        sprite = b.frame("SpikeBeetle_0001.png");
    }
    objectRecord(sprite).kind = 22.0f;
    sprite->setPosition(b.sceneCentre());
    b.tagNode(sprite);
    b.scene.enemies.append(sprite);
    b.scene.addChild(sprite, 2);
}

// A goblin stands on the lowest cell of a stack of 160 cells; its parts share the tag.
void goblin(LevelBuild& b) {
    // The tile walk meets every cell of the stack, but only the one with no 160 below it builds
    // the goblin; otherwise each cell would make its own.
    if (b.info(b.x, b.y + 1) == 160) return;
    int stack = 1;
    while (b.y - stack >= 0 && b.info(b.x, b.y - stack) == 160) ++stack;
    const float scale = b.edition == 2 ? 1.0f : 0.85f;
    // The height is in whole tiles and is not scaled with the pictures. A stack of three cells
    // puts the head 3·t above the foot and the arm at 1.5·t, even when the parts are drawn at
    // 0.85.
    const float height = static_cast<float>(stack) * b.t;
    const engine::Vec2 foot = b.at(-0.5f, -1.0f);  // bottom centre of the cell in the scene
    engine::Sprite* body = b.frame("Goblin_body.png");
    engine::Sprite* head = b.frame("Goblin_head.png");
    engine::Sprite* arm = b.frame("Goblin_arm_0005.png");
    body->setAnchorPoint({0.5f, 0.0f});
    body->setPosition(foot);
    head->setAnchorPoint({kGoblinHeadAnchorX, kGoblinHeadAnchorY});
    head->setPosition(foot.x, foot.y + height);
    arm->setPosition(foot.x, foot.y + height / 2);
    // Every part is kind 5 and tells which part it is; body and head of a goblin from these cells
    // are marked as turning to the hero, and the arm holds the goblin's height.
    float partNumber = 0.0f;
    // The order of this list sets the part numbers: body 0, head 1, arm 2.
    for (engine::Sprite* sprite : {body, head, arm}) {
        LevelObjectRecord& r = objectRecord(sprite);
        r.kind = 5.0f;
        r.param = partNumber++;
        r.startY = 1.0f;
    }
    LevelObjectRecord& armRecord = objectRecord(arm);
    armRecord.speed = b.ghoul ? 100.0f : 125.0f;
    // Overwrites the 1 that the loop gave every part, so it has to stay after the loop.
    armRecord.startY = height;
    for (engine::Sprite* part : {body, head, arm}) {
        part->setScale(scale);
        b.tagNode(part);
        b.scene.enemies.append(part);
        b.scene.addChild(part, 2);
    }
}

[[nodiscard]] bool bossCycleFromStart(const LevelBuild& b) {
    if (b.ghoul) return b.level == 30 || b.level == 80;
    return b.level == 60 || b.level == 160;
}

void boss(LevelBuild& b) {
    engine::Sprite* sprite = nullptr;
    LevelObjectRecord* r = nullptr;
    // This test must stand before the general one for edition 2, which would also catch level 64.
    if (b.edition == 2 && b.level == 64) {
        sprite = b.frame("Wizard_liftoff_0001.png");
        sprite->setFlippedX(true);
        r = &objectRecord(sprite);
        r->aux = 1;
        r->speed = 0.0f;
    } else if (b.edition == 2) {
        sprite = b.frame("Guardian_Idle.png");
        engine::Sprite* arm = b.frame("Guardian_Arm.png");
        arm->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
        sprite->addChild(arm);
        r = &objectRecord(sprite);
        r->speed = 1.25f;
    } else {
        sprite = b.frame("Boss01_Idle_0001.png");
        r = &objectRecord(sprite);
        r->speed = 1.25f;
        // Only this boss asks bossCycleFromStart; the one of level 64 has aux at 1 anyway, and the
        // guardian leaves it alone.
        r->param = 1.0f;
        // Some boss levels run the attack cycle from the start without waiting for a hit.
        r->aux = bossCycleFromStart(b) ? 1 : 0;
    }
    r->kind = 14.0f;
    r->state = 0;
    const engine::Vec2 at = b.at(-0.5f, -0.8f);
    sprite->setPosition(at.x, at.y - 1.0f);
    b.tagNode(sprite);
    b.scene.enemies.append(sprite);
    b.scene.addChild(sprite, 2);
}

// --- pickups ----------------------------------------------------------------------------------

struct PickupRow {
    // Copied to the record's variant. pickupSprite also tests for 1 (shamrock) and 2 (extra time),
    // so these two can't be renumbered here alone.
    int variant;
    std::string_view frame;
    std::string_view ghoulFrame;
};

// Random pickups: rand() % 8 picks the row.
constexpr PickupRow kShamrock{1, "pickup_shamrock_01.png", "pickup_shamrock_01a.png"};
constexpr PickupRow kExtraTime{2, "pickup_extratime_01.png", "pickup_extratime_01a.png"};
constexpr PickupRow kRunFaster{3, "pickup_runfaster_01.png", "pickup_runfaster_01a.png"};
constexpr PickupRow kJumpHigher{4, "pickup_jumphigher_01.png", "pickup_jumphigher_01a.png"};
constexpr PickupRow kInvincible{5, "pickup_invincible_01.png", "pickup_invincible_01a.png"};
constexpr PickupRow kMagnet{7, "pickup_magnet_01.png", "pickup_magnet_01a.png"};
constexpr PickupRow kGravity{8, "pickup_gravity_01.png", "pickup_gravity_01a.png"};
// The shamrock is in the list twice, so it comes up in two of eight draws and each other pickup in
// one. The length must match the modulo in buildPickups.
constexpr const PickupRow* kRandomPickups[8] = {&kShamrock, &kExtraTime, &kRunFaster, &kJumpHigher,
                                                &kShamrock, &kMagnet,    &kGravity,   &kInvincible};

struct FixedPickup {
    int gid;
    const PickupRow* row;
};
constexpr FixedPickup kFixedPickups[] = {{72, &kShamrock},  {85, &kShamrock},   {90, &kShamrock},
                                         {86, &kExtraTime}, {87, &kRunFaster},  {88, &kJumpHigher},
                                         {67, &kMagnet},    {89, &kInvincible}, {71, &kGravity}};

// nullptr only says that the marker names no fixed pickup; the cell may still hold a random one or
// a coin.
const PickupRow* findPickup(std::uint32_t info) {
    for (const FixedPickup& p : kFixedPickups)
        if (p.gid == static_cast<int>(info)) return p.row;
    return nullptr;
}

engine::Sprite* pickupSprite(LevelBuild& b, const PickupRow& row, LevelObjectRecord*& record) {
    // The shamrock keeps its ghoul picture in edition 1 as well.
    const bool ghoulLook = b.ghoul || (row.variant == 1 && b.edition == 1);
    engine::Sprite* sprite = b.frame(ghoulLook ? row.ghoulFrame : row.frame);
    record = &objectRecord(sprite);
    // In ghoul levels extra time gets the kind and param of a coin, and its variant is not
    // written.
    if (row.variant == 2 && b.ghoul) {
        record->kind = 2.0f;
        record->param = b.t;
    } else {
        record->kind = 7.0f;
        record->variant = row.variant;
    }
    return sprite;
}

// The coin worth five has one picture for all modes; switchB is what tells it from a plain coin in
// the record.
engine::Sprite* coinSprite(LevelBuild& b, bool five, LevelObjectRecord*& record) {
    engine::Sprite* sprite =
        five ? b.frame("pickup_coin_501a.png") : b.frame("pickup_coin_01.png", "pickup_coin_01a.png");
    record = &objectRecord(sprite);
    record->kind = 2.0f;
    record->param = b.t;
    record->switchB = five;
    return sprite;
}

void potOfGold(LevelBuild& b) {
    const bool ghoulLook = b.ghoul || b.edition == 1;
    engine::Sprite* pot = b.frame(ghoulLook ? "pickup_potogold_01a.png" : "pickup_potogold_01.png");
    pot->setPosition(b.centre());
    LevelObjectRecord& r = objectRecord(pot);
    r.kind = 4.0f;
    // Pots are numbered from 1 in the order in which the tile walk meets them.
    r.state = ++b.pots;
    const float scale = b.ghoul ? 0.35f : b.edition == 1 ? 0.36f : 0.33f;
    const engine::Size size = pot->getContentSize();
    for (int i = 1; i <= 2; ++i) {
        engine::Sprite* glow = b.frame("preview_effect" + std::to_string(i) + ".png");
        glow->setOpacity(220);
        glow->setScale(scale);
        glow->setPosition(size.width / 2, size.height / 2);
        // The two glows turn in opposite directions and at different speeds, a full turn in 4 and
        // in 3 seconds, so the pattern behind the pot keeps changing.
        glow->runAction(engine::RepeatForever::create(i == 1 ? engine::RotateBy::create(4.0f, -360.0f)
                                                             : engine::RotateBy::create(3.0f, 360.0f)));
        pot->addChild(glow, -1);
    }
    b.tagNode(pot);
    b.scene.items.append(pot);
    b.attach(pot, Parent::AssetsBatch, 1);
    // The idle sway starts once the pot stands in the running level.
    gameEngine* scene = &b.scene;
    // The callback holds the scene and the pot themselves and not b, so it doesn't need the
    // LevelBuild to exist when it runs.
    pot->scheduleOnce([scene, pot](float) { scene->effektBockerl(pot); }, 0.0f, "effektBockerl");
}

void birdOrLetter(LevelBuild& b) {
    static constexpr std::string_view kLetters[] = {"Letter_A_Light.png", "Letter_B_Light.png",
                                                    "Letter_C_Light.png", "Letter_D_Light.png",
                                                    "Letter_E_Light.png"};
    ++b.letters;
    engine::Sprite* sprite = nullptr;
    if (b.ghoul) {
        // The count has already been raised, hence the − 1: the first letter is A, the fifth E,
        // and a sixth would begin again with A.
        sprite = b.frame(kLetters[static_cast<std::size_t>((b.letters - 1) % 5)]);
        sprite->setScale(1.15f);
    } else {
        sprite = b.frame("MiniGame_Bird_fly_0001.png");
        sprite->setScale(1.3f);
    }
    sprite->setPosition(b.centre());
    // Starts out invisible in both modes; nothing in this function shows it.
    sprite->setOpacity(0);
    LevelObjectRecord& r = objectRecord(sprite);
    r.aux = b.letters;
    r.state = 3;
    b.tagNode(sprite);
    b.scene.items.append(sprite);
    b.attach(sprite, Parent::AssetsBatch, 1);
}

// Must run after the record has been filled by pickupSprite or coinSprite: a hidden pickup's param
// of −1 replaces the tile size that a coin carries there.
void placePickup(LevelBuild& b, engine::Sprite* sprite, LevelObjectRecord& record, bool hidden) {
    sprite->setAnchorPoint({0.5f, 0.2f});
    sprite->setPosition(b.centre());
    record.speed = 0.0f;
    if (hidden) {
        sprite->setOpacity(0);
        sprite->setScale(1.2f);
        record.param = -1.0f;
    }
    b.tagNode(sprite);
    b.scene.items.append(sprite);
    // Marker 106 in the cell above puts the pickup in a bubble. It then hangs directly on the tile
    // map instead of in the batch, even if the bubble's picture is not found.
    if (b.info(b.x, b.y - 1) == 106) {
        if (engine::Sprite* bubble = b.frame("bubbleUnver.png")) {
            bubble->setOpacity(200);
            bubble->setScale(0.4f);
            bubble->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
            sprite->addChild(bubble, 1);
        }
        b.scene.tileMap->addChild(sprite, 1);
    } else {
        b.attach(sprite, Parent::AssetsBatch, 1);
    }
}

}  // namespace

// The current cell is the point aimed at; the cannons stand on those of its eight neighbours that
// carry marker 209, one for each.
void buildCannons(LevelBuild& b) {
    const engine::Vec2 from = b.sceneCentre();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || b.info(b.x + dx, b.y + dy) != 209) continue;
            engine::Sprite* cannon = b.frame("Cannon01.png", "Cannon01A.png");
            const engine::Vec2 to{from.x + static_cast<float>(dx) * b.t,
                                  from.y - static_cast<float>(dy) * b.t};
            cannon->setPosition(to);
            // The unturned cannon faces right, as one to the left of the target needs: its angle
            // is 180°, so the rotation is 0. A cannon on the right has angle 0 and is turned by
            // 180°, and one above has 90° and is turned by 90°.
            const float angle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
            cannon->setRotation(180.0f - angle);
            if (b.ghoul) {
                cannon->setScale(0.8f);
                std::vector<engine::SpriteFrame*> frames;
                for (const char* name : {"Cannon02A.png", "Cannon03A.png", "Cannon03A.png", "Cannon03A.png",
                                         "Cannon02A.png", "Cannon01A.png"})
                    frames.push_back(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
                // Six pictures of 0.133333 seconds make a loop of about 0.8 seconds. Without an
                // animation or frames the cannon simply keeps its still picture.
                if (engine::Animation* loop = engine::Animation::createWithSpriteFrames(frames, 0.133333f)) {
                    if (!loop->getFrames().empty())
                        cannon->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
                }
            }
            LevelObjectRecord& r = objectRecord(cannon);
            r.kind = static_cast<float>(enemyKinds::kCannon);
            r.speed = 0.0f;
            b.tagNode(cannon);
            b.scene.enemies.append(cannon);
            b.scene.addChild(cannon, 4);
        }
    }
}

// Creatures with their own building function are picked out first; everything else goes through
// the catalogue. A marker known to neither makes nothing.
void buildCreatures(LevelBuild& b) {
    const std::uint32_t info = b.cellInfo;
    switch (info) {
        case 224:
            plunger(b);
            return;
        case 196:
            spikeBeetleOrSaw(b);
            return;
        case 160:
            goblin(b);
            return;
        case 161:
            boss(b);
            return;
        default:
            break;
    }
    if (const CreatureRow* row = findCreature(b, info)) makeCreature(b, *row, info);
}

void buildPickups(LevelBuild& b) {
    const std::uint32_t info = b.cellInfo;
    const std::uint32_t items = b.cellItems;
    // True when the cell below holds an item block, which means that this cell's pickup belongs to
    // the block and starts hidden.
    const bool onBlock = LevelBuild::isItemBlock(b.items(b.x, b.y + 1));
    if (info == 70) {
        potOfGold(b);
        return;
    }
    if (info == 207) {
        birdOrLetter(b);
        return;
    }
    LevelObjectRecord* record = nullptr;
    engine::Sprite* sprite = nullptr;
    const PickupRow* row = findPickup(info);
    // A fixed marker wins over item 60, and a random number is drawn only when there is none.
    if (row == nullptr && items == 60) row = kRandomPickups[engine::random() % 8];
    if (row != nullptr) {
        // A plain coin comes from marker 69, unless 229 stands diagonally below to the left, or
        // from an unmarked cell over an item block. So a block with nothing marked above it still
        // holds a coin.
        sprite = pickupSprite(b, *row, record);
    } else if ((info == 69 && b.info(b.x - 1, b.y + 1) != 229) || (info == 0 && onBlock)) {
        sprite = coinSprite(b, false, record);
    } else if (info == 105) {
        sprite = coinSprite(b, true, record);
    }
    if (sprite == nullptr) return;
    placePickup(b, sprite, *record, items == 60 || onBlock);
}

void buildSpeedLevelWasps(LevelBuild& b) {
    gameEngine& s = b.scene;
    // The flag is set before anything is built, so further calls for the same scene neither add a
    // second swarm nor reset the hero's speed.
    if (s.speedLevelPlaced) return;
    s.speedLevelPlaced = true;
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->speedLevel();
    s.heroSpeedRight = 1.0f;
    const float boost = (b.ghoul || b.edition == 1) ? 1.15f : 1.0f;
    for (int row = 0; row < kSpeedLevelWaspRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            // The random shift is 0 to 79, so the first column lies between −89 and −10 and the
            // second, 40 further right, between −49 and 30. The columns overlap, which makes the
            // swarm look uneven.
            engine::Sprite* wasp = b.frame("Wasp_0001.png");
            wasp->setAnchorPoint({0.5f, 0.1f});
            const float x =
                -10.0f - static_cast<float>(engine::random() % 80) + 40.0f * static_cast<float>(column);
            wasp->setPosition(x, 400.0f - 26.0f * static_cast<float>(row));
            // The random part adds 0 to 0.3, so sizes run from 1 to 1.3, and up to about 1.5 with
            // the boost.
            wasp->setScale((1.0f + static_cast<float>(engine::random() % 10) / 30.0f) * boost);
            wasp->setFlippedX(true);
            LevelObjectRecord& r = objectRecord(wasp);
            r.kind = 8.0f;
            // Negative, unlike the catalogue's wasps, and paired with the flipped picture.
            r.speed = -3.7f;
            b.tagNode(wasp);
            s.enemies.append(wasp);
            b.attach(wasp, Parent::EnemyBatch, 2);
        }
    }
}
