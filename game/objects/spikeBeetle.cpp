#include "level/gameEngine.h"

#include "objects/TileProbe.h"

#include <engine/Sprite.h>

#include <cmath>

namespace {

constexpr float kRun = 0.5f;          // units per frame along the surface
constexpr float kTurnFrames = 45.0f;  // an inside turn carries it a tile along and a tile across
constexpr int kTurn = 2;              // degrees per frame
constexpr int kGhoulTurn = 90;        // the saw turns a corner in one frame
constexpr float kSawInset = 0.46f;    // of a tile, the saw's probes nearer its centre
constexpr float kGhoulReach = 0.5f;   // of a tile, the saw's front probe
constexpr float kGroundBelow = 5.0f;  // the beetle's ground probe below its feet
constexpr float kGhoulGroundBelow = 15.0f;
constexpr float kSawSpin = -3.5f;  // degrees per frame
constexpr int kBoltTag = 56;

/// One of the four orientations it runs straight in, and the way it runs then.
struct RunRow {
    int orientation;
    engine::Vec2 run;  ///< direction of the step while running straight
};

// 0 runs left on a floor, 90 up with the surface on its left, 180 right under a ceiling, -90 down
// with the surface on its right.
constexpr RunRow kRuns[] = {{0, {-1, 0}}, {90, {0, 1}}, {180, {1, 0}}, {-90, {0, -1}}};

/// Where an inside turn carries it, by the orientation it turns to.
[[nodiscard]] engine::Vec2 turnDirection(int orientation) {
    if (orientation > 180) return {1, -1};
    if (orientation > 90) return {1, 1};
    if (orientation > 0) return {-1, 1};
    if (orientation > -90) return {-1, -1};
    return {0, 0};
}

}  // namespace

void gameEngine::runAlongSurfaces(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const TileProbe tiles(*this);
    const float t = tileUnit;

    if (record.state != 0) {
        record.group += record.state;
        if (record.state > 0) {
            const float step = t / kTurnFrames;
            const engine::Vec2 d = turnDirection(record.group);
            enemy->setPosition(enemy->getPositionX() + d.x * step, enemy->getPositionY() + d.y * step);
        }
        if (record.group % 90 == 0) {
            record.state = 0;
            if (record.group == 270) record.group = -90;
            if (record.group == -180) record.group = 180;
        }
    } else {
        // Probes in the frame of the surface: "along" points the way it runs, "out" away from the
        // surface it runs on.
        const float h = ghoulTownEnabled ? 1.0f : 0.0f;
        const float f = ghoulTownEnabled ? kGhoulReach : 1.0f;
        const float g = ghoulTownEnabled ? kGhoulGroundBelow : kGroundBelow;
        const RunRow* row = nullptr;
        for (const RunRow& r : kRuns) {
            if (r.orientation == record.group) row = &r;
        }
        if (row != nullptr) {
            const engine::Vec2 along = row->run;
            const engine::Vec2 out{along.y, -along.x};
            const engine::Vec2 at = enemy->getPosition();
            const float ahead = t / 2.0f - kSawInset * t * h;
            const engine::Vec2 ground = at + along * ahead - out * g;
            const engine::Vec2 front = at + along * ahead + out * (f * t);
            const auto holds = [&tiles](const engine::Vec2& p) {
                return tiles.holdsGround(tiles.gidAt(std::floor(p.x), std::floor(p.y)));
            };
            if (holds(front)) {
                record.state = ghoulTownEnabled ? kGhoulTurn : kTurn;
            } else if (holds(ground)) {
                enemy->setPosition(at + along * kRun);
            } else {
                record.state = ghoulTownEnabled ? -kGhoulTurn : -kTurn;
            }
        }
    }

    if (ghoulTownEnabled) {
        // The saw spins; its bolt keeps upright.
        enemy->setRotation(enemy->getRotation() + kSawSpin);
        if (engine::Node* bolt = enemy->getChildByTag(kBoltTag)) bolt->setRotation(-enemy->getRotation());
    } else {
        enemy->setRotation(static_cast<float>(record.group));
    }
}
