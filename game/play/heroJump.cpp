/*
 * Moves the hero vertically: Jump runs the rise, and Fallen runs the fall, the landing, standing
 * and the wall cling. jumpAirborne tells which of the two has the last word on stepY; jumpSpeed is
 * positive going up and fallSpeed negative going down. Fallen places the probes anew, reads the
 * tiles under the feet and goes on to standOrLand or fallFreely. jumpPhase, the airborne flags and
 * the wall flags live in the engine and carry the state from frame to frame, so each branch has to
 * leave them consistent for the next call.
 */
#include "level/gameEngine.h"

#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/tileGids.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// --- the jump ------------------------------------------------------------------------------------

constexpr float kJumpDecay = 0.5f;  // jump speed lost per frame
// A held jump gets 0.5 back per frame from holdJump, so in the ghoul town it still loses 0.02 a
// frame.
constexpr float kJumpDecayGhoul = 0.52f;
// Fallen takes gravity off in the same frame, so a fall in open air really begins at -2.5 and
// reaches the limit of -16 after 28 frames.
constexpr float kApexFall = -2.0f;  // fall speed when a jump turns into a fall
constexpr float kApexFallSwimmingGhoul = -0.5f;
constexpr float kCannonSpin = 25.0f;    // degrees per frame
constexpr int kLongCannonFlight = 120;  // frames

// --- the fall ------------------------------------------------------------------------------------

constexpr float kGravity = 0.5f;  // fall speed gained per frame
constexpr float kGravityInWater = 0.2f;
constexpr float kGravityGliding = 0.05f;  // costume 8 between -3 and -3.3
constexpr float kFallLimitAir = -16.0f;
constexpr float kFallLimitAboveFloor = -14.0f;
constexpr float kSinkLimit = -2.5f;  // swimming, faster sinking is damped
constexpr float kSinkLimitGhoul = -3.0f;
constexpr float kSinkDamping = 0.85f;
constexpr float kSwimFallLimit = -2.0f;
constexpr float kSwimFallLimitGhoul = -2.5f;
constexpr float kFallPoseFrom = -3.0f;
// Turns a fall speed into stepY: the limit of -16 gives -624.
constexpr float kStepPerFallSpeed = 39.0f;
constexpr float kSnapReach = 9.2f;    // above this the hero is still in the air over the ground
constexpr float kStandHeight = 2.0f;  // the hero stands this far above a tile top
constexpr float kHardLanding = -5.0f;
constexpr float kHardLandingGhoul = -12.0f;
constexpr float kWallSlide = -2.0f;
constexpr float kWallSlideGhoulMax = -6.5f;
constexpr float kClungShiftGhoul = 3.0f;

constexpr int kCarryFromAbove = 44;
using tileGids::kSpring;
constexpr int kCrumblingStone = 42;
constexpr float kCrumblingParam = 5.0f;
constexpr std::int32_t kCrumbleStep = 30;  // a piece falls off every 30 frames stood on
constexpr std::int32_t kCrumbledAt = 10;
constexpr float kPieceScale = 1.1f;
constexpr int kZPiece = 4;

// Tiles in both the left and the right list, such as 26 and 133, can be held from either side.
constexpr std::array<int, 13> kLeftWalls = {5, 23, 26, 27, 45, 61, 78, 79, 81, 99, 133, 135, 153};
constexpr std::array<int, 4> kLeftWallsGhoul = {219, 239, 240, 241};
constexpr std::array<int, 13> kRightWalls = {2, 20, 26, 27, 37, 45, 61, 79, 80, 98, 133, 134, 152};
constexpr std::array<int, 4> kRightWallsGhoul = {217, 239, 240, 241};

constexpr std::array<hero::Puff, 4> kLandingPuffs = {{{{-8.0f, 2.0f}, {-18.0f, 6.0f}, -90.0f},
                                                      {{8.0f, 2.0f}, {18.0f, 6.0f}, 90.0f},
                                                      {{-3.0f, 0.0f}, {-10.0f, 3.0f}, -45.0f},
                                                      {{3.0f, 0.0f}, {10.0f, 3.0f}, 45.0f}}};

template <std::size_t N>
[[nodiscard]] bool oneOf(int gid, const std::array<int, N>& gids) {
    return std::find(gids.begin(), gids.end(), gid) != gids.end();
}

// Without an interface nothing is held still.
[[nodiscard]] bool heldStill() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr && gui->busyFlag && !gui->cameraWhilePaused;
}

// Past this time a cannon flight in the ghoul town stops spinning, and near its top it keeps the
// cannon pose instead of the jump pose.
[[nodiscard]] bool longCannonFlight(const gameEngine& s) {
    return s.ghoulTownEnabled && s.cannonShot && s.runFrames > kLongCannonFlight;
}

void showFallPose(gameEngine& s) {
    if (s.heroState != heroStates::kFalling) hero::showPose(s, hero::Pose::Fall);
}

void resetRotation(gameEngine& s) {
    if (s.heroSprite != nullptr) s.heroSprite->setRotation(0.0f);
}

/// What lies under the hero's feet (read one row below the feet, taken 2 points higher).
struct Ground {
    TileCell left;
    TileCell right;
    int leftGid = 0;
    int rightGid = 0;
    bool found = false;
    float height = 0.0f;  // the hero's height above the ground's top
};

Ground groundUnder(gameEngine& s) {
    const engine::Vec2 h = hero::position(s);
    // The 2 points keep a hero who sank slightly into a tile above it in the lookup. With a tile
    // top at 64 and the hero at 63, the row is read at 65, the height comes out as -1 and
    // standOrLand lifts him back to 66.
    const float raised = std::floor(h.y + 2.0f);
    const int feetRow = hero::cellAt(s, {h.x, raised}).row;
    Ground g;
    // Columns come from the foot probes but the row from the raised position, so both feet look
    // into the same row.
    g.left = hero::below({s.probeFootLeft.column, feetRow});
    g.right = hero::below({s.probeFootRight.column, feetRow});
    g.leftGid = hero::itemsGid(s, g.left);
    g.rightGid = hero::itemsGid(s, g.right);
    const auto carries = [&s](int gid) {
        return gid == kCarryFromAbove || (s.edition != 1 && (gid == 146 || gid == 147 || gid == 148));
    };
    // On a platform the right foot's solid tile does not count as ground, while the tiles accepted
    // by carries count under either foot.
    g.found = s.gidCollision(g.leftGid) == 1 || (!s.onPlatform && s.gidCollision(g.rightGid) == 1) ||
              carries(g.leftGid) || carries(g.rightGid);
    g.height = h.y - hero::rowTop(s, g.left.row);
    return g;
}

void dropStonePiece(gameEngine& s, const engine::Sprite& stone, int number) {
    if (s.tileMap == nullptr) return;
    engine::Sprite* piece =
        engine::Sprite::createWithSpriteFrameName(formatted("stone_normal_damaged_pieces_%02d.png", number));
    if (piece == nullptr) return;
    piece->setScale(kPieceScale);
    piece->setPosition(stone.getPosition());
    objectRecord(piece).state = 0;  // the stone-effect pass lets it fall
    s.tileMap->addChild(piece, kZPiece);
    s.effects.append(piece);
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeOut::create(0.4f),
                                              engine::Hide::create(), engine::RemoveSelf::create()));
}

/// A crumbling stone stood on loses a bit each frame, a piece every 30, and falls away at the end.
void crumble(gameEngine& s, const TileCell& cell) {
    hero::forEachItemIn(s, cell, [&s, &cell](engine::Sprite& stone, LevelObjectRecord& record) {
        if (record.param != kCrumblingParam) return false;
        record.state -= 1;
        if (record.state > 0 && record.state % kCrumbleStep == 0) {
            // States 120, 90, 60 and 30 give the pictures 1, 2, 3 and 4.
            const int number = 5 - record.state / kCrumbleStep;
            stone.setSpriteFrame(formatted("stone_normal_damaged_%02d.png", number));
            hero::playEffect(s, "StoneLoosePart");
            dropStonePiece(s, stone, number);
        }
        // The tile leaves the map at 10 and not at zero. The ground was read before this, so the
        // hero still stands for the rest of this frame.
        if (record.state == kCrumbledAt) {
            if (s.itemsLayer != nullptr) {
                s.itemsLayer->removeTileAt({static_cast<float>(cell.column), static_cast<float>(cell.row)});
            }
            stone.setVisible(false);
            stone.setOpacity(0);
            record.startX = static_cast<float>(cell.column);
            record.startY = static_cast<float>(cell.row);
        }
        return false;
    });
}

void crumbleUnder(gameEngine& s, const Ground& ground) {
    if (ground.leftGid == kCrumblingStone) crumble(s, ground.left);
    // With both feet over one cell the stone is worn once; without the comparison it would crumble
    // twice as fast.
    if (ground.rightGid == kCrumblingStone && !(ground.right == ground.left)) crumble(s, ground.right);
}

void land(gameEngine& s, const Ground& ground) {
    // Landing sets the height outright, so whatever the hero fell past the surface in this frame
    // is taken back.
    if (s.heroSprite != nullptr) s.heroSprite->setPositionY(hero::rowTop(s, ground.left.row) + kStandHeight);
    s.jumpPhase = 1;
    s.fallAirborne = false;
    const bool still = s.runSpeedRight == 0.0f && s.runSpeedLeft == 0.0f;
    hero::showPose(s, still ? hero::Pose::Idle : hero::Pose::Run);
    resetRotation(s);
    // A longer steering lock is cut short by touching the ground, leaving one frame of it.
    if (s.ghoulTownEnabled && s.steerLockFrames >= 2) s.steerLockFrames = 1;
    // A spring under either foot keeps landing sound and dust away.
    if (ground.leftGid != kSpring && ground.rightGid != kSpring) {
        hero::playEffect(s, "Land");
        if (s.fallSpeed <= (s.ghoulTownEnabled ? kHardLandingGhoul : kHardLanding)) {
            s.landingDust = true;
            hero::raisePuffs(s, hero::position(s) - hero::mapOrigin(s), kLandingPuffs);
        }
    }
    // Cleared last, because the hard landing test above still needs the speed of the impact.
    // Fallen then works out a vertical step of zero.
    s.fallSpeed = 0.0f;
}

/// Over the ground but too high to stand: the fall goes on, slower than in open air.
void fallOntoGround(gameEngine& s) {
    s.fallSpeed -= kGravity;
    // A hero who leaves the ground without a jump moves on from phase 1 to 2. As this test comes
    // before the next one, a phase of 5 ends the call as 1 and becomes 2 only in the following
    // one.
    if (s.jumpPhase == 1) s.jumpPhase = 2;
    if (s.ghoulTownEnabled && s.jumpPhase == 5) s.jumpPhase = 1;
    s.fallAirborne = true;
    if (s.swimming == 0 && !s.onRope) showFallPose(s);
    const float limit =
        s.swimming != 0 ? (s.ghoulTownEnabled ? kSwimFallLimitGhoul : kSwimFallLimit) : kFallLimitAboveFloor;
    s.fallSpeed = std::max(s.fallSpeed, limit);
}

void standOrLand(gameEngine& s, const Ground& ground) {
    s.wallSlideSpeed = 0.0f;
    // The stone is worn before the height is tested, so it also loses a bit in frames in which the
    // hero is still coming down onto it.
    crumbleUnder(s, ground);
    // At 9.2 points or more the hero keeps falling; closer than that he snaps to the surface. A
    // hero on a platform skips this test.
    if (ground.height >= kSnapReach && !s.onPlatform) {
        fallOntoGround(s);
        return;
    }
    if (s.fallAirborne) {
        land(s, ground);
        return;
    }
    if (s.onPlatform || s.heroSprite == nullptr) return;
    // Keep a standing hero on the surface.
    const float e = ground.height - kStandHeight;
    const float y = s.heroSprite->getPositionY();
    s.heroSprite->setPositionY(e < 15.0f ? y - e : y + hero::tile(s) - e);
}

[[nodiscard]] bool leftWallAt(const gameEngine& s, int gid) {
    if (!s.ghoulTownEnabled) return oneOf(gid, kLeftWalls);
    // In the ghoul town the hero has to face the wall to take hold; elsewhere the tile beside him
    // is enough.
    return !hero::facesRight(s) && (oneOf(gid, kLeftWalls) || oneOf(gid, kLeftWallsGhoul));
}

[[nodiscard]] bool rightWallAt(const gameEngine& s, int gid) {
    if (!s.ghoulTownEnabled) return oneOf(gid, kRightWalls);
    return hero::facesRight(s) && (oneOf(gid, kRightWalls) || oneOf(gid, kRightWallsGhoul));
}

[[nodiscard]] float ghoulWallSlide(float speed) {
    // The slide gathers speed in three stages. From -0.5 it goes to -0.645, -0.835, -1.025 and
    // -1.215, and from there by 0.27 a frame down to -6.5.
    if (speed > -0.55f) {
        speed -= 0.145f;
    } else if (speed > -1.1f) {
        speed -= 0.19f;
    } else {
        speed -= 0.27f;
    }
    return std::max(speed, kWallSlideGhoulMax);
}

/// Wall cling: with no ground under it the hero holds on to a wall beside it and slides down.
bool clingToWall(gameEngine& s, bool clungBefore) {
    if (s.edition == 1 || !s.wallClingEnabled || s.swimming != 0) return false;
    const bool left = leftWallAt(s, hero::itemsGid(s, s.probeSideLeft));
    // The left wall wins when there is one on both sides, so at most one of the two wall flags is
    // set.
    const bool right = !left && rightWallAt(s, hero::itemsGid(s, s.probeSideRight));
    if (!left && !right) return false;
    s.heroState = heroStates::kWallCling;
    hero::showFrame(s, "Pim_Jump_0003.png");
    s.wallLeft = left;
    s.wallRight = right;
    hero::face(s, right);
    // In phase 2 Jump uses the stronger wall jump factor outside the ghoul town.
    s.jumpPhase = 2;
    if (!s.ghoulTownEnabled) {
        // fallFreely still takes gravity off after this, so the hero slides at -2.5. Setting the
        // speed anew each frame keeps it from growing.
        s.fallSpeed = kWallSlide;
    } else {
        // The slide has a field of its own so that the gravity added to fallSpeed does not build
        // up in it. A hero who meets the wall at -8 starts sliding at -4, and the next frame makes
        // that -4.27.
        s.wallSlideSpeed = clungBefore ? ghoulWallSlide(s.wallSlideSpeed) : s.fallSpeed / 2;
        s.fallSpeed = s.wallSlideSpeed;
    }
    return true;
}

void fallFreely(gameEngine& s, bool clungBefore) {
    // The cling is tried first because it replaces fallSpeed, and gravity and limits below have to
    // work on the new value.
    const bool clinging = clingToWall(s, clungBefore);
    if (s.jumpPhase == 1) s.jumpPhase = 2;
    float gravity = s.swimming != 0 ? kGravityInWater : kGravity;
    // A fall from the top of a jump goes -2, -2.5, -3 and so meets this band; the hero then hangs
    // at nearly the same speed for about six frames before full gravity returns.
    if (s.costumeKind == costume::kPirate && s.fallSpeed > -3.3f && s.fallSpeed <= -3.0f)
        gravity = kGravityGliding;
    s.fallSpeed -= gravity;
    s.fallAirborne = true;
    if (s.swimming == 0) {
        s.fallSpeed = std::max(s.fallSpeed, kFallLimitAir);
    } else if (s.fallSpeed < (s.ghoulTownEnabled ? kSinkLimitGhoul : kSinkLimit)) {
        // Sinking is braked and not cut off: outside the ghoul town -2.4 becomes -2.6 and then
        // -2.21, so the speed swings around the limit.
        s.fallSpeed *= kSinkDamping;
    }
    // Waiting for -3 keeps the fall pose away in short drops; from rest it takes six frames of
    // gravity.
    if (!clinging && s.swimming == 0 && s.fallSpeed <= kFallPoseFrom) showFallPose(s);
}

void faceWhileAirborne(gameEngine& s) {
    if (!s.jumpAirborne && !s.fallAirborne) return;
    // Unlike runCycle this also accepts a negative speed, so a run that slides out can turn the
    // hero in the air.
    if (s.runSpeedLeft != 0.0f && s.runSpeedRight == 0.0f) hero::face(s, false);
    if (s.runSpeedRight != 0.0f && s.runSpeedLeft == 0.0f) hero::face(s, true);
}

}  // namespace

void gameEngine::Jump() {
    if (heldStill() || inBubble || !jumpAirborne) return;
    if (heroState == heroStates::kCannonball && !longCannonFlight(*this) && heroSprite != nullptr) {
        heroSprite->setRotation(heroSprite->getRotation() + kCannonSpin);
    }
    wallSlideSpeed = 0.0f;
    // The decay comes off before the speed is used, so a jump started at 10 makes its first step
    // with 9.5.
    jumpSpeed -= ghoulTownEnabled ? kJumpDecayGhoul : kJumpDecay;
    if (ghoulTownEnabled) {
        if (jumpPhase == 5 && jumpSpeed < 3.0f) jumpPhase = 1;
        // Outside a long cannon flight near its top, the jump pose is renewed in each rising
        // frame, which also undoes the cannon's spin.
        if (!(longCannonFlight(*this) && jumpSpeed < 3.0f)) {
            resetRotation(*this);
            if (swimming == 0 && !onRope && heroState != heroStates::kJumping)
                hero::showFrame(*this, "Pim_Jump_0001.png");
            heroState = heroStates::kJumping;
        }
    }
    if (jumpSpeed <= 0.0f) {
        // The speed is cut at zero, so stepY below comes out as zero. Fallen overwrites it in the
        // same frame unless a rope, a bubble or a pause stops it earlier.
        jumpSpeed = 0.0f;
        jumpAirborne = false;
        fallAirborne = true;
        fallSpeed = ghoulTownEnabled && swimming != 0 ? kApexFallSwimmingGhoul : kApexFall;
        // While swimming or on a rope the pose is left as it is.
        if (swimming == 0 && !onRope) {
            if (longCannonFlight(*this)) {
                hero::showFrame(*this, "Pim_Cannon.png");
                heroState = heroStates::kCannonball;
            } else {
                hero::showPose(*this, hero::Pose::Jump);
            }
        }
    }
    float factor = 0.95f;
    if (ghoulTownEnabled) {
        factor = 1.0f;
    } else if (jumpPhase == 2) {
        factor = 1.1f;  // a wall jump
    }
    if (jumpHigherFrames > 0) factor *= 1.3f;
    // With a height factor of 1, a speed of 9.5 gives 9.025 in an ordinary jump and about 11.73
    // while jumpHigherFrames is running.
    stepY = jumpHeightFactor * jumpSpeed * factor;
}

void gameEngine::Fallen() {
    if (inBubble) {
        BubbleControl();
        return;
    }
    if (heldStill() || onRope) return;
    hero::placeProbes(*this);
    // With both feet in column 0 and no swimming the method stops here, leaving the wall flags and
    // stepY as they were.
    if (probeFootLeft.column == 0 && probeFootRight.column == 0 && swimming == 0) return;
    const bool clungLeft = wallLeft;
    const bool clungRight = wallRight;
    // The flags are cleared on each pass and set again only by clingToWall, so they hold just as
    // long as the grip does. The copies above tell a new grip from a continued one.
    wallLeft = false;
    wallRight = false;
    if (ghoulTownEnabled && fallAirborne && (clungLeft || clungRight) && heroSprite != nullptr) {
        // The hero is pressed 3 points towards the wall he held in the frame before. The probes
        // have to be placed again afterwards, or the wall would be looked up from the old
        // position.
        heroSprite->setPositionX(heroSprite->getPositionX() +
                                 (clungLeft ? -kClungShiftGhoul : kClungShiftGhoul));
        resetRotation(*this);
        hero::placeProbes(*this);
    }
    // A rising hero moves by the jump's step; a hero on a slope is held by the slope.
    if (!jumpAirborne && groundState == 0) {
        const bool footInMap = static_cast<float>(probeFootRight.row) <= mapMaxY + 1.0f;
        // A right foot more than one row past mapMaxY is not looked up. The empty Ground has found
        // set to false, so the hero goes on falling out of the map.
        const Ground ground = footInMap ? groundUnder(*this) : Ground{};
        if (ground.found) {
            standOrLand(*this, ground);
        } else {
            fallFreely(*this, clungLeft || clungRight);
        }
    }
    // This also covers a standing hero, whose fallSpeed is zero since landing, and a hero on a
    // slope, whose fallSpeed was not changed above.
    if (!jumpAirborne) stepY = fallSpeed * kStepPerFallSpeed;
    faceWhileAirborne(*this);
}
