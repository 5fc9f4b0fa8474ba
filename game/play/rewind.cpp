/*
 * Keeps a ring of records of where the map and the hero stood, plays them back newest first when a
 * rewind is bought, and runs the bubble ride that carries the hero on to a landing place ahead.
 * calculateTimeBackArray is the step for recording and playback: it records while rewindActive is
 * false and takes records off while it is true. buytimeBack switches to playback and endRewind
 * switches back. The ride is separate: calculatePlayOnForward starts it, and BubbleControl moves
 * it one step a call until invincibleFrames equals 45 and the hero is set down. The helpers share
 * their state through the gameEngine they are given, so the order of their calls matters.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"
#include "objects/gamePlatform.h"
#include "play/heroPhysics.h"
#include "play/tickerSupport.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::Vec2;

// --- recording -------------------------------------------------------------------------------

constexpr float kGroundProbeSide = 5.0f;  // units left and right of the hero's x
// Compared with whole numbers, so in practice a move of 2 units is the first that counts.
constexpr float kSmallestMove = 1.0f;     // a move of this much or less records nothing
// Tile gids of the items layer that do not count as ground; gid 0 is an empty cell.
constexpr std::array<int, 5> kNotGround = {0, 6, 24, 60, 206};

// --- playback --------------------------------------------------------------------------------

constexpr int kRewindMinFrames = 8;
// buytimeBack puts both foot probes on this row, whatever row they held before.
constexpr int kFootProbeRow = 5;
// In ghoul mode the count is set to this value before each step adds one, so there this limit
// never holds a rewind back.
constexpr int kEndAfterFrames = 30;  // a rewind plays more than this many frames
constexpr std::uint8_t kTrailOpacity = 75;
constexpr float kTrailSeconds = 0.2f;
constexpr float kCloversAway = 1.4f;  // of the screen's height
constexpr int kZOverlay = 10;
constexpr float kOverlayInset = 20.0f;
constexpr float kOverlayFirstY = 0.725f;
constexpr float kOverlaySecondY = 0.4375f;
constexpr float kOverlayJitterFirstY = 0.75f;
constexpr float kOverlayJitterSecondY = 0.25f;
constexpr std::uint8_t kOverlayOpacity = 110;
constexpr float kOverlayFadeSeconds = 0.25f;
constexpr int kCrumbledStoneParam = 5;
constexpr std::int32_t kStoneWhole = 91;
constexpr std::uint32_t kCrumblingStoneGid = 42;
constexpr float kFarShare = 0.017f;
using designSize::kDesignWidth;
constexpr float kNearShare = 0.1f;
constexpr float kNearShareEdition1 = 0.05f;
constexpr float kNearRise = 0.27f;
using levelFacts::kZBehindWater;
using levelFacts::kZHero;

// --- the end of a rewind ---------------------------------------------------------------------

constexpr std::int32_t kRewindInvincible = 50;
constexpr float kClearSquare = 7.0f;  // tiles: enemies this near the hero go
// Enemies are moved here rather than removed, so their sprites stay in the enemies list.
constexpr float kFarAway = -999999.0f;
constexpr float kRollingPlatformParam = 30.0f;
constexpr float kSinkingPlatformSpeed = 70.0f;

// --- play-on ---------------------------------------------------------------------------------

constexpr float kBubbleHeroHeight = 0.625f;  // of the screen's height
// Must start above kBlinkAt, kFadeAt and kLandAt, since the ride's last stages are picked by
// comparing invincibleFrames with them.
constexpr std::int32_t kPlayOnInvincible = 450;
constexpr float kBubbleFadeIn = 0.5f;
constexpr std::int32_t kBubbleIdle = 450;
constexpr int kBobPeriod = 99;
constexpr int kBobRiseFrom = 50;
constexpr float kBubbleJumpSpeed = 3.5f;
constexpr float kBobStep = 0.1f;
constexpr float kBobMost = 0.8f;
constexpr float kSteerStep = 0.5f;
constexpr float kSteerRiseMost = 2.5f;
constexpr float kSteerSinkMost = -2.0f;
constexpr float kBubbleLowest = 80.0f;
constexpr float kBubbleBelowTop = 30.0f;
constexpr float kGoalFromRight = 165.0f;
constexpr float kGoalMapRows = 45.0f;
constexpr float kRightmostFromRight = 50.0f;
// This and the next two are compared for equality, so invincibleFrames has to take exactly these
// values; a step that skipped 45 would miss the landing.
constexpr std::int32_t kBlinkAt = 120;
constexpr std::int32_t kFadeAt = 60;
constexpr std::int32_t kLandAt = 45;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 4;
constexpr float kHeroFadeSeconds = 0.25f;
constexpr int kLandingColumns = 100;
constexpr float kDeepMapRows = 80.0f;
// The landing search starts this many rows below the bottom of the screen on deep maps.
constexpr int kLandingRowsBelow = 10;
constexpr std::array<int, 8> kNoLandingGround = {21, 22, 39, 116, 117, 230, 248, 259};
constexpr float kFlipSeconds = 0.125f;
constexpr std::int32_t kLandedInvincible = 179;
constexpr float kLandedFarAway = 100000000.0f;

[[nodiscard]] engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

[[nodiscard]] bool hasHat(const gameEngine& s) {
    return s.edition != 1 && s.edition != 2 && s.hatSprite != nullptr;
}

void moveBy(engine::Node* node, float dx, float dy) {
    if (node != nullptr) node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
}

// --- the ring --------------------------------------------------------------------------------

void appendRecord(gameEngine& s, const RewindRecord& record) {
    const std::size_t capacity = s.rewindRing.size();
    if (capacity == 0) return;
    s.rewindNewest = (s.rewindNewest + 1) % capacity;
    s.rewindRing[s.rewindNewest] = record;
    // Full, the ring drops its oldest record for the new one.
    s.rewindCount = std::min(s.rewindCount + 1, static_cast<std::int32_t>(capacity));
}

// Steps the index back without clearing the slot, which is what lets restoreNewest undo it. Adding
// the capacity before subtracting keeps the unsigned index from going below zero: with 100 slots,
// 0 becomes 99.
void dropNewest(gameEngine& s) {
    const std::size_t capacity = s.rewindRing.size();
    // An empty ring stays empty, so dropping from it does no harm to the index.
    if (s.rewindCount <= 0 || capacity == 0) {
        s.rewindCount = 0;
        return;
    }
    s.rewindNewest = (s.rewindNewest + capacity - 1) % capacity;
    s.rewindCount -= 1;
}

/// Takes back the record dropped last; its slot still holds it.
void restoreNewest(gameEngine& s) {
    const std::size_t capacity = s.rewindRing.size();
    if (capacity == 0 || s.rewindCount >= static_cast<std::int32_t>(capacity)) return;
    s.rewindNewest = (s.rewindNewest + 1) % capacity;
    s.rewindCount += 1;
}

// --- recording -------------------------------------------------------------------------------

[[nodiscard]] bool groundForRewind(int gid) {
    return std::find(kNotGround.begin(), kNotGround.end(), gid) == kNotGround.end();
}

/// The hero stands on solid ground under both sides of its feet, not in the air or on a platform.
[[nodiscard]] bool standsOnGround(const gameEngine& s) {
    if (s.jumpAirborne || s.fallAirborne || s.onPlatform) return false;
    const Vec2 h = hero::position(s);
    for (const float side : {-kGroundProbeSide, kGroundProbeSide}) {
        const TileCell cell = hero::below(hero::cellAt(s, {std::floor(h.x + side), h.y}));
        if (!groundForRewind(hero::itemsGid(s, cell))) return false;
    }
    return true;
}

// The comparison is with the last stored record, not the last frame, so slow drift adds up: from x
// 100, 101 stores nothing and 102 stores a record. A change of grounded counts by itself, so a
// ground mark is kept even when the hero stands still.
[[nodiscard]] bool movedOnFrom(const RewindRecord& a, const RewindRecord& b) {
    return std::fabs(a.mapX - b.mapX) > kSmallestMove || std::fabs(a.mapY - b.mapY) > kSmallestMove ||
           std::fabs(a.heroX - b.heroX) > kSmallestMove || std::fabs(a.heroY - b.heroY) > kSmallestMove ||
           a.grounded != b.grounded;
}

/// Ghoul mode: the first recorded frame after a rewind ends its look and brings the music back.
void removeRewindOverlays(gameEngine& s) {
    // Without this early way out the music would be resumed on each recorded frame.
    if (s.rewindSoundId == 0 && s.rewindSpriteA == nullptr && s.rewindSpriteB == nullptr) return;
    auto& audio = engine::AudioEngine::shared();
    audio.stop(s.rewindSoundId);
    s.rewindSoundId = 0;
    audio.resume(settings().getInt("BackgroundVariable"));
    for (engine::Sprite** overlay : {&s.rewindSpriteA, &s.rewindSpriteB}) {
        if (*overlay != nullptr) (*overlay)->removeFromParentAndCleanup(true);
        *overlay = nullptr;
    }
}

// Builds a record of this frame and stores it if it differs enough from the newest one. It also
// puts back what playback changed: the hat becomes opaque and the count of played frames returns
// to zero.
void recordFrame(gameEngine& s) {
    const bool ground = standsOnGround(s);
    bool recordedGround = ground;
    if (s.ghoulTownEnabled) {
        // In ghoul mode a ground frame is marked as grounded only while checkpointRestart is set,
        // and the flag is cleared below once that has happened. A stretch of standing therefore
        // gives one place to stop at, not a row of them.
        recordedGround = ground && s.checkpointRestart;
    } else {
        s.checkpointRestart = true;
    }
    // Places are cut to whole units, so playback can differ from the real path by less than one
    // unit.
    const Vec2 m = s.tileMap->getPosition();
    const Vec2 h = s.heroSprite->getPosition();
    const RewindRecord now{std::trunc(m.x), std::trunc(m.y), std::trunc(h.x),
                           std::trunc(h.y), recordedGround,  s.heroSprite->getScaleX(),
                           s.cameraOffsetY, s.heroState,     s.swimming};
    const RewindRecord* newest = s.newestRewindRecord();
    if (newest == nullptr || movedOnFrom(*newest, now)) appendRecord(s, now);
    if (hasHat(s)) s.hatSprite->setOpacity(255);
    s.rewindFrames = 0;
    if (!s.ghoulTownEnabled) return;
    // Cleared after the record is built; clearing it earlier would lose the ground mark of this
    // very frame.
    if (s.checkpointRestart && ground) s.checkpointRestart = false;
    removeRewindOverlays(s);
}

// --- playback --------------------------------------------------------------------------------

/// Frames by the recorded state code; codes without a row keep the picture.
struct StateFrames {
    int first;
    int last;
    const char* pattern;  // a plain name when `number` is 0
    int number;           // of the first code's frame
};
// The picture's number is the row's number plus the code's distance from the row's first code.
// Code 20 falls in the row from 19 to 23, so 7 + 20 - 19 gives Pim_Rope_0008.png. Codes 31 and 32
// both give Pim_Run_0008.png.
constexpr std::array<StateFrames, 10> kStateFrames = {{{1, 3, "Pim_Idle_%04d.png", 1},
                                                       {4, 6, "Pim_Jump_%04d.png", 1},
                                                       {7, 7, "Pim_Dead.png", 0},
                                                       {8, 13, "Pim_Swim_%04d.png", 1},
                                                       {14, 18, "Pim_Rope_%04d.png", 1},
                                                       {19, 23, "Pim_Rope_%04d.png", 7},
                                                       {24, 31, "Pim_Run_%04d.png", 1},
                                                       {32, 32, "Pim_Run_%04d.png", 8},
                                                       {33, 39, "Pim_Idle2_%04d.png", 1},
                                                       {40, 41, "Pim_Idle_%04d.png", 4}}};

void showStateFrame(gameEngine& s, int state) {
    for (const StateFrames& row : kStateFrames) {
        if (state < row.first || state > row.last) continue;
        if (row.number == 0) {
            hero::showFrame(s, row.pattern);
        } else {
            s.heroSprite->setSpriteFrame(ticker::frameName(row.pattern, row.number + state - row.first));
        }
        return;
    }
}

/// Edition 1 draws the played-back hero from its picture: falling or jumping while the height
/// changes, else the run's four pictures in turn.
void showEdition1Pose(gameEngine& s, const RewindRecord& r, const RewindRecord* older) {
    const float u = hero::tile(s);
    // With whole-number heights, a change of 1 gives 1.2 and keeps the run, while a change of 2
    // gives 2.2 and shows the jump picture.
    const float change = older != nullptr ? std::fabs(r.heroY - older->heroY) + 0.2f : 0.0f;
    if (change > 2.0f) {
        s.heroSprite->setTextureRect({u - 5.0f, 163.0f, 37.0f, 53.0f});
        return;
    }
    // Counts 0 to 24 and starts again. Steps 0 to 6, 7 to 12, 13 to 18 and 19 to 24 each show one
    // picture, so the first lasts one step longer than the others.
    s.runFrameCount = s.runFrameCount >= 24.0f ? 0.0f : s.runFrameCount + 1.0f;
    const int step = static_cast<int>(s.runFrameCount);
    const float x = step <= 6 || (step >= 13 && step <= 18) ? u - 7.0f : 182.0f;
    const float y = step <= 12 ? 1.0f : 2.0f * u + 1.0f;
    s.heroSprite->setTextureRect({x, y, 41.0f, 53.0f});
}

// Leaves a faint copy of the hero that fades and removes itself, so nothing else has to keep track
// of it. playBack calls it before moving the hero, so the copy carries the new picture at the
// place the hero is about to leave.
void leaveTrail(gameEngine& s) {
    const engine::Sprite& h = *s.heroSprite;
    engine::Sprite* trail = engine::Sprite::createWithSpriteFrame(h.getSpriteFrame());
    if (trail == nullptr) return;
    trail->setAnchorPoint(h.getAnchorPoint());
    trail->setPosition(h.getPosition());
    trail->setScaleX(h.getScaleX());
    trail->setScaleY(h.getScaleY());
    trail->setOpacity(kTrailOpacity);
    s.addChild(trail, h.getLocalZOrder());
    trail->runAction(
        engine::Sequence::create(engine::FadeTo::create(kTrailSeconds, 0), engine::RemoveSelf::create()));
}

/// Ghoul mode: the clovers go, two overlays jitter over the screen and the rewind sound plays.
void ghoulRewindLook(gameEngine& s) {
    for (engine::Sprite* clover : {s.shamrockSpriteA, s.shamrockSpriteB}) {
        if (clover == nullptr) continue;
        clover->setVisible(false);
        clover->setPositionY(kCloversAway * s.visibleHeight);
    }
    // playBack adds one to this right after, giving 31, so in ghoul mode the frame limit is met
    // from the first step and rewindMinFrames decides how early the rewind may stop.
    s.rewindFrames = kEndAfterFrames;
    // The sound's id marks the look as begun, also when the overlays' picture is missing.
    if (s.rewindSoundId == 0) {
        const float heights[] = {kOverlayFirstY, kOverlaySecondY};
        engine::Sprite** overlays[] = {&s.rewindSpriteA, &s.rewindSpriteB};
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* overlay = engine::Sprite::create("rewind.png");
            if (overlay == nullptr) continue;
            overlay->setPosition(overlay->getContentSize().width * 0.5f - kOverlayInset,
                                 heights[i] * s.visibleHeight);
            overlay->setOpacity(0);
            s.addChild(overlay, kZOverlay);
            overlay->runAction(engine::FadeTo::create(kOverlayFadeSeconds, kOverlayOpacity));
            *overlays[i] = overlay;
        }
        auto& audio = engine::AudioEngine::shared();
        audio.pause(settings().getInt("BackgroundVariable"));
        // With sound switched off it still plays at volume 0, because the id is needed as the mark
        // that the look has begun.
        s.rewindSoundId = audio.play("rewind.mp3", false, s.soundEnabled ? 1.0f : 0.0f);
        // An id of 0 would read as "not begun", and the next step would create a second pair of
        // overlays.
        if (s.rewindSoundId == 0) s.rewindSoundId = engine::kInvalidSoundId;
        return;
    }
    const struct {
        engine::Sprite* overlay;
        float height;
    } jitters[] = {{s.rewindSpriteA, kOverlayJitterFirstY}, {s.rewindSpriteB, kOverlayJitterSecondY}};
    for (const auto& j : jitters) {
        if (j.overlay == nullptr) continue;
        // A shake of 0 to 9 units against an inset of 20 keeps the overlay's left edge between 20
        // and 11 units outside the screen, so no gap shows there.
        const auto shake = static_cast<float>(engine::random() % 10);
        j.overlay->setPosition(j.overlay->getContentSize().width * 0.5f - kOverlayInset + shake,
                               j.height * s.visibleHeight);
    }
}

/// The world goes back to where the record saw it.
void shiftWorldTo(gameEngine& s, const RewindRecord& r) {
    const Vec2 m = s.tileMap->getPosition();
    const float dx = m.x - r.mapX;
    const float dy = m.y - r.mapY;
    s.shiftWorld(-dx, -dy);
    // Sets the map exactly on the record, so rounding in the shifts cannot build up over many
    // steps.
    s.tileMap->setPosition(r.mapX, r.mapY);
    for (engine::Node* platform : s.platforms) {
        const LevelObjectRecord* record = findObjectRecord(platform);
        // Platforms that moved up or down return to their starting height on the rewound map; a
        // startY of 0 leaves the platform where the shift put it.
        if (record != nullptr && record->startY != 0.0f) platform->setPositionY(r.mapY + record->startY);
    }
    const bool backgroundsMove =
        s.ghoulTownEnabled || !(s.levelType == 4 || s.levelType == 5 || s.levelType == 7 || s.levelType == 8);
    if (!backgroundsMove) return;
    if (s.visibleWidth > 0.0f) moveBy(s.farBackground, -kFarShare * dx * kDesignWidth / s.visibleWidth, 0.0f);
    float nearX = -kNearShare * dx;
    float nearY = -kNearRise * dy;
    if (s.edition == 1) {
        nearX = -kNearShareEdition1 * dx;
    } else if (s.ghoulTownEnabled && s.levelType == levelFacts::kUnderwaterLevel) {
        nearY = 0.0f;
    } else if (s.edition == 2 && s.levelType == 9) {
        nearX = nearY = 0.0f;
    }
    moveBy(s.backgroundA, nearX, nearY);
    moveBy(s.backgroundB, nearX, nearY);
    s.wrapNearBackground();
}

/// Crumbled stones stand whole again, each in the cell its record keeps (a stone's sprite may be
/// drawn off its cell).
void restoreCrumbledStones(gameEngine& s) {
    for (engine::Sprite* item : s.items) {
        LevelObjectRecord* record = findObjectRecord(item);
        if (record == nullptr || record->param != static_cast<float>(kCrumbledStoneParam)) continue;
        // For these stones startX and startY hold a column and a row, not a position in units.
        const TileCell cell{static_cast<int>(record->startX), static_cast<int>(record->startY)};
        // The record, the sprite and the tile must all agree before a stone is skipped. This runs
        // on each played step, so the test also saves setting whole stones again and again.
        const bool whole = record->state == kStoneWhole && item->isVisible() && item->getOpacity() == 255 &&
                           hero::itemsGid(s, cell) == static_cast<int>(kCrumblingStoneGid);
        if (whole) continue;
        record->state = kStoneWhole;
        item->setVisible(true);
        item->setOpacity(255);
        item->setSpriteFrame("stone_normal_damaged_01.png");
        if (s.itemsLayer != nullptr) {
            s.itemsLayer->setTileGID(kCrumblingStoneGid,
                                     {static_cast<float>(cell.column), static_cast<float>(cell.row)});
        }
    }
}

// Must run after shiftWorldTo, since the camera offset is mostly read from the map's new position.
void placeHeroAt(gameEngine& s, const RewindRecord& r) {
    engine::Sprite& h = *s.heroSprite;
    h.setPosition(r.heroX, r.heroY);
    // A scale of 0 would make the hero vanish, so a record without a facing leaves the present
    // one.
    if (r.facing != 0.0f) h.setScaleX(r.facing);
    s.cameraOffsetY = s.edition == 1 && !s.ghoulTownEnabled ? r.cameraOffset : s.tileMap->getPositionY();
    s.swimming = r.swimming;
    h.setLocalZOrder(s.swimming == 0 || s.levelType == levelFacts::kUnderwaterLevel ? kZHero : kZBehindWater);
}

// `side` is the reach in each direction, not the full width: 7 tiles of 32 units reach 224 units
// to either side, and an enemy exactly at that distance is outside.
[[nodiscard]] bool squaresMeet(const Vec2& a, const Vec2& b, float side) {
    return std::fabs(a.x - b.x) < side && std::fabs(a.y - b.y) < side;
}

[[nodiscard]] bool keptByRewind(float kind) {
    return kind == 1.0f || kind == 14.0f || kind == 15.0f || kind == 17.0f || kind == 26.0f || kind == 29.0f;
}

void sendAway(gameEngine& s, engine::Sprite& enemy, float to) {
    const int tag = enemy.getTag();
    enemy.setPosition(to, to);
    // The invalid tag is what untagged nodes carry, so matching on it would send every untagged
    // enemy away together.
    if (tag == engine::Node::kInvalidTag) return;
    // The other parts of the same creature go with it.
    for (engine::Sprite* other : s.enemies) {
        if (other != nullptr && other != &enemy && other->getTag() == tag) other->setPosition(to, to);
    }
}

/// What stood near the hero when it died is gone when the rewind lets it go on.
void clearEnemiesAround(gameEngine& s) {
    const Vec2 h = hero::position(s);
    const float side = kClearSquare * hero::tile(s);
    s.enemies.forEach([&](engine::Sprite* enemy) {
        LevelObjectRecord& r = objectRecord(enemy);
        if (keptByRewind(r.kind) || !squaresMeet(enemy->getPosition(), h, side)) return;
        // The kind changes before enemydead is called, so that call is given 12 and not 9.
        if (r.kind == 9.0f && r.switchB) r.kind = 12.0f;
        if (s.ghoulTownEnabled) s.enemydead(enemy->getPosition(), 3, static_cast<int>(r.kind), r.param);
        sendAway(s, *enemy, kFarAway);
        s.bossBeetleGone(enemy);  // out of play: the boss may send another
    });
}

// Runs after the map has been put back, as the platforms placed here are measured from the map's
// position.
void resetPlatforms(gameEngine& s) {
    const Vec2 m = s.tileMap->getPosition();
    for (engine::Node* node : s.platforms) {
        LevelObjectRecord* r = findObjectRecord(node);
        if (r == nullptr) continue;
        if (r->kind == 3.0f) {
            // The sign is kept and just the size is set again, so -12 becomes -30; a param of 0 is
            // left alone.
            if (r->param > 0.0f) r->param = kRollingPlatformParam;
            if (r->param < 0.0f) r->param = -kRollingPlatformParam;
        } else if (r->kind == 5.0f) {
            r->speed = kSinkingPlatformSpeed;
            r->param = 0.0f;
        } else if (r->kind == 1.0f && s.ghoulTownEnabled && r->startY != 0.0f) {
            if (auto* platform = dynamic_cast<gamePlatform*>(node)) platform->setPlatformAufStart();
            node->setPosition(m.x + r->startX + s.tileUnit, m.y + r->startY);
        }
    }
}

/// The rewind hands the hero back to the player: protected for a moment, falling, with nothing
/// dangerous in reach.
void endRewind(gameEngine& s) {
    s.rewindActive = false;
    resetPlatforms(s);
    // Taking the larger value means longer protection already running is not cut short.
    s.invincibleFrames = std::max(s.invincibleFrames, kRewindInvincible);
    s.onRope = false;
    s.runSpeedRight = 0.0f;
    s.runSpeedLeft = 0.0f;
    s.jumpAirborne = false;
    s.fallAirborne = true;
    engine::Sprite& h = *s.heroSprite;
    const float u = hero::tile(s);
    // Lifts the hero one tile so that it falls onto the ground again. Ghoul mode takes half a tile
    // back below, which leaves a lift of half a tile.
    h.setPositionY(h.getPositionY() + u);
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->startBGSound();
    hero::showPose(s, hero::Pose::Idle);
    h.setVisible(true);
    s.turnStartX = 0.0f;
    if (s.ghoulTownEnabled) {
        // Puts back the record just played, so the place where this rewind ended stays in the ring
        // for a later one.
        restoreNewest(s);
        hero::showFrame(s, "Pim_Jump_0002.png");
        s.heroState = heroStates::kFalling;
        h.setPositionY(h.getPositionY() - u / 2.0f);
    }
    // Comes last because it measures from the hero's final, lifted position.
    clearEnemiesAround(s);
}

// Plays one record: picture first, then trail, world, stones and hero. The world goes before the
// hero because the hero's camera offset depends on it.
void playBack(gameEngine& s) {
    if (s.ghoulTownEnabled) ghoulRewindLook(s);
    const RewindRecord* newest = s.newestRewindRecord();
    if (newest == nullptr) {
        // The records ran out before the rewind found its end: it ends here all the same.
        endRewind(s);
        return;
    }
    // Copied, because the pointer leads into the ring itself.
    const RewindRecord r = *newest;
    // Dropped before the pose is chosen, so that newestRewindRecord then gives the older neighbour
    // to compare heights with.
    dropNewest(s);
    s.rewindMinFrames -= 1;
    s.rewindFrames += 1;
    if (hasHat(s)) s.hatSprite->setOpacity(0);
    if (s.edition == 1) {
        showEdition1Pose(s, r, s.newestRewindRecord());
    } else {
        showStateFrame(s, r.heroState);
    }
    s.heroState = r.heroState;
    leaveTrail(s);
    shiftWorldTo(s, r);
    restoreCrumbledStones(s);
    placeHeroAt(s, r);
    const bool stopsOnGround = r.grounded || s.levelType == levelFacts::kUnderwaterLevel;
    // In ghoul mode the eighth record is the earliest that can end a rewind, as rewindMinFrames
    // counts from 8 down to 0. Otherwise the limit of 30 frames decides, and the 31st is the
    // earliest. When the ring empties sooner, the next call ends the rewind.
    const bool mayEnd = s.rewindCount == 0 || (stopsOnGround && s.rewindMinFrames <= 0);
    if (mayEnd && s.rewindFrames > kEndAfterFrames) endRewind(s);
}

// --- the bubble ride -------------------------------------------------------------------------

void steerBubble(gameEngine& s) {
    float v = s.bubbleRiseSpeed;
    // At 450 the remainder is 54, so the ride begins by rising; at 445 it is 49 and the bubble
    // sinks.
    const bool rises = s.bubbleHold ? s.invincibleFrames % kBobPeriod >= kBobRiseFrom : s.jumpAirborne;
    const float step = s.bubbleHold ? kBobStep : kSteerStep;
    if (rises) {
        s.jumpAirborne = true;
        s.jumpSpeed = kBubbleJumpSpeed;
        v = std::min(v + step, s.bubbleHold ? kBobMost : kSteerRiseMost);
        hero::showFrame(s, "Pim_Jump_0001.png");
    } else {
        if (s.bubbleHold) s.jumpAirborne = false;
        // Runs just at the change from rising to sinking, since jumpSpeed is set to 0 right after.
        if (s.jumpSpeed != 0.0f) s.stepY = 0.0f;
        s.jumpSpeed = 0.0f;
        v = std::max(v - step, s.bubbleHold ? -kBobMost : kSteerSinkMost);
        hero::showFrame(s, "Pim_Jump_0002.png");
    }
    s.bubbleRiseSpeed = v;
}

// A cell leaves room if its items tile is empty, if its info gid is 121 to 124, or if water gid
// 169 is in it or in the cell above.
[[nodiscard]] bool freeForLanding(const gameEngine& s, const TileCell& cell) {
    const int info = hero::infoGid(s, cell);
    return hero::itemsGid(s, cell) == 0 || (info >= 121 && info <= 124) || hero::waterGid(s, cell) == 169 ||
           hero::waterGid(s, {cell.column, cell.row - 1}) == 169;
}

[[nodiscard]] bool landingGround(const gameEngine& s, const TileCell& cell) {
    const int gid = hero::itemsGid(s, cell);
    return gid != 0 &&
           std::find(kNoLandingGround.begin(), kNoLandingGround.end(), gid) == kNoLandingGround.end();
}

/// The first ground ahead with room for the hero above it; the ride sets the hero down there.
void findLanding(gameEngine& s) {
    const Vec2 h = hero::position(s);
    const Vec2 m = hero::mapOrigin(s);
    const float u = hero::tile(s);
    const int rows = static_cast<int>(hero::mapRows(s));
    int lowest = 0;  // rows counted from the map's bottom
    if (static_cast<float>(rows) >= kDeepMapRows && m.y < 0.0f) {
        // A map at y -1600 with 32-unit tiles has 50 rows under the screen, so the search starts
        // at row 40. This keeps it from choosing ground far below the view.
        lowest = std::max(0, static_cast<int>(std::floor(-m.y / u)) - kLandingRowsBelow);
    }
    const int heroColumn = hero::cellAt(s, h).column;
    s.landingOffsetX = 0.0f;
    s.landingY = h.y;
    for (int k = 0; k < kLandingColumns; ++k) {
        const int column = heroColumn + k;
        // The margin of 2 keeps both cells above the ground inside the map: at the last value the
        // upper one is row 0.
        for (int fromBottom = lowest; fromBottom + 2 < rows; ++fromBottom) {
            const TileCell ground{column, rows - 1 - fromBottom};
            if (!landingGround(s, ground) || !freeForLanding(s, {column, ground.row - 1}) ||
                !freeForLanding(s, {column, ground.row - 2})) {
                continue;
            }
            // This is the middle of the cell above the ground. With fromBottom 4 and 32-unit tiles
            // the ground ends at 160 and the middle is 176; without the tablet case half a tile
            // comes off, giving 160.
            const float centre = (static_cast<float>(fromBottom) + 1.5f) * u;
            const bool tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
            s.landingOffsetX = static_cast<float>(k) * u;
            s.landingY = m.y + centre - (tablet ? 0.0f : u / 2.0f);
            return;
        }
    }
}

[[nodiscard]] bool keptByLanding(const gameEngine& s, float kind) {
    return kind == 1.0f || kind == 14.0f || kind == 15.0f || kind == 26.0f || kind == 29.0f ||
           (s.ghoulTownEnabled && kind == 22.0f);
}

/// The first enemy where the hero lands goes (spike plants only move aside).
void clearLandingPlace(gameEngine& s) {
    const Vec2 h = hero::position(s);
    const float side = kClearSquare * hero::tile(s);
    s.enemies.forEach([&](engine::Sprite* enemy) {
        LevelObjectRecord& r = objectRecord(enemy);
        if (keptByLanding(s, r.kind) || !squaresMeet(enemy->getPosition(), h, side)) return true;
        if (r.kind == 17.0f) {
            enemy->setPosition(kLandedFarAway, kLandedFarAway);
            return true;
        }
        if (r.kind == 9.0f && r.switchB) r.kind = 12.0f;
        s.enemydead(enemy->getPosition(), 3, static_cast<int>(r.kind), r.param);
        enemy->setPosition(kLandedFarAway, kLandedFarAway);
        s.bossBeetleGone(enemy);
        return false;
    });
}

// findLanding has to run before the hero moves, because it searches from the present column, and
// clearLandingPlace after, because it clears around the new place.
void landFromBubble(gameEngine& s) {
    engine::Sprite& h = *s.heroSprite;
    hero::playEffect(s, "EndBubbleBoost");
    s.bubbleHold = false;
    s.runFrames = 0;
    h.runAction(engine::FadeIn::create(kHeroFadeSeconds));
    findLanding(s);
    const float x = h.getScaleX();
    const float y = h.getScaleY();
    // Turns the hero over and back twice in half a second and ends on the scale it began with. The
    // callback holds s by reference, so s must outlive the action.
    h.runAction(engine::Sequence::create(
        engine::ScaleTo::create(kFlipSeconds, -x, y), engine::ScaleTo::create(kFlipSeconds, x, y),
        engine::ScaleTo::create(kFlipSeconds, -x, y), engine::ScaleTo::create(kFlipSeconds, x, y),
        engine::CallFunc::create([&s] { s.turnStartX = 0.0f; })));
    h.setPosition(h.getPositionX() + s.landingOffsetX + hero::tile(s) / 2.0f, s.landingY);
    s.inBubble = false;
    s.invincibleFrames = kLandedInvincible;
    (void)s.stopMovement();
    // BubbleControl sets swimming to 0 on each step of the ride, so an underwater level needs it
    // set again here.
    if (s.levelType == levelFacts::kUnderwaterLevel) s.swimming = 1;
    clearLandingPlace(s);
}

}  // namespace

// Returns null when no record is left. The pointer leads into the ring, so it must not be kept
// across an append or a change of the ring's size.
const RewindRecord* gameEngine::newestRewindRecord() const {
    if (rewindCount <= 0 || rewindNewest >= rewindRing.size()) return nullptr;
    return &rewindRing[rewindNewest];
}

void gameEngine::calculateTimeBackArray() {
    if (heroSprite == nullptr || tileMap == nullptr) return;
    if (!rewindActive) {
        recordFrame(*this);
        return;
    }
    playBack(*this);
    if (!ghoulTownEnabled) return;
    // Ghoul mode rewinds at double speed: every other step runs twice.
    rewindStepCounter += 1;
    // The inner call makes the counter odd again, so the recursion goes one level deep. A call
    // that starts on an odd count thus plays two records. If the first of them ended the rewind,
    // the inner call records a frame instead.
    if (rewindStepCounter % 2 == 0) calculateTimeBackArray();
}

// Only prepares the rewind; the records are played by later calls of calculateTimeBackArray.
void gameEngine::buytimeBack() {
    runSpeedRight = 0.0f;
    runSpeedLeft = 0.0f;
    jumpAirborne = false;
    fallAirborne = false;
    probeFootLeft.row = kFootProbeRow;
    probeFootRight.row = kFootProbeRow;
    rewindActive = true;
    rewindMinFrames = kRewindMinFrames;
    if (heroSprite == nullptr) return;
    // The hop out of the level stops: the records place the hero from now on.
    heroSprite->stopAllActions();
    // Measured from the map's origin, so the column does not depend on how far the level has
    // scrolled.
    rewindStartColumn = static_cast<std::int32_t>((heroSprite->getPositionX() - hero::mapOrigin(*this).x) /
                                                  hero::tile(*this));
}

// Clears movement, rope and wall states left from before, so that none of them acts on the hero
// during the ride.
void gameEngine::calculatePlayOnForward() {
    hero::playEffect(*this, "StartBubbleBoost");
    if (bubbleSprite != nullptr) {
        bubbleSprite->setVisible(true);
        bubbleSprite->runAction(engine::FadeIn::create(kBubbleFadeIn));
    }
    inBubble = true;
    bubbleHold = true;
    // The moment of death is not played back by a later rewind.
    dropNewest(*this);
    if (heroSprite != nullptr) {
        heroSprite->stopAllActions();
        heroSprite->setPositionY(kBubbleHeroHeight * visibleHeight);
    }
    heroState = heroStates::kFalling;
    invincibleFrames = kPlayOnInvincible;
    if (hasHat(*this)) hatSprite->setOpacity(0);
    runSpeedRight = 0.0f;
    runSpeedLeft = 0.0f;
    jumpAirborne = false;
    fallAirborne = true;
    onRope = false;
    stepY = 0.0f;
    turnStartX = 0.0f;
    ropeIndex = -1;
    wallLeft = false;
    wallRight = false;
    if (heroSprite == nullptr) return;
    // Copying the vertical scale undoes a mirrored or half-finished turn, as stopAllActions may
    // have cut one short.
    heroSprite->setScaleX(heroSprite->getScaleY());
    heroSprite->setOpacity(255);
}

// Does nothing unless a ride is running. Swimming and falling are cleared on each step, so the
// bubble's own speed sets the height.
void gameEngine::BubbleControl() {
    if (!inBubble || heroSprite == nullptr || tileMap == nullptr) return;
    tapToContinueCount = kBubbleIdle;
    swimming = 0;
    fallAirborne = false;
    steerBubble(*this);
    engine::Sprite& h = *heroSprite;
    const float y =
        std::clamp(h.getPositionY() + bubbleRiseSpeed, kBubbleLowest, visibleHeight - kBubbleBelowTop);
    h.setPositionY(y);
    // On maps of fewer than 45 rows, coming within 165 units of the right edge asks for the goal;
    // the hero itself is held 50 units from that edge.
    if (h.getPositionX() > visibleWidth - kGoalFromRight && hero::mapRows(*this) < kGoalMapRows)
        goalRequest = true;
    h.setPositionX(std::min(h.getPositionX(), visibleWidth - kRightmostFromRight));
    if (invincibleFrames == kBlinkAt) {
        h.runAction(engine::Blink::create(kBlinkSeconds, kBlinks));
    } else if (invincibleFrames == kFadeAt) {
        h.runAction(engine::FadeOut::create(kHeroFadeSeconds));
    } else if (invincibleFrames == kLandAt) {
        landFromBubble(*this);
    }
}
