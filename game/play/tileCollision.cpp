/*
 * Decides what the tiles of the items layer do to the hero: hazards, ceilings, walls at head
 * height and slopes. Collision places the probes, stops if one is off the map, tests hazards, and
 * goes on to ceiling and walls only during a jump, reading the gid under each probe into the scene
 * first. Slopes take another path: schraegeTiles samples one cell under the hero, works out the
 * surface height there and lands him through differenz. Both paths talk through fields of
 * gameEngine such as jumpAirborne, fallAirborne and groundState, so the order in which these are
 * written matters.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/tileGids.h"
#include "play/heroPhysics.h"

#include <engine/TMXLayer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

// --- solid tiles ---------------------------------------------------------------------------------

constexpr std::size_t kGidTableSize = 256;  // every solid gid is below this
using SolidTable = std::array<bool, kGidTableSize>;

constexpr std::initializer_list<int> kSolidDefault = {
    2,  3,  4,  5,  6,  20,  23,  24,  80,  81,  98,  99, 60, 45, 134, 135, 152, 153, 26, 27,  57, 58,
    37, 78, 21, 22, 39, 130, 127, 128, 129, 149, 115, 75, 76, 61, 79,  42,  206, 73,  74, 133, 210};
// Edition 1 lets the hero through these. Five of the six are also slope gids in kSlopes, and
// schraegeTiles does nothing in edition 1.
constexpr std::initializer_list<int> kNotSolidInEdition1 = {130, 127, 128, 129, 115, 73};
// 125 is kVanishingBlock. It is solid in the ghoul table alone, so a ceiling hit reaches its
// branch in breakBlockAbove only in ghoul mode.
constexpr std::initializer_list<int> kSolidGhoulExtra = {204, 205, 239, 240, 241, 217, 218, 219, 125, 116};

// The removals run last, so a gid in both lists ends up not solid. The tables are built as
// constants, so a gid of 256 or more in a list fails to compile instead of writing past the array.
constexpr SolidTable solidTable(std::initializer_list<int> extra, std::initializer_list<int> without) {
    SolidTable table{};
    for (int gid : kSolidDefault) table[static_cast<std::size_t>(gid)] = true;
    for (int gid : extra) table[static_cast<std::size_t>(gid)] = true;
    for (int gid : without) table[static_cast<std::size_t>(gid)] = false;
    return table;
}

constexpr SolidTable kDefaultSolid = solidTable({}, {});
constexpr SolidTable kEdition1Solid = solidTable({}, kNotSolidInEdition1);
constexpr SolidTable kGhoulSolid = solidTable(kSolidGhoulExtra, {});

// --- collision -----------------------------------------------------------------------------------

using tileGids::kHazard;
constexpr int kHazardHead = 117;
constexpr int kStonePoints = 50;
constexpr int kItemBlockPoints = 200;
constexpr int kVanishingBlock = 125;
constexpr std::int32_t kVanishedWait = 180;  // state of a vanished block before it returns
constexpr float kBrokenBlockAway = 90000.0f;
constexpr float kCeilingFall = -2.0f;
constexpr float kCeilingFallSwimmingGhoul = -0.5f;
constexpr float kSidePush = 3.0f;

[[nodiscard]] bool isStone(int gid) { return gid == 6 || gid == 42 || gid == kVanishingBlock; }
[[nodiscard]] bool isItemBlock(int gid) { return gid == 24 || gid == 60; }

// A probe in column mapMaxX or row mapMaxY still counts as on the map; the next one does not. Rows
// grow downwards, and a row above the map is not tested here because readProbe deals with it.
[[nodiscard]] bool probesOffMap(const gameEngine& s) {
    const auto beyondRight = [&s](const TileCell& c) { return static_cast<float>(c.column) > s.mapMaxX; };
    const auto beyondBottom = [&s](const TileCell& c) { return static_cast<float>(c.row) > s.mapMaxY; };
    return beyondRight(s.probeFootRight) || beyondRight(s.probeHeadRight) || beyondBottom(s.probeFootRight) ||
           s.probeFootLeft.column < 0 || s.probeHeadLeft.column < 0 || beyondBottom(s.probeHeadLeft);
}

// The feet count only when the cells below both of them are hazards, so one foot on firm ground is
// enough to stand. At head height one probe is enough. The early return keeps GetroffenFunc to one
// call per pass.
void ghoulHazards(gameEngine& s) {
    if (!s.ghoulTownEnabled) return;
    const auto below = [&s](const TileCell& foot) { return hero::itemsGid(s, hero::below(foot)); };
    if (below(s.probeFootLeft) == kHazard && below(s.probeFootRight) == kHazard) {
        s.GetroffenFunc();
        return;
    }
    const int right = hero::itemsGid(s, s.probeHeadRight);
    const int left = hero::itemsGid(s, s.probeHeadLeft);
    if (right == kHazard || left == kHazard || right == kHazardHead || left == kHazardHead) s.GetroffenFunc();
}

/// The gid at a probe; a probe above the second row reads nothing and keeps row 0.
int readProbe(const gameEngine& s, TileCell& probe) {
    // The probe is a reference into the scene, so the clamp stays: a probe at row -3 is at row 0
    // afterwards. Row 0 itself also yields gid 0, and reading starts with row 1.
    if (probe.row < 1) {
        probe.row = 0;
        return 0;
    }
    return hero::itemsGid(s, probe);
}

void readProbeGids(gameEngine& s) {
    s.gidFootRight = readProbe(s, s.probeFootRight);
    s.gidFootLeft = readProbe(s, s.probeFootLeft);
    s.gidHeadRight = readProbe(s, s.probeHeadRight);
    s.gidHeadLeft = readProbe(s, s.probeHeadLeft);
    s.gidHeadTop = readProbe(s, s.probeHeadTop);
    // Gid 0 is in no solid table, so in a bubble neither the ceiling nor the wall push can answer.
    // The foot gids keep what was read.
    if (s.inBubble) s.gidHeadRight = s.gidHeadLeft = s.gidHeadTop = 0;
}

/// A stone or item block hit from below: points, then the block itself, found by its cell.
void breakBlockAbove(gameEngine& s) {
    // Depends on readProbeGids having run in this pass. Any other solid gid stops the hero without
    // breaking.
    const int gid = s.gidHeadTop;
    if (!isStone(gid) && !isItemBlock(gid)) return;
    if (isStone(gid)) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->addPunkte(kStonePoints);
    } else {
        s.Punkte(kItemBlockPoints, true);
    }
    const TileCell cell = s.probeHeadTop;
    const engine::Vec2 tileAt{static_cast<float>(cell.column), static_cast<float>(cell.row)};
    engine::Sprite* block = hero::blockAt(s, cell);
    // This block comes back, so its sprite stays in place, fully transparent, with the wait in its
    // record. The other blocks are hidden and moved away for good.
    if (gid == kVanishingBlock) {
        if (s.itemsLayer != nullptr) s.itemsLayer->setTileGID(0, tileAt);
        if (block != nullptr) {
            block->setOpacity(0);
            objectRecord(block).state = kVanishedWait;
        }
        return;
    }
    if (s.itemsLayer != nullptr) s.itemsLayer->removeTileAt(tileAt);
    // A tile without its object breaks alone; nothing else is told of a block that is not there.
    if (block == nullptr) return;
    const LevelObjectRecord& record = objectRecord(block);
    // This call and the stone effect come before the shift below, while the block still stands at
    // its cell.
    s.destroyEnemiethroughWall(block);
    block->setVisible(false);
    s.startStoneeffekt(block->getPosition(), static_cast<int>(record.param), record.variant,
                       static_cast<int>(record.kind));
    // Last on purpose: the effect above starts at the block's position, which is 90000 further
    // right from here on.
    block->setPositionX(block->getPositionX() + kBrokenBlockAway);
}

// Turns the rise into a fall. The block is broken first, from the gid and cell just probed; then
// upward speed and this frame's vertical step are dropped, so the hero does not enter the tile. A
// swimmer keeps his pose, and in ghoul mode sinks at -0.5 instead of -2.
void hitCeiling(gameEngine& s) {
    breakBlockAbove(s);
    s.fallSpeed = kCeilingFall;
    s.jumpSpeed = 0.0f;
    s.fallAirborne = true;
    s.stepY = 0.0f;
    s.jumpSustain = false;
    if (s.swimming != 0) {
        if (s.ghoulTownEnabled) s.fallSpeed = kCeilingFallSwimmingGhoul;
        return;
    }
    if (!s.onRope) hero::showPose(s, hero::Pose::Fall);
}

// The right side is tested first, so with solid tiles on both sides the hero moves 3 to the left
// and the left side is not looked at.
void pushFromWallAtHead(gameEngine& s) {
    if (s.heroSprite == nullptr) return;
    if (s.gidCollision(s.gidHeadRight) == 1) {
        s.heroSprite->setPositionX(s.heroSprite->getPositionX() - kSidePush);
    } else if (s.gidCollision(s.gidHeadLeft) == 1) {
        s.heroSprite->setPositionX(s.heroSprite->getPositionX() + kSidePush);
    }
}

// --- slopes --------------------------------------------------------------------------------------

enum class SlopeShape { HalfRiseLow, HalfRiseHigh, HalfFallHigh, HalfFallLow, SteepFall, SteepRise };

struct SlopeRow {
    int gid;
    SlopeShape shape;
    bool continuation;  // taken without the height test
    bool baseAbove;     // the surface lies in the row above once the hero is inside the tile
};

// Each continuation gid is 18 above the gid of its starting tile, as 46 is to 28. Of the
// continuations, 47, 129 and 130 keep their base in their own row; the rest take the row above. A
// gid should appear once, since findSlope returns the first match.
constexpr SlopeRow kSlopes[] = {
    {28, SlopeShape::HalfRiseLow, false, false},   {46, SlopeShape::HalfRiseLow, true, true},
    {111, SlopeShape::HalfRiseLow, false, false},  {129, SlopeShape::HalfRiseLow, true, false},
    {29, SlopeShape::HalfRiseHigh, false, false},  {47, SlopeShape::HalfRiseHigh, true, false},
    {112, SlopeShape::HalfRiseHigh, false, false}, {130, SlopeShape::HalfRiseHigh, true, false},
    {64, SlopeShape::HalfFallHigh, false, false},  {82, SlopeShape::HalfFallHigh, true, true},
    {109, SlopeShape::HalfFallHigh, false, false}, {127, SlopeShape::HalfFallHigh, true, true},
    {65, SlopeShape::HalfFallLow, false, false},   {83, SlopeShape::HalfFallLow, true, true},
    {110, SlopeShape::HalfFallLow, false, false},  {128, SlopeShape::HalfFallLow, true, true},
    {97, SlopeShape::SteepFall, false, false},     {100, SlopeShape::SteepFall, false, false},
    {115, SlopeShape::SteepFall, true, true},      {118, SlopeShape::SteepFall, true, true},
    {101, SlopeShape::SteepRise, false, false},    {119, SlopeShape::SteepRise, true, true},
    {131, SlopeShape::SteepRise, false, false},    {149, SlopeShape::SteepRise, true, true},
};

constexpr float kSurfaceLift = 2.0f;      // the surface lies this far above the drawn line
constexpr float kSlopeReach = 9.2f;       // a hero higher above the surface does not take it
constexpr float kUphillCapHalf = 18.0f;   // run speed going up a half slope
constexpr float kUphillCapSteep = 12.0f;  // and up a 45-degree slope

[[nodiscard]] const SlopeRow* findSlope(int gid) {
    for (const SlopeRow& row : kSlopes)
        if (row.gid == gid) return &row;
    return nullptr;
}

[[nodiscard]] bool rises(SlopeShape shape) {
    return shape == SlopeShape::HalfRiseLow || shape == SlopeShape::HalfRiseHigh ||
           shape == SlopeShape::SteepRise;
}

[[nodiscard]] bool steep(SlopeShape shape) {
    return shape == SlopeShape::SteepFall || shape == SlopeShape::SteepRise;
}

/// Height of the surface above the tile's bottom at `xIn` into the tile.
[[nodiscard]] float surfaceAt(SlopeShape shape, float xIn, float u) {
    // With u = 32 and xIn = 8 the cases give, in order, 4, 20, 28, 12, 24 and 8. The half slopes
    // join across two tiles: the low rise ends at 16, where the high one begins.
    switch (shape) {
        case SlopeShape::HalfRiseLow:
            return xIn / 2;
        case SlopeShape::HalfRiseHigh:
            return u / 2 + xIn / 2;
        case SlopeShape::HalfFallHigh:
            return u - xIn / 2;
        case SlopeShape::HalfFallLow:
            return u / 2 - xIn / 2;
        case SlopeShape::SteepFall:
            return u - xIn;
        case SlopeShape::SteepRise:
            return xIn;
    }
    return 0.0f;
}

// Outside ghoul mode this just caps the climb. In ghoul mode a downhill run gains 0.1 a call and,
// above 15, also adds to fullSpeedFrames; the uphill speed is then left alone.
void halfSlopeSpeeds(gameEngine& s, float& uphill, float& downhill) {
    if (!s.ghoulTownEnabled) {
        uphill = std::min(uphill, kUphillCapHalf);
        return;
    }
    if (downhill > 0.0f) {
        downhill += 0.1f;
        if (downhill > 15.0f) s.fullSpeedFrames += 0.75f;
        return;
    }
    // Climbing slows in steps: 17 becomes 15.5, then 14, and stays there unless something else
    // changes it. A negative uphill speed below -0.4 is drawn towards zero.
    if (uphill > 15.5f) {
        uphill -= 1.5f;
    } else if (uphill > 14.0f) {
        uphill = 14.0f;
    }
    if (uphill < -0.4f) uphill += 0.4f;
}

void steepSlopeSpeeds(gameEngine& s, float& uphill, float& downhill) {
    if (!s.ghoulTownEnabled) {
        uphill = std::min(uphill, kUphillCapSteep);
        return;
    }
    // schraegeTiles clears this flag before it looks for a tile, so it has to be set anew on each
    // pass over a steep slope.
    s.slopeContact = true;
    if (downhill > 0.0f) {
        downhill += 0.2f;
        if (downhill > 15.0f) s.fullSpeedFrames += 1.5f;
        return;
    }
    // By itself this brings 12 to 10.25, then 8.5, then 7.75, where it stops.
    if (uphill > 9.75f) {
        uphill -= 1.75f;
    } else if (uphill > 8.0f) {
        uphill -= 0.75f;
    }
    if (uphill < -0.6f) uphill += 0.6f;
    // A climb that has almost died is ended, and the downhill speed is pushed below zero by 0.85.
    if (uphill > 0.0f && uphill < 0.5f) {
        uphill = 0.0f;
        downhill -= 0.85f;
    }
}

// Undoes one step of differenz, from 2 to 1 or from 1 to 0. One missed pass at a seam between
// tiles therefore does not reach 0, and the pose is not set again on the next contact.
void leaveSlope(gameEngine& s) { s.groundState = s.groundState == 2 ? 1 : 0; }

}  // namespace

int gameEngine::gidCollision(int gid) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. Gids
    // outside the table are passable.
    if (gid < 0 || static_cast<std::size_t>(gid) >= kGidTableSize) return 0;
    // Ghoul mode is asked first, so it wins over edition 1.
    const SolidTable& table = ghoulTownEnabled ? kGhoulSolid : edition == 1 ? kEdition1Solid : kDefaultSolid;
    return table[static_cast<std::size_t>(gid)] ? 1 : 0;
}

void gameEngine::Collision() {
    hero::placeProbes(*this);
    if (probesOffMap(*this)) {
        // Off the map all tile tests are skipped, but the game ends only once the hero is more
        // than a tile below height 0.
        if (hero::position(*this).y < -hero::tile(*this)) {
            GameOver();
            stepX = 0.0f;
            stepY = 0.0f;
        }
        return;
    }
    ghoulHazards(*this);
    // On the ground or in a plain fall the gid fields are not refreshed here and keep their
    // earlier values.
    if (!jumpAirborne) return;
    readProbeGids(*this);
    if (gidCollision(gidHeadTop) == 1) {
        hitCeiling(*this);
        return;
    }
    pushFromWallAtHead(*this);
}

// Lands the hero if the surface is less than half a tile from his height, and returns 1 for that,
// else 0. It does not move him; the caller sets his position.
int gameEngine::differenz(float surfaceY) {
    const float y = hero::position(*this).y;
    if (std::fabs(std::fabs(y) - std::fabs(surfaceY)) >= hero::tile(*this) * 0.5f) return 0;
    // Must precede the reset of fallAirborne, which tells a landing from a step along the ground.
    if (fallAirborne) hero::playEffect(*this, "Land");
    groundState = groundState != 0 ? 2 : 1;
    fallAirborne = false;
    fallSpeed = 0.0f;
    stepY = 0.0f;
    // From phase 1 groundJump allows a jump and, after it, a second one in the air.
    jumpPhase = 1;
    return 1;
}

void gameEngine::schraegeTiles() {
    if (edition == 1 || (ghoulTownEnabled && inBubble)) return;
    slopeContact = false;
    const engine::Vec2 h = hero::position(*this);
    // During a jump slopes are ignored, so the hero can rise off one without being pulled back.
    if (jumpAirborne || static_cast<float>(hero::cellAt(*this, h).row) > mapMaxY + 1.0f) return;

    const float u = hero::tile(*this);
    // The sample lies 2 below the hero plus the length of his last step, so a fast downhill run
    // still finds the tile under it. With lastStepX * frameTime at -6 it lies 8 below.
    const TileCell cell = hero::cellAt(*this, {h.x, h.y - 2.0f - std::fabs(lastStepX * frameTime)});
    const SlopeRow* slope = findSlope(hero::itemsGid(*this, cell));
    if (slope == nullptr) {
        leaveSlope(*this);
        return;
    }
    // Floor gives the offset into the tile: 100 from the origin with u = 32 is 3.125 columns, so
    // xIn is 4.
    const float columns = (h.x - hero::mapOrigin(*this).x) / u;
    const float xIn = u * (columns - std::floor(columns));
    float base = hero::rowTop(*this, cell.row + 1);
    if (slope->baseAbove && xIn != 0.0f) base += u;
    const float surface = base + surfaceAt(slope->shape, xIn, u) + kSurfaceLift;
    // A hero falling towards a starting tile keeps falling until he is within 9.2 of its surface.
    // Continuations leave the distance to differenz.
    if (!slope->continuation && h.y - surface > kSlopeReach) {
        leaveSlope(*this);
        return;
    }

    // Has to run before differenz, which makes groundState nonzero.
    if (groundState == 0) {
        hero::showPose(*this,
                       runSpeedRight == 0.0f && runSpeedLeft == 0.0f ? hero::Pose::Idle : hero::Pose::Run);
    }
    if (differenz(surface) == 1 && heroSprite != nullptr) heroSprite->setPositionY(surface);

    const bool up = rises(slope->shape);
    // References, so the helpers below change the scene's run speeds directly. On a slope rising
    // to the right, running right is uphill.
    float& uphill = up ? runSpeedRight : runSpeedLeft;
    float& downhill = up ? runSpeedLeft : runSpeedRight;
    if (steep(slope->shape)) {
        steepSlopeSpeeds(*this, uphill, downhill);
    } else {
        halfSlopeSpeeds(*this, uphill, downhill);
    }
}

int gameEngine::stopMovement() {
    // In the air nothing is stopped unless tutorialPause is set, so the jump branch below runs
    // only then.
    const bool airborne = jumpAirborne || fallAirborne;
    if (speedLevel || (airborne && tutorialPause == 0)) return 0;
    gameGUI* gui = gameGUI::sharedInstance();
    if (runSpeedRight > 0.0f) {
        runSpeedLeft = 0.0f;
        // A negative run speed replaces the running one, so 10 becomes -20. The button and the
        // held flag are released too, so that the press does not live on.
        runSpeedRight *= -2.0f;
        if (gui != nullptr) gui->rightButton(false);
        rightHeld = false;
    } else if (runSpeedLeft > 0.0f) {
        runSpeedRight = 0.0f;
        runSpeedLeft *= -2.0f;
        if (gui != nullptr) gui->leftButton(false);
        leftHeld = false;
    }
    if (jumpAirborne) {
        jumpAirborne = false;
        fallAirborne = true;
        if (gui != nullptr) {
            gui->jumpButton(false);
            gui->shootButton(false);
        }
    }
    return 0;
}
