/*
 * Builds a platform from its tile type and route, and moves it one frame at a time. applyTileType
 * writes a movement kind into the platform's record, and updatePlatform chooses the movement by
 * that kind. The record's speed and param are shared by the kinds and mean something different in
 * each: frames left, swing size, depth sunk or fade level. updatePlatform moves the platform
 * whether or not the hero stands on it, but hands back a carry for him when he does. Chains are
 * children of the platform, so whatever moves a chained platform goes through moveWithChains,
 * which shifts the links back.
 */
#include "objects/gamePlatform.h"

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"
#include "level/levelFacts.h"
#include "objects/platformKinds.h"

#include <engine/SettingsStore.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>
#include <cmath>

namespace {

using Live = LivePointer<gamePlatform>;

// Movement kinds, in the platform's record.
using platformKinds::kBreaking;
using platformKinds::kFading;
using platformKinds::kFalling;
using platformKinds::kRollingRock;
using platformKinds::kRoute;
using platformKinds::kSinking;
using platformKinds::kSinkingGhoul;
using platformKinds::kSwinging;

constexpr int kTutorialLevel = 805;
constexpr float kBreakFrames = 70.0f;
constexpr float kTutorialBreakFrames = 20.0f;
constexpr int kRockType = 20000;
constexpr int kStartsOnLandingType = 1000;
constexpr int kSwingTypeFirst = 11;
constexpr int kSwingTypeLast = 56;
constexpr int kSwingVariantTypes = 300;

constexpr float kArmedFall = 0.1f;
constexpr float kFallGrowth = 0.03f;
constexpr float kFastFallGrowth = 0.08f;  // once above 1 a frame
constexpr float kCarriesUpTo = 5.0f;      // falling faster, it no longer carries
constexpr float kDiagonalSegmentFrames = 30.0f;
constexpr float kSpeedingDivisor = 8.0f;
constexpr float kSpeedingSlowdown = 2.3f;  // per segment begun among the last points
constexpr int kSpeedingLastPoints = 4;
constexpr int kNoMark = 2;  // points between the last one and the mark that turns it back

constexpr float kSwingStep = 1.4f;
constexpr float kSwingTop = 80.0f;  // phase units per unit of swing size
constexpr float kSwingBottom = -76.0f;
constexpr int kPreRollType4 = 1060;  // swing steps per unit of size
constexpr int kPreRollType5 = 212;
constexpr int kRockCycle = 29;

constexpr float kSinkStep = 2.0f;
constexpr float kGhoulSinkStep = 2.5f;
constexpr float kGhoulSoftSinkStep = 0.3f;
constexpr float kGhoulSinkParam = 1.25f;
constexpr float kRiseDivisor = 25.0f;
constexpr float kRiseTop = 1.45f;
constexpr float kFadeStep = 6.0f;
constexpr float kFadeBottom = -600.0f;
constexpr float kFadeTop = 800.0f;

constexpr float kDipDivisor = 11.0f;
constexpr int kDipStart = -10;
constexpr int kDipTurn = 10;

constexpr float kChainLower = 2.5f;
constexpr float kShortChainRaise = 6.0f;
constexpr int kZChain = -10;

[[nodiscard]] engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

[[nodiscard]] bool isDiagonal(const engine::Vec2& step) { return step.x != 0.0f && step.y != 0.0f; }

}  // namespace

gamePlatform* gamePlatform::createGamePlatform(int type, std::span<const engine::Vec2> route) {
    return engine::createAutoreleased<gamePlatform>(type, route);
}

gamePlatform* gamePlatform::sharedInstance() { return Live::get(); }

gamePlatform::~gamePlatform() {
    Live::clearIfMine(this);
}

// The links remain children of the platform; once forgotten here they are no longer shifted back
// and simply travel with it.
void gamePlatform::setzeAllesAufNULL() {
    Live::clearIfMine(this);
    chainLinks.fill(nullptr);
}

bool gamePlatform::init(int type, std::span<const engine::Vec2> given) { return initPlatform(type, given); }

// The settings come first because applyTileType chooses kind and picture by them. copyRoute must
// run before applyTileType: it assigns m_fallArmed afresh and would undo the arming done by
// makeFalling.
bool gamePlatform::initPlatform(int type, std::span<const engine::Vec2> given) {
    if (!Sprite::init()) return false;
    ghoulTownMode = settings().getBool("ghoulTownEnabled");
    playMode = settings().getInt("QX_Version");
    editionFlag = objcppwrapper::ObjCppInterface::isAppID("at.qor.Pimvale4");
    tile = levelFacts::kTileUnit;
    m_type = type;
    copyRoute(given);
    applyTileType(type);
    // sharedInstance therefore answers with swinging platforms; rolling rocks have a kind of their
    // own and are not registered.
    if (static_cast<int>(objectRecord(this).kind) == kSwinging) Live::set(this);
    return true;
}

// The points are offsets from the platform's starting place, so (0, 0) is free to serve as the
// mark. A route A, B, B ends at B; A, B, B, B also arms the fall that follows.
void gamePlatform::copyRoute(std::span<const engine::Vec2> given) {
    // The list ends at its mark (0, 0); a list without one ends after its 200th point.
    const std::size_t length = std::min(given.size(), kRoutePoints);
    std::copy_n(given.begin(), length, route.begin());
    const auto mark =
        std::find(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(length), engine::Vec2{});
    routeCount = static_cast<std::int32_t>(mark - route.begin());
    // A repeated last point ends the route there; repeated three times it arms a fall.
    const auto at = [this](int fromEnd) { return route[static_cast<std::size_t>(routeCount - fromEnd)]; };
    routeEnds = routeCount >= 2 && at(1) == at(2);
    m_fallArmed = routeEnds && routeCount >= 3 && at(2) == at(3);
    if (m_fallArmed) fallSpeed = kArmedFall;
}

// Large types carry flags on top of the plain type. 21024 is above 20000, so it is a rolling rock;
// the remaining 1024 is above 1000, so it waits for a landing; 24 is left for makeSwinging. The
// rock must be taken off first, or 1000 would be subtracted from the wrong number.
void gamePlatform::applyTileType(int type) {
    LevelObjectRecord& record = objectRecord(this);
    if (type > kRockType) {
        isRollingRock = true;
        type -= kRockType;
    }
    // Swinging platforms of these types wait for the hero's first landing.
    const bool startsOnLanding = type > kStartsOnLandingType;
    if (startsOnLanding) type -= kStartsOnLandingType;

    const bool swingingType =
        (type >= kSwingTypeFirst && type <= kSwingTypeLast) || type >= kSwingVariantTypes;
    // Tested before the plain types, so a rock swings whatever number is left.
    if (isRollingRock) {
        record.kind = kRollingRock;
        gameSupport::showPicture(this, ghoulTownMode || playMode == 2 ? "rockEnemyRound.png" : "Platform1.png");
        makeSwinging(type);
        swingMoving = !startsOnLanding;
    } else if (type == 1 && playMode != 1) {
        makeBreaking(true);
    } else if (type == 264 || type == 1) {
        makeBreaking(false);
    } else if (type == 63 || type == 245 || type == 246) {
        makeFalling(type);
    } else if (type == 227) {
        record.kind = kFading;
        record.param = 1.0f;
        gameSupport::showPicture(this, ghoulTownMode ? "Platform5a.png" : "Platform5.png");
    } else if (type == 228) {
        record.kind = kSinking;
        gameSupport::showPicture(this, ghoulTownMode ? "Platform3a.png" : "Platform3.png");
    } else if (type == 2 || type == 229 || type == 247 || type == 265) {
        makeRoute(type);
    } else if (swingingType) {
        record.kind = kSwinging;
        gameSupport::showPicture(this, !ghoulTownMode && playMode != 2 ? "Platform1.png" : "Platform1a.png");
        makeSwinging(type);
        swingMoving = !startsOnLanding;
    }
    // Any other type makes a platform with no kind: it never moves.
}

// speed holds the frames left until it breaks; updatePlatform counts them down from the first
// landing.
void gamePlatform::makeBreaking(bool large) {
    LevelObjectRecord& record = objectRecord(this);
    record.kind = kBreaking;
    record.speed = kBreakFrames;
    setAnchorPoint({1.0f, 0.45f});
    if (large) {
        halfLook = true;
        if (ghoulTownMode) {
            // The ghoul look sinks instead of breaking.
            record.kind = kSinkingGhoul;
            gameSupport::showPicture(this, "Platform7_1a.png");
            setAnchorPoint({0.5f, 0.67f});
            return;
        }
        gameSupport::showPicture(this, "Platform7_1.png");
        addChildPicture("Platform7_2.png", nullptr, false, 0.5f);
        return;
    }
    const bool ghoulLook = ghoulTownMode || playMode == 2;
    gameSupport::showPicture(this, ghoulLook ? "Platform2_1a.png" : "Platform2_1.png");
    addChildPicture("Platform2_2.png", "Platform2_2a.png", ghoulLook, ghoulLook ? 0.81f : 0.5f);
    // The flag is written while the platform is built, so the next one built already gets the full
    // 70 frames.
    if (!ghoulTownMode && playMode != 1 && firstPlayOfTutorialLevel()) {
        record.speed = kTutorialBreakFrames;
        settings().setString("firstTimeTutorialFlag", "true");
    }
}

void gamePlatform::addChildPicture(const char* name, const char* ghoulName, bool ghoulLook, float anchorX) {
    engine::Sprite* half = gameSupport::pictureSprite(ghoulLook && ghoulName != nullptr ? ghoulName : name);
    if (half == nullptr) return;
    half->setAnchorPoint({anchorX, 0.5f});
    half->setPosition(2.3f * tile, 0.3f * tile);
    addChild(half);
}

// False as long as there is no gameGUI to ask for the level number.
bool gamePlatform::firstPlayOfTutorialLevel() const {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr || gui->levelNumber != kTutorialLevel) return false;
    return settings().getString("firstTimeTutorialFlag") != "true";
}

// In ghoul town param is a countdown, and its sign picks the style: 30 waits quietly, -30 wobbles.
// Type 246 leaves before param and the fall are set. Outside ghoul town nothing is armed here.
void gamePlatform::makeFalling(int type) {
    LevelObjectRecord& record = objectRecord(this);
    record.kind = kFalling;
    if (playMode == 1) {
        gameSupport::showPicture(this, "FlyingPlatform.png");
        if (firstPlayOfTutorialLevel()) {
            settings().setString("firstTimeTutorialFlag", "true");
            // Starts the fall without waiting for a landing.
            started = true;
        }
        return;
    }
    if (!ghoulTownMode) {
        gameSupport::showPicture(this, "Platform4.png");
        return;
    }
    if (type == 245) {
        gameSupport::showPicture(this, "Platform1a.png");
        record.param = 30.0f;
    } else if (type == 63) {
        const gameEngine* level = gameEngine::sharedInstance();
        gameSupport::showPicture(this, formatted("OneTile_%d.png", level != nullptr ? level->getLevelType() : 1));
        record.param = -30.0f;
    } else {
        gameSupport::showPicture(this, "Platform4a.png");
        return;
    }
    m_fallArmed = true;
    fallSpeed = kArmedFall;
}

void gamePlatform::makeRoute(int type) {
    LevelObjectRecord& record = objectRecord(this);
    record.kind = kRoute;
    record.speed = 1.0f;
    if (type == 2) {
        gameSupport::showPicture(this, ghoulTownMode ? "pickup_coin_01a.png" : "pickup_coin_01.png");
        record.param = tile;
        started = true;
        // Starts with the leg from point 0 to point 1; the leg leading to point 0 is skipped.
        segmentIndex = 1;
        return;
    }
    record.param = 1.0f;
    if (playMode == 1) {
        gameSupport::showPicture(this, "FlyingPlatform.png");
        segmentIndex = 1;
    } else if (playMode == 2) {
        gameSupport::showPicture(this, "Platform1a.png");
        // Starts in the middle of a segment, so about half of the first leg is travelled. Because
        // the frame is not 0, travelRoute does not work out the segment's length for this leg.
        segmentFrame = segmentFrames / 2.0f;
    } else {
        gameSupport::showPicture(this, ghoulTownMode ? "Platform1a.png" : "Platform1.png");
    }
}

// The last digit is the swing size and the rest the kind of swing: 24 gives size 4 and swingType
// 2, 312 gives size 2 and variant 1. The phases are scaled by the size, as swing expects.
void gamePlatform::makeSwinging(int type) {
    LevelObjectRecord& record = objectRecord(this);
    record.param = 1.0f;
    const int size = type % 10;
    record.speed = static_cast<float>(size);
    const float reach = kSwingTop * record.speed;
    if (type >= kSwingVariantTypes) {
        swingType = 1;
        switch ((type - kSwingVariantTypes) / 10) {
            case 1:
                swingVariant = 1;
                swingPhaseY = reach;
                swingDirX = -1;
                break;
            case 2:
                swingVariant = 2;
                // Already beyond the lower limit: the first call of swing moves this phase to the
                // top and reverses its direction.
                swingPhaseX = -reach;
                swingDirY = -1;
                break;
            case 3:
                swingVariant = 3;
                swingPhaseX = reach;
                break;
            default:
                swingVariant = 4;
                swingPhaseY = -reach;
                break;
        }
        return;
    }
    swingType = type / 10;
    if (swingType == 1) {
        swingPhaseY = reach;
        swingDirX = -1;
    } else if (swingType == 2) {
        swingPhaseY = reach;
        swingDirY = -1;
    } else {
        swingPhaseX = -reach;
        swingDirX = -1;
    }
}

// --- chains -----------------------------------------------------------------------------------

engine::Sprite* gamePlatform::chainLinkSprite() const {
    constexpr const char* kLink = "BallnChain_chainPart.png";
    if (editionFlag) {
        if (!engine::SpriteFrameCache::getInstance().hasSpriteFrame(kLink)) return nullptr;
        return engine::Sprite::createWithSpriteFrameName(kLink);
    }
    return engine::Sprite::create(kLink);
}

engine::Sprite* gamePlatform::anchorPiece() const {
    // Short chains end in a piece at the anchor itself, in the slot after the links.
    if (chainCount < 1 || chainCount > 2) return nullptr;
    return chainLinks[static_cast<std::size_t>(chainCount)];
}

// Call it once the platform has its position, since everything here is worked out from that. Play
// mode 1 has no chains.
void gamePlatform::setChains(int count, const engine::Vec2& anchor) {
    if (playMode == 1) return;
    chainCount = std::clamp(count, 1, static_cast<int>(kChainLinks));
    const float height = getContentSize().height;
    setPositionY(getPositionY() - height / 2.0f);
    if (swingType >= 3 && swingType <= 5) {
        const LevelObjectRecord& record = objectRecord(this);
        setPositionY(getPositionY() + record.speed * tile + 0.75f * height);
        // Chained platforms of these types start out of phase with their neighbours.
        const int steps = swingType == 4 ? kPreRollType4 : swingType == 5 ? kPreRollType5 : 0;
        // Runs the swing ahead: a platform of swingType 4 and size 2 takes 2120 steps. The links
        // do not exist yet and are placed afterwards, from the position reached here.
        for (int i = 0; i < steps * static_cast<int>(record.speed); ++i) (void)swing();
    }
    placeChainLinks(anchor);
}

void gamePlatform::placeChainLinks(const engine::Vec2& anchor) {
    const engine::Size size = getContentSize();
    const engine::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    const float sx = getScaleX() != 0.0f ? getScaleX() : 1.0f;
    const float sy = getScaleY() != 0.0f ? getScaleY() : 1.0f;
    // The anchor is given in the parent's coordinates, while the links are children and need the
    // platform's own. Hence the difference is divided by the scale and counted from the anchor
    // point.
    const engine::Vec2 anchorAt{getAnchorPoint().x * size.width + (anchor.x - getPositionX()) / sx,
                                getAnchorPoint().y * size.height + (anchor.y - getPositionY()) / sy};
    // Dividing by one more than the count leaves a gap at both ends: two links sit at 1/3 and 2/3
    // of the way, and a third piece goes on the anchor.
    const float shares = static_cast<float>(chainCount + 1);
    const float raise = chainCount <= 2 ? kShortChainRaise : size.height / shares;
    const int pieces = chainCount <= 2 ? chainCount + 1 : chainCount;
    for (int k = 1; k <= pieces; ++k) {
        engine::Sprite* link = chainLinkSprite();
        if (link == nullptr) continue;
        if (k > chainCount) {
            link->setPosition(anchorAt);
        } else {
            const float share = static_cast<float>(k) / shares;
            link->setPosition(centre.x + (anchorAt.x - centre.x) * share,
                              centre.y + (anchorAt.y - centre.y) * share - kChainLower + raise);
        }
        addChild(link, kZChain);
        // With one or two links the last slot filled is the one anchorPiece reads.
        chainLinks[static_cast<std::size_t>(k - 1)] = link;
    }
}

// Moving the platform carries its children along, so each share says how much of the step a link
// gives back. Share 0.25 lets a link follow three quarters of the step; share 1 keeps it in place.
void gamePlatform::moveWithChains(const engine::Vec2& step, const std::array<float, kChainLinks>& linkShares,
                                  float anchorShare) {
    setPosition(getPositionX() + step.x, getPositionY() + step.y);
    // A scale of 0 would divide by zero below, so it counts as 1.
    const float sx = getScaleX() != 0.0f ? getScaleX() : 1.0f;
    const float sy = getScaleY() != 0.0f ? getScaleY() : 1.0f;
    const auto moveBack = [&](engine::Sprite* link, float share) {
        if (link == nullptr) return;
        link->setPosition(link->getPositionX() - step.x * share / sx,
                          link->getPositionY() - step.y * share / sy);
    };
    const int links = std::min(chainCount, static_cast<int>(kChainLinks));
    for (int k = 0; k < links; ++k)
        moveBack(chainLinks[static_cast<std::size_t>(k)], linkShares[static_cast<std::size_t>(k)]);
    moveBack(anchorPiece(), anchorShare);
}

// A landing during a running dip does not restart it. Falling, sinking and rolling platforms do
// not dip.
void gamePlatform::gelandet() {
    const int kind = static_cast<int>(objectRecord(this).kind);
    const bool dips = kind == kRoute || kind == kBreaking || kind == kFading || kind == kSwinging;
    if (dips && dipCounter == 0) dipCounter = kDipStart;
}

// --- one frame --------------------------------------------------------------------------------

engine::Vec2 gamePlatform::updatePlatform(bool landed, bool blocked) {
    LevelObjectRecord& record = objectRecord(this);
    const int kind = static_cast<int>(record.kind);
    engine::Vec2 carry;
    if (kind == kBreaking) {
        // param remembers the first landing, so the countdown goes on after the hero has left.
        if (landed || record.param == 1.0f) {
            record.param = 1.0f;
            record.speed -= 1.0f;
            // True in a single call, the 70th for a normal platform, because speed then goes on
            // below 0. The vector is a signal rather than a move, and it is returned whether or
            // not the hero is on the platform.
            if (record.speed == 0.0f)
                return halfLook ? engine::Vec2{-100.0f, -100.0f} : engine::Vec2{-100.0f, -200.0f};
        }
    } else if (kind == kRoute || record.switchC) {
        if (landed) started = true;
        carry = travelRoute();
    } else if (kind == kFalling) {
        if (landed) started = true;
        if (!blocked) carry = fall(landed);
    } else if (kind == kSinking || kind == kSinkingGhoul) {
        carry = sink(landed, blocked);
    } else if (kind == kFading) {
        fade();
    } else if (kind == kSwinging || kind == kRollingRock) {
        if (landed) swingMoving = true;
        if (swingMoving) carry = swing();
        if (kind == kRollingRock) rollRock();
    }
    // Added on top of the kind's own movement, so a platform can dip while it travels or swings.
    if (dipCounter != 0) carry.y += dip();
    return landed ? carry : engine::Vec2{};
}

// Index -1 stands for the starting place, offset (0, 0), so the first and the last leg need no
// special case.
engine::Vec2 gamePlatform::routePoint(int index) const {
    if (index < 0) return {};
    return route[static_cast<std::size_t>(std::min(index, static_cast<int>(kRoutePoints) - 1))];
}

// Moves along one leg in equal steps. With three points the index runs 0, 1, 2, then back 1, 0,
// -1, where the platform is at its start, and then 0 again.
engine::Vec2 gamePlatform::travelRoute() {
    if (!started || routeCount == 0) return {};
    if (routeEndReached) return fallOnward();
    const LevelObjectRecord& record = objectRecord(this);
    const int direction = forward ? 1 : -1;
    const engine::Vec2 delta = routePoint(segmentIndex) - routePoint(segmentIndex - direction);
    if (segmentFrame == 0.0f) {
        // A straight leg takes as many frames as a tile has units: one tile long means 1 unit a
        // frame, three tiles long means 3.
        segmentFrames = isDiagonal(delta) ? kDiagonalSegmentFrames : tile;
        if (record.switchC && routeEnds) {
            // A speeding route slows down over its last points; the divisor never falls below 1,
            // however many segments were begun there.
            if (segmentIndex >= routeCount - kSpeedingLastPoints) ++lapCount;
            const float divisor =
                std::max(1.0f, kSpeedingDivisor - kSpeedingSlowdown * static_cast<float>(lapCount));
            // Rounded down to a whole number so that the steps add up to exactly one leg, and kept
            // at 1 or more so that the division below is defined.
            segmentFrames = std::max(1.0f, std::floor(segmentFrames / divisor));
        }
    }
    const engine::Vec2 step{delta.x / segmentFrames, delta.y / segmentFrames};
    setPosition(getPositionX() + step.x, getPositionY() + step.y);
    segmentFrame += 1.0f;
    if (segmentFrame < segmentFrames) return step;

    segmentFrame = 0.0f;
    segmentIndex += direction;
    if (segmentIndex >= routeCount) {
        // The end mark: a route that ends stays there; any other turns back.
        if (routeEnds) {
            segmentIndex = routeCount - 1;
            routeEndReached = true;
        } else {
            // The platform stands on the last point, so the way back aims at the one before it.
            // With a single point that is -1, the start.
            segmentIndex = std::max(routeCount - kNoMark, -1);
            forward = false;
        }
    } else if (segmentIndex < -1) {
        // Back at the start: out again.
        segmentIndex = 0;
        forward = true;
    }
    return step;
}

// Goes on after the end of a route. Without an armed fall the speed stays below 0.1 and the
// platform rests there. The drop is returned as a positive y, although the position goes down.
engine::Vec2 gamePlatform::fallOnward() {
    if (fallSpeed < kArmedFall) return {};
    fallSpeed += fallSpeed > 1.0f ? kFastFallGrowth : kFallGrowth;
    setPositionY(getPositionY() - fallSpeed);
    return fallSpeed > kCarriesUpTo ? engine::Vec2{} : engine::Vec2{0.0f, fallSpeed};
}

engine::Vec2 gamePlatform::fall(bool landed) {
    LevelObjectRecord& record = objectRecord(this);
    if (playMode == 1) {
        if (!started) return {};
        setPositionY(getPositionY() - 3.0f);
        return {0.0f, 5.0f};
    }
    // These platforms sink while the hero stands on them and stay where they are when he leaves.
    if (!ghoulTownMode || record.param == 0.0f) {
        if (!landed) return {};
        setPositionY(getPositionY() - kSinkStep);
        return {0.0f, kSinkStep};
    }
    if (!started) return {};
    // The ghoul platforms count down, wobble, then drop.
    if (record.param > 1.0f) {
        record.param -= 1.0f;
        return {};
    }
    if (record.param < -1.0f) {
        record.param += 1.0f;
        // The turns of +3, -6 and +3 degrees add up to 0, so the platform is level again before it
        // drops.
        if (record.param == -15.0f || record.param == -7.0f) setRotation(getRotation() + 3.0f);
        if (record.param == -11.0f) setRotation(getRotation() - 6.0f);
        return {};
    }
    if (fallSpeed >= kArmedFall) fallSpeed += fallSpeed > 1.0f ? kFastFallGrowth : kFallGrowth;
    setPositionY(getPositionY() - fallSpeed);
    return fallSpeed > kCarriesUpTo ? engine::Vec2{} : engine::Vec2{0.0f, fallSpeed};
}

// param counts the depth below the starting height as a negative number, and sinking and rising
// move it in the same proportion as the height. That is how the platform finds its old height
// without storing it. A landed but blocked platform does neither.
engine::Vec2 gamePlatform::sink(bool landed, bool blocked) {
    LevelObjectRecord& record = objectRecord(this);
    const bool soft = static_cast<int>(record.kind) == kSinkingGhoul && ghoulTownMode;
    if (landed && !blocked) {
        float step = kSinkStep;
        float used = 1.0f;
        if (soft) step = kGhoulSoftSinkStep;
        if (static_cast<int>(record.kind) == kSinking && ghoulTownMode) {
            step = kGhoulSinkStep;
            // 2.5 points for 1.25 of param is again 2 points per unit, which matches the rise
            // below.
            used = kGhoulSinkParam;
        }
        setPositionY(getPositionY() - step);
        record.param -= used;
        return {0.0f, step};
    }
    if (!landed && record.param < 0.0f) {
        // The rise slows down near the top. At param -50 it is limited to 1.45, which lifts the
        // platform 2.9 points; at -10 it is 0.4, which lifts it 0.8.
        const float m = std::min(std::fabs(record.param) / kRiseDivisor, kRiseTop);
        setPositionY(getPositionY() + (soft ? kGhoulSoftSinkStep : kSinkStep) * m);
        record.param += m;
        if (record.param >= 0.0f) record.param = 0.0f;
    }
    return {};
}

// speed is the direction here: 1 fades out, 0 fades in. param runs far beyond the range of
// opacity, which gives the pauses: the 600 below 0 last about 100 frames each way.
void gamePlatform::fade() {
    // Opacity 0 does not make the node invisible, so the cycle goes on through its dark part.
    if (!isVisible()) return;
    LevelObjectRecord& record = objectRecord(this);
    if (record.speed == 1.0f) {
        record.param -= kFadeStep;
        if (record.param <= kFadeBottom) record.speed = 0.0f;
    } else if (record.speed == 0.0f) {
        record.param += kFadeStep;
        if (record.param >= kFadeTop) record.speed = 1.0f;
    }
    if (record.param < 0.0f) {
        setOpacity(0);
    } else if (record.param <= 255.0f) {
        setOpacity(static_cast<int>(record.param));
    }
}

// The step on each axis is proportional to that axis's phase, so the platform slows down, stops at
// phase 0 and comes back faster.
engine::Vec2 gamePlatform::swing() {
    const float size = objectRecord(this).speed;
    // A swing of size 0 would divide by it: such a platform hangs still.
    if (!(size > 0.0f)) return {};
    swingPhaseY -= kSwingStep;
    swingPhaseX -= kSwingStep;
    if (swingPhaseY < kSwingBottom * size) {
        // The jump does not show: just before it the step is direction times about -76, and just
        // after it the reversed direction times 80, which has the same sign and nearly the same
        // size.
        swingPhaseY = kSwingTop * size;
        swingDirY = -swingDirY;
    }
    if (swingPhaseX < kSwingBottom * size) {
        swingPhaseX = kSwingTop * size;
        swingDirX = -swingDirX;
    }
    const float scale = 0.5f * kSwingStep / (2.0f * tile);
    // Dividing by the size cancels the size in the phase, so large and small swings share the same
    // top speed and a larger one takes longer.
    const engine::Vec2 step{static_cast<float>(swingDirX) / size * swingPhaseX * scale,
                            static_cast<float>(swingDirY) / size * swingPhaseY * scale};
    std::array<float, kChainLinks> shares{};
    const float parts = static_cast<float>(chainCount + 1);
    // The same shares as in placeChainLinks, which keeps the links evenly spread between platform
    // and anchor. Entries beyond chainCount are not used.
    for (std::size_t k = 0; k < kChainLinks; ++k) shares[k] = static_cast<float>(k + 1) / parts;
    moveWithChains(step, shares, 1.0f);
    return step;
}

void gamePlatform::rollRock() {
    // The other modes show a platform picture, which must not be replaced by a rock.
    if (!(ghoulTownMode || playMode == 2)) return;
    // The pictures change at frames 7, 14, 21 and 28; the one set at 28 stays through the wrap to
    // 0 until frame 7.
    rockFrame = (rockFrame + 1) % kRockCycle;
    switch (rockFrame) {
        case 7:
            setTexture("rockEnemyRound.png");
            break;
        case 14:
        case 28:
            setTexture("rockEnemyRound_2.png");
            break;
        case 21:
            setTexture("rockEnemyRound_3.png");
            break;
        default:
            break;
    }
}

// The counter runs from -10 to -1 and then from 10 to 1, twenty frames in all. The steps down add
// up to 55 / 11 = 5 points and the steps up to the same, so the platform ends at its old height.
float gamePlatform::dip() {
    const float step = static_cast<float>(dipCounter) / kDipDivisor;
    // The links give back a growing share of the dip down the chain; the anchor stays.
    constexpr std::array<float, kChainLinks> kLinkShares{0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    moveWithChains({0.0f, step}, kLinkShares, 1.0f);
    // Jumps over 0, which would end the dip at its lowest point.
    if (dipCounter == -1) {
        dipCounter = kDipTurn;
    } else if (dipCounter < 0) {
        ++dipCounter;
    } else {
        --dipCounter;
    }
    // A dip also sets a waiting swing going.
    swingMoving = true;
    return step;
}

// The steps of a route are relative, so the platform must stand at its starting place when the run
// begins again; its position is not changed here. Platforms of other kinds are left alone.
void gamePlatform::setPlatformAufStart() {
    LevelObjectRecord& record = objectRecord(this);
    if (static_cast<int>(record.kind) != kRoute) return;
    // The route and the chains stay as they were built; only the run starts again.
    forward = true;
    started = false;
    routeEndReached = false;
    segmentIndex = 0;
    segmentFrame = 0.0f;
    lapCount = 0;
    dipCounter = 0;
    // fallOnward has raised the speed by now, so an armed fall has to begin at 0.1 again.
    if (m_fallArmed) fallSpeed = kArmedFall;
    segmentFrames = tile;
    record.kind = 1.0f;
    record.speed = 1.0f;
    record.param = 1.0f;
}
