#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/objectKinds.h"
#include "objects/TileProbe.h"

#include <engine/Sprite.h>

#include <cmath>
#include <cstdio>

namespace {

using enemyKinds::kToad;

/// One design at two scales: the spike toad's clock and arc are twice the toad's.
struct ToadRow {
    int kind;
    float wrapsAfter;  ///< the clock's last value before 0
    float riseEnd;     ///< rise while the clock is below; fall from here
    float fallEnd;     ///< fall while the clock is below
    float landed;      ///< the clock on landing
    float restsAbove;  ///< above this the toad rests; the ground snap ends a fall at the next value
    float ghoulHeld;   ///< ghoul mode: the clock stops here and the toad falls on
    float reverseEnd;  ///< a wall in mid-air turns it while the clock is from 1 to below this
    float risingFrame;
    float fallingFrame;
    const char* frames;  ///< with the frame number 8, 9 or 10 and "" or "a"
};

constexpr ToadRow kToads[] = {
    {20, 110, 25, 50, 51, 51, 49, 50, 21, 29, "Toad_%04d%s.png"},
    {21, 250, 50, 100, 101, 100, 99, 99, 46, 54, "SpikeToad_%04d%s.png"},
};

constexpr float kStep = 4.0f;  // the steepest rise and fall, units per frame
constexpr float kWallPush = 2.0f;
constexpr float kFallStep = 4.51f;
constexpr float kStandShare = 0.17f;  // of a tile above the row line
constexpr float kSnapUpFrom = 10.5f;  // standing this far above the rest height: the row above
constexpr float kLandSoundShift = 0.05f;
constexpr float kBodyInset = 2.7f;

[[nodiscard]] const ToadRow& toadRow(const LevelObjectRecord& record) {
    return static_cast<int>(record.kind) == kToad ? kToads[0] : kToads[1];
}

void showToadFrame(engine::Sprite* toad, const ToadRow& row, int number, bool ghoul) {
    char name[40];
    std::snprintf(name, sizeof name, row.frames, number, ghoul ? "a" : "");
    gameSupport::showPicture(toad, name);
}

}  // namespace

void gameEngine::toadWallContact(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const ToadRow& row = toadRow(record);
    const TileProbe tiles(*this);
    // The body cells that stopped it, from where it stood.
    const float x = enemy->getPositionX();
    const float y = std::floor(enemy->getPositionY());
    const float half = tileUnit / 2.0f;
    const bool rightSolid = tiles.isSolid(tiles.gidAt(std::floor(x + half - kBodyInset), y));
    const bool leftSolid = tiles.isSolid(tiles.gidAt(std::floor(x - half + kBodyInset), y));

    enemy->setPositionX(x + record.speed);
    const bool facesDrawn = enemy->getScaleX() > 0.0f;
    bool pushed = false;
    if (facesDrawn && rightSolid) {
        enemy->setPositionX(enemy->getPositionX() - kWallPush);
        pushed = true;
    } else if (!facesDrawn && leftSolid) {
        enemy->setPositionX(enemy->getPositionX() + kWallPush);
        pushed = true;
    }
    const bool inAir = record.param >= 1.0f && record.param < row.reverseEnd;
    // The toad turns only when it was not pushed off the wall; the spike toad either way.
    if (inAir && (row.kind != kToad || !pushed)) {
        const float old = record.speed;
        record.speed = -old;
        const float side = old >= 0.0f ? -1.0f : 1.0f;
        enemy->setScaleX(side * std::fabs(enemy->getScaleX()));
    }
}

void gameEngine::toadLeap(engine::Sprite* enemy, int headGid, int centreGid) {
    LevelObjectRecord& record = objectRecord(enemy);
    const ToadRow& row = toadRow(record);
    const TileProbe tiles(*this);
    record.param = record.param == row.wrapsAfter ? 0.0f : record.param + 1.0f;
    // In ghoul mode the arc does not end: the toad falls on at the speed it had.
    if (ghoulTownEnabled && record.param == row.fallEnd) record.param = row.ghoulHeld;

    bool chooseFrame = true;
    if (record.param >= 0.0f && record.param < row.riseEnd) {
        const float rise = kStep * (1.0f - record.param / row.riseEnd);
        enemy->setPosition(enemy->getPositionX() - record.speed, enemy->getPositionY() + rise);
        if (tiles.isSolid(headGid)) {
            enemy->setPositionY(enemy->getPositionY() - rise);
            if (record.param > 1.0f) {
                record.param = row.riseEnd;
                chooseFrame = false;
            }
        }
        if (record.param == 1.0f) gameSupport::playEffect("FrogJumps");
    } else if (record.param >= row.riseEnd && record.param < row.fallEnd) {
        const float fall = kStep * (record.param - row.riseEnd) / row.riseEnd;
        enemy->setPosition(enemy->getPositionX() - record.speed, enemy->getPositionY() - fall);
        if (tiles.isSolid(centreGid)) {
            enemy->setPositionY(enemy->getPositionY() + fall);
            record.param = row.landed;
            gameSupport::playEffect("FrogLands");
            if (ghoulTownEnabled) {
                record.state = 1;
                record.aux = 0;
            }
        }
    }
    if (!chooseFrame) return;
    if (record.param == 0.0f) showToadFrame(enemy, row, 8, ghoulTownEnabled);
    if (record.param == row.risingFrame) showToadFrame(enemy, row, 9, ghoulTownEnabled);
    if (record.param == row.fallingFrame) showToadFrame(enemy, row, 10, ghoulTownEnabled);
}

void gameEngine::toadSettle(engine::Sprite* enemy, bool groundUnderFoot) {
    LevelObjectRecord& record = objectRecord(enemy);
    const ToadRow& row = toadRow(record);
    if (!groundUnderFoot) {
        // Mid-leap it stays where the leap put it; a resting toad falls.
        if (record.param > row.restsAbove) {
            enemy->setPosition(enemy->getPositionX() - record.speed, enemy->getPositionY() - kFallStep);
        }
        return;
    }
    if (record.param < row.riseEnd) return;  // rising: the ground under a foot does not hold it
    const float f = TileProbe(*this).rowFraction(enemy->getPositionY());
    const float d = tileUnit * (f - kStandShare);
    if (ghoulTownEnabled && std::fabs(d) >= kLandSoundShift) gameSupport::playEffect("Land");
    enemy->setPositionY(enemy->getPositionY() - d);
    if (d >= kSnapUpFrom) enemy->setPositionY(enemy->getPositionY() + tileUnit);
    if (record.param >= row.riseEnd && record.param < row.restsAbove) record.param = row.restsAbove + 1.0f;
}
