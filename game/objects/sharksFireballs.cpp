/*
 * Drives a leaping enemy, a shark or a fireball, from a phase counter in its record's param that
 * drops by one per call. leapEnemy advances the counter and picks the step: leapStep moves the
 * enemy through the air, sharkUnderWater fades and turns a shark outside the leap, and single
 * counter values set off splashes, sounds, the fireball's flip and the restart. Those moments are
 * found by exact comparison, so param has to stay a whole number and start above the cycle's end.
 * A fireball's shift is taken back by fireballBack or, in ghoul mode, by ghoulFireball.
 */
#include "level/gameEngine.h"

#include "objects/gameWater.h"
#include "play/heroPhysics.h"

#include <engine/Sprite.h>

#include <algorithm>
#include <cmath>

namespace {

// The phase counter: a cycle from 125 down to its end, the leap from 80 down to -80.
constexpr float kCycleStart = 125.0f;
constexpr float kSharkCycleEnd = -185.0f;
constexpr float kFireballCycleEnd = -125.0f;
constexpr float kLeapEdge = 80.0f;
// Counts the values 79 down to -79. It has to change together with kLeapEdge, or the drift would
// not be taken back in full.
constexpr float kLeapFrames = 159.0f;  // frames of drift in one leap

// Divisors of the vertical step, by face and path.
constexpr float kSharkDriftDivisor = 25.0f;
constexpr float kSharkStraightDivisor = 17.0f;
constexpr float kFireballDriftDivisor = 15.0f;
constexpr float kFireballStraightDivisor = 12.0f;

constexpr float kDegreesPerRadian = 57.2958f;
constexpr int kWobblePeriod = 15;
constexpr int kWobbleDownTo = 7;
constexpr float kWobble = 0.5f;  // degrees per frame

constexpr float kSplashOut = 67.0f;  // the shark leaves the water
constexpr float kSplashIn = -62.0f;  // and enters it again
constexpr float kSplashSpeed = 90.0f;
constexpr float kSplashLeadDrift = -12.0f;
constexpr float kSplashLeadStraight = -5.0f;

constexpr float kNoseUp = 90.0f;
constexpr float kFadeInAbove = 110.0f;
constexpr int kFadeStep = 15;  // opacity per frame
constexpr int kSharkFaintest = 50;
constexpr float kSharkDriftTurn = 1.4f;  // degrees per frame under water

constexpr float kGhoulFlipTurn = 1.5f;
constexpr float kGhoulHideEdge = 90.0f;
constexpr float kGhoulFadeFrames = 25.0f;
constexpr float kGhoulLift = 6.5f;
constexpr float kGhoulSideShare = 0.25f;

enum class Drift { Straight = 0, Right = 1, Left = 2 };

[[nodiscard]] Drift driftOf(const LevelObjectRecord& record) {
    if (record.state == 1) return Drift::Right;
    if (record.state == 2) return Drift::Left;
    return Drift::Straight;
}

/// The rotation that turns a drifting leaper along its path from `from` to `to`.
[[nodiscard]] float alongPath(const engine::Vec2& from, const engine::Vec2& to, bool shark, bool rising) {
    // A fireball rising by (1, 1) gives a = -135 and r = 405, which is 45 degrees clockwise.
    // Falling by (1, -1) gives a = 135, r = 135 and, after the half turn, 315; its picture is
    // upside down by then, so it points along the path again.
    const float a = std::atan2(from.y - to.y, from.x - to.x) * kDegreesPerRadian;
    if (shark && rising) {
        const float r = 360.0f - a;
        return r > 360.0f ? r : r + 180.0f;
    }
    float r = 270.0f - a;
    if (!(r > 270.0f)) r += 180.0f;
    return shark ? r - 90.0f : r;
}

[[nodiscard]] std::uint8_t toOpacity(int value) {
    // Clamped before the cast, which would wrap: 260 would come out as 4.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

void gameEngine::leapEnemy(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    record.param -= 1.0f;
    // This copy keeps the value of the current call, so the tests below do not see the restart at
    // 125.
    const float p = record.param;
    const bool shark = record.switchB;
    if (p > -kLeapEdge && p < kLeapEdge) {
        leapStep(enemy);
    } else if (shark) {
        sharkUnderWater(enemy);
    }
    if (shark && (p == kSplashOut || p == kSplashIn)) sharkSplash(enemy);
    if (!shark && p == 0.0f) {
        enemy->setScaleY(-1.0f);
        if (driftOf(record) == Drift::Straight) {
            // The flip turns it about its foot.
            enemy->setPositionY(enemy->getPositionY() + hero::tile(*this));
            if (ghoulTownEnabled) enemy->setRotation(kGhoulFlipTurn);
        }
    }
    // A shark's cycle lasts 310 calls, a fireball's 250. The counter is set back before
    // ghoulFireball reads it, which therefore sees 125 and keeps the tilt that fireballBack has
    // just set.
    if (p == (shark ? kSharkCycleEnd : kFireballCycleEnd)) {
        record.param = kCycleStart;
        if (!shark) fireballBack(enemy);
    }
    // 80 and -80 lie just outside the leap, so the sounds play one call before its first step and
    // one after its last.
    if (p == kLeapEdge) hero::playEffect(*this, shark ? "sharkUp" : "FireBallOut");
    if (p == -kLeapEdge) hero::playEffect(*this, shark ? "sharkDown" : "FireBallIn");
    if (!shark && ghoulTownEnabled) ghoulFireball(enemy);
}

void gameEngine::leapStep(engine::Sprite* enemy) {
    const LevelObjectRecord& record = objectRecord(enemy);
    const bool shark = record.switchB;
    const Drift drift = driftOf(record);
    const float p = record.param;
    enemy->setOpacity(255);
    float divisor = shark ? kSharkStraightDivisor : kFireballStraightDivisor;
    if (drift != Drift::Straight) divisor = shark ? kSharkDriftDivisor : kFireballDriftDivisor;
    float sideways = 0.0f;
    if (drift == Drift::Right) sideways = record.speed;
    if (drift == Drift::Left) sideways = -record.speed;
    const engine::Vec2 from = enemy->getPosition();
    // The step is proportional to p, so the rise and the fall cancel out. A straight shark of
    // speed 1 climbs 3160 / 17, about 186 units, since 79 + 78 + ... + 1 is 3160.
    const engine::Vec2 to{from.x + sideways, from.y + record.speed * p / divisor};
    enemy->setPosition(to);
    if (drift != Drift::Straight) {
        enemy->setRotation(alongPath(from, to, shark, p > 0.0f));
    } else if (shark && p > 0.0f) {
        // Remainders 1 to 7 turn it one way and 8 to 14 the other, so 15 calls in a row cancel
        // out. Under water the angle is set afresh, so no error builds up.
        const int n = static_cast<int>(p) % kWobblePeriod;
        if (n != 0) enemy->setRotation(enemy->getRotation() + (n <= kWobbleDownTo ? -kWobble : kWobble));
    }
}

void gameEngine::sharkUnderWater(engine::Sprite* shark) {
    const LevelObjectRecord& record = objectRecord(shark);
    const float p = record.param;
    const Drift drift = driftOf(record);
    if (drift == Drift::Straight) shark->setRotation(kNoseUp);
    const int opacity = shark->getOpacity();
    // The counter values 124 to 111 give 14 steps of 15, enough to bring the faintest 50 up to
    // 255.
    if (p > kFadeInAbove) shark->setOpacity(toOpacity(opacity + kFadeStep));
    if (p <= -kLeapEdge) {
        if (opacity > kSharkFaintest)
            shark->setOpacity(toOpacity(std::max(opacity - kFadeStep, kSharkFaintest)));
        if (drift != Drift::Straight) shark->setRotation(shark->getRotation() + kSharkDriftTurn);
    }
}

void gameEngine::sharkSplash(engine::Sprite* shark) {
    const LevelObjectRecord& record = objectRecord(shark);
    const bool leaving = record.param == kSplashOut;
    const float lead = driftOf(record) == Drift::Straight ? kSplashLeadStraight : kSplashLeadDrift;
    // Taking off the map's origin makes the shark's x comparable with the positions of the waters.
    const float point = shark->getPositionX() + lead - hero::mapOrigin(*this).x;
    waters.forEach([&](engine::Node* node) {
        auto* water = dynamic_cast<gameWater*>(node);
        if (water == nullptr) return;
        const float left = water->getPositionX();
        if (!(point > left && point < left + water->getweite())) return;
        const auto column = static_cast<float>(static_cast<int>(point - left));
        water->makeSplashAt(column, leaving ? kSplashSpeed : -kSplashSpeed);
        if (leaving) water->makeSplashAt(column, kSplashSpeed);
    });
}

void gameEngine::fireballBack(engine::Sprite* fireball) {
    const LevelObjectRecord& record = objectRecord(fireball);
    // Place and scale stay as they are in ghoul mode, because the fireball is on show higher up at
    // this moment; ghoulFireball resets them at 90.
    if (ghoulTownEnabled) {
        if (driftOf(record) == Drift::Straight) fireball->setRotation(-kGhoulFlipTurn);
        return;
    }
    fireball->setScaleY(1.0f);
    switch (driftOf(record)) {
        case Drift::Straight:
            fireball->setPositionY(fireball->getPositionY() - hero::tile(*this));
            break;
        case Drift::Right:
            fireball->setPositionX(fireball->getPositionX() - kLeapFrames * record.speed);
            break;
        case Drift::Left:
            fireball->setPositionX(fireball->getPositionX() + kLeapFrames * record.speed);
            break;
    }
}

void gameEngine::ghoulFireball(engine::Sprite* fireball) {
    const LevelObjectRecord& record = objectRecord(fireball);
    const float p = record.param;
    const float far = std::fabs(p);
    if (far >= kGhoulHideEdge) {
        // The share is 0 at 90 and full from 115 on, so both moves below, at -90 and at 90, happen
        // while the fireball is invisible.
        const float share = (far - kGhoulHideEdge) / kGhoulFadeFrames;
        fireball->setOpacity(toOpacity(static_cast<int>(std::min(share * 255.0f, 255.0f))));
    }
    if (p <= -kGhoulHideEdge) fireball->setRotation(0.0f);
    // While unseen it shows itself higher up and leaps from its own place.
    const float tile = hero::tile(*this);
    // With a group of 2 and a tile of 32, h is 70.5 and q is 16.
    const float h = static_cast<float>(record.group) * tile + kGhoulLift;
    const float q = kGhoulSideShare * static_cast<float>(record.group) * tile;
    const Drift drift = driftOf(record);
    const engine::Vec2 at = fireball->getPosition();
    if (p == -kGhoulHideEdge) {
        float x = at.x;
        // The leap's drift, this shift and the -q at 90 add up to zero, so the next leap starts
        // from the same x.
        if (drift == Drift::Right) x += q - kLeapFrames * record.speed;
        if (drift == Drift::Left) x += kLeapFrames * record.speed - q;
        fireball->setPosition(x, at.y + h);
    } else if (p == kGhoulHideEdge) {
        float x = at.x;
        float y = at.y - h;
        if (drift == Drift::Right) x -= q;
        if (drift == Drift::Left) x += q;
        // Takes back the tile that leapEnemy added when it flipped a straight fireball at p = 0.
        if (drift == Drift::Straight) y -= tile;
        fireball->setPosition(x, y);
        fireball->setScaleY(1.0f);
    }
}
