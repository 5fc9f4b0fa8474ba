#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/objectKinds.h"
#include "objects/TileProbe.h"

#include <engine/Sprite.h>

#include <algorithm>
#include <cmath>

namespace {

using enemyKinds::kBlueSnail;
using enemyKinds::kChaser;
using enemyKinds::kPiranha;
using enemyKinds::kRedSnail;
using enemyKinds::kSpikeToad;
using enemyKinds::kToad;
using enemyKinds::kWallRunner;
constexpr float kCountingFirst = 400.0f;  // kinds above it count their walk, not enemies
constexpr float kCountingStops = 500.0f;  // below it a count on ground ends as kind 1
constexpr float kStopped = 1.0f;
constexpr float kNeverFalls = -1.0f;

// Probes, design units from the enemy's position.
constexpr float kBodyInset = 2.7f;           // inside the half-width
constexpr float kRedSnailGhoulInset = 9.7f;  // its feet in ghoul mode
constexpr float kPiranhaGhoulReach = 13.0f;  // beyond the half-width in ghoul mode
constexpr float kFeetBelow = 5.0f;
constexpr float kHeadAbove = 24.0f;

// Steps per frame.
constexpr float kFallStep = 4.51f;
constexpr float kRedSnailSink = 3.5f;
constexpr float kStandShare = 0.17f;  // of a tile above the row line
constexpr float kSettleShare = 0.1f;  // the red snail's rest
constexpr float kLandSoundShift = 0.05f;
constexpr float kParamLandedFirst = 50.0f;
constexpr float kParamLandedEnd = 100.0f;
constexpr float kParamLanded = 101.0f;

// Chasing.
constexpr float kChaseNear = 1.0f;
constexpr float kChaseSpeed = 2.0f;
constexpr float kGhoulChaseStep = 0.05f;
constexpr float kGhoulChaseTop = 1.5f;

// Tilt, degrees.
constexpr float kTiltStep = 3.0f;
constexpr float kHalfSlopeTilt = 25.0f;
constexpr float kTiltBand = 2.0f;
constexpr float kFullSlopeTilt = 45.0f;

/// The four slope shapes a walker meets, by the gid under its centre.
enum class Slope { None, HalfDownRight, HalfDownLeft, FullDownLeft, FullDownRight };

/// How a slope moves a walker whose step is s: to (x - s, y + rise * s), with s = speed * factor
/// (speed / factor for a snail sliding down in its shell); `tilt` is where the picture turns to.
struct SlopeRow {
    Slope slope;
    float factor;
    float rise;
    float tilt;
    bool halfSlope;  ///< eases into `tilt`; a full slope turns until it reaches it
};

constexpr SlopeRow kSlopes[] = {
    {Slope::HalfDownRight, 0.8f, 0.5f, kHalfSlopeTilt, true},
    {Slope::HalfDownLeft, 0.8f, -0.5f, -kHalfSlopeTilt, true},
    {Slope::FullDownLeft, 0.7f, -1.0f, -kFullSlopeTilt, false},
    {Slope::FullDownRight, 0.7f, 1.0f, kFullSlopeTilt, false},
};

[[nodiscard]] Slope slopeOf(int gid, int edition) {
    switch (gid) {
        case 64:
        case 65:
        case 82:
        case 83:
        case 109:
        case 110:
        case 127:
        case 128:
            return Slope::HalfDownRight;
        case 28:
        case 29:
        case 46:
        case 47:
        case 129:
            return Slope::HalfDownLeft;
        case 111:
        case 112:
        case 130:
            // Ordinary ground in edition 1.
            return edition == 1 ? Slope::None : Slope::HalfDownLeft;
        case 101:
        case 119:
        case 131:
        case 149:
            return Slope::FullDownLeft;
        case 97:
        case 100:
        case 115:
        case 118:
            return Slope::FullDownRight;
        default:
            return Slope::None;
    }
}

[[nodiscard]] const SlopeRow* findSlope(Slope slope) {
    for (const SlopeRow& row : kSlopes) {
        if (row.slope == slope) return &row;
    }
    return nullptr;
}

/// Gaps where the red snail turns back rather than walk off.
[[nodiscard]] bool isRedSnailGap(int gid) { return gid == 0 || gid == 69 || (gid >= 121 && gid <= 124); }

[[nodiscard]] int wholeKind(const LevelObjectRecord& record) { return static_cast<int>(record.kind); }

[[nodiscard]] bool isToad(int kind) { return kind == kToad || kind == kSpikeToad; }

void moveBy(engine::Sprite& enemy, float dx, float dy) {
    enemy.setPosition(enemy.getPositionX() + dx, enemy.getPositionY() + dy);
}

/// Faces the side `sign` (-1 mirrored, +1 as drawn), keeping the size.
void face(engine::Sprite& enemy, float sign) { enemy.setScaleX(sign * std::fabs(enemy.getScaleX())); }

/// Negates speed and facing and steps once the new way.
void turnBack(engine::Sprite& enemy, LevelObjectRecord& record) {
    record.speed = -record.speed;
    enemy.setScaleX(-enemy.getScaleX());
    moveBy(enemy, -record.speed, 0.0f);
}

/// The tilt of a walker eases back to upright on level ground.
void easeTiltBack(engine::Sprite& enemy) {
    const float rotation = enemy.getRotation();
    if (rotation > kTiltBand) {
        enemy.setRotation(rotation - kTiltStep);
    } else if (rotation < -kTiltBand) {
        enemy.setRotation(rotation + kTiltStep);
    } else {
        enemy.setRotation(0.0f);
    }
}

void tiltOnSlope(engine::Sprite& enemy, const SlopeRow& row) {
    const float rotation = enemy.getRotation();
    if (!row.halfSlope) {
        if (row.tilt < 0.0f && rotation > row.tilt) enemy.setRotation(rotation - kTiltStep);
        if (row.tilt > 0.0f && rotation < row.tilt) enemy.setRotation(rotation + kTiltStep);
        return;
    }
    if (rotation > row.tilt + kTiltBand) {
        enemy.setRotation(rotation - kTiltStep);
    } else if (rotation < row.tilt - kTiltBand) {
        enemy.setRotation(rotation + kTiltStep);
    } else {
        enemy.setRotation(row.tilt);
    }
}

/// Cells a walker's probes read this frame.
struct WalkProbes {
    int leftFoot = 0;
    int rightFoot = 0;
    int centre = 0;
    int head = 0;
};

}  // namespace

void gameEngine::walkEnemy(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const TileProbe tiles(*this);
    const int kind = wholeKind(record);
    const float half = tileUnit / 2.0f;

    // Body probes: a wall on either side turns the walker, unless it stands on a slope.
    {
        const float x = enemy->getPositionX();
        const float y = std::floor(enemy->getPositionY());
        const bool reaching = kind == kPiranha && ghoulTownEnabled;
        const float right = std::floor(reaching ? x + half + kPiranhaGhoulReach : x + half - kBodyInset);
        const float left = std::floor(reaching ? x - half - kPiranhaGhoulReach : x - half + kBodyInset);
        const bool blocked =
            tiles.holdsGround(tiles.gidAt(left, y)) || tiles.holdsGround(tiles.gidAt(right, y));
        if (blocked && slopeOf(tiles.gidAt(std::floor(x), y), edition) == Slope::None) {
            if (isToad(kind)) {
                toadWallContact(enemy);
            } else if (kind != kWallRunner) {
                turnBack(*enemy, record);
            }
        }
    }

    // Feet and head probes, from where the walker stands now.
    WalkProbes probes;
    {
        const float x = enemy->getPositionX();
        const float y = enemy->getPositionY();
        const float inset = kind == kRedSnail && ghoulTownEnabled ? kRedSnailGhoulInset : kBodyInset;
        const float feet = std::floor(y - kFeetBelow);
        probes.rightFoot = tiles.gidAt(std::floor(x + half - inset), feet);
        probes.leftFoot = tiles.gidAt(std::floor(x - half + inset), feet);
        probes.centre = tiles.gidAt(std::floor(x), feet);
        probes.head = tiles.gidAt(std::floor(x), std::floor(y + kHeadAbove));
    }

    if (kind == kChaser) chaseHero(enemy);
    if (isToad(kind)) toadLeap(enemy, probes.head, probes.centre);
    if (kind == kWallRunner) {
        runAlongSurfaces(enemy);
        return;
    }

    if (!isToad(kind) && walkSlope(enemy, probes.centre)) return;

    if (kind == kPiranha) {
        moveBy(*enemy, -record.speed, 0.0f);
        return;
    }
    easeTiltBack(*enemy);
    if (kind == kRedSnail || kind == kBlueSnail) record.state = 0;
    if (kind == kRedSnail) {
        redSnailGround(enemy, probes.leftFoot, probes.rightFoot);
        return;
    }
    if (enemy->getOpacity() == 0) return;
    const bool ground = tiles.holdsGround(probes.leftFoot) || tiles.holdsGround(probes.rightFoot);
    if (isToad(kind)) {
        toadSettle(enemy, ground);
        return;
    }
    if (ground) {
        standOnGround(enemy);
        if (record.kind > kCountingFirst && record.kind < kCountingStops) record.kind = kStopped;
        return;
    }
    if (kind == enemyKinds::kGuardian) {
        bossWithoutGround(enemy);
        return;
    }
    const bool falls = record.kind <= kCountingFirst && record.param != kNeverFalls;
    moveBy(*enemy, -record.speed, falls ? -kFallStep : 0.0f);
}

void gameEngine::chaseHero(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const float heroX = heroSprite != nullptr ? heroSprite->getPositionX() : 0.0f;
    const float dx = heroX - enemy->getPositionX();
    if (std::fabs(dx) <= kChaseNear) {
        if (!ghoulTownEnabled) record.speed = 0.0f;
        return;
    }
    const bool heroRight = dx > 0.0f;
    if (!ghoulTownEnabled) {
        record.speed = heroRight ? -kChaseSpeed : kChaseSpeed;
        face(*enemy, heroRight ? -1.0f : 1.0f);
        return;
    }
    // In ghoul mode the beetle gathers speed towards the hero.
    if (heroRight) {
        record.speed = std::max(record.speed - kGhoulChaseStep, -kGhoulChaseTop);
        if (record.speed < 0.0f) face(*enemy, -1.0f);
    } else {
        record.speed = std::min(record.speed + kGhoulChaseStep, kGhoulChaseTop);
        if (record.speed > 0.0f) face(*enemy, 1.0f);
    }
}

bool gameEngine::walkSlope(engine::Sprite* enemy, int gid) {
    const SlopeRow* row = findSlope(slopeOf(gid, edition));
    if (row == nullptr) return false;
    LevelObjectRecord& record = objectRecord(enemy);
    const int kind = wholeKind(record);
    float step = record.speed * row->factor;
    const bool downhill = row->rise * step < 0.0f;
    const bool snail = kind == kRedSnail || kind == kBlueSnail;
    if (snail && downhill && !ghoulTownEnabled && edition != 2) {
        // Going downhill the snail tucks into its shell and slides faster.
        record.state = 1;
        gameSupport::showPicture(
            enemy, kind == kRedSnail ? "Snail_red_IntoShell_0006.png" : "Snail_blue_IntoShell_0006.png");
        step = record.speed / row->factor;
    }
    moveBy(*enemy, -step, row->rise * step);
    if (kind != enemyKinds::kGuardian && !ghoulTownEnabled) tiltOnSlope(*enemy, *row);
    return true;
}

void gameEngine::redSnailGround(engine::Sprite* enemy, int leftFoot, int rightFoot) {
    LevelObjectRecord& record = objectRecord(enemy);
    if (isRedSnailGap(leftFoot) && isRedSnailGap(rightFoot)) {
        moveBy(*enemy, -record.speed, -kRedSnailSink);
        return;
    }
    const auto edge = [this](int gid) {
        return isRedSnailGap(gid) || gid == 117 || (gid == 116 && !ghoulTownEnabled);
    };
    if (edge(leftFoot) || edge(rightFoot)) turnBack(*enemy, record);
    const float f = TileProbe(*this).rowFraction(enemy->getPositionY());
    moveBy(*enemy, -record.speed, -tileUnit * (f - kSettleShare));
}

void gameEngine::standOnGround(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const float f = TileProbe(*this).rowFraction(enemy->getPositionY());
    const float d = tileUnit * (f - kStandShare);
    if (ghoulTownEnabled && std::fabs(d) >= kLandSoundShift) gameSupport::playEffect("Land");
    moveBy(*enemy, -record.speed, -d);
    if (wholeKind(record) != kToad && record.param >= kParamLandedFirst && record.param < kParamLandedEnd) {
        record.param = kParamLanded;
    }
}
