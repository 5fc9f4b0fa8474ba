/*
 * Runs a boss fight from the move into the arena to the win. StartBossFight shifts hero, map and
 * the things that scroll with it. From then on calcEndGegner advances the boss one tick at a time,
 * and endGegnerHelp gives it a new speed and moves it one step. The progress lives in the boss's
 * LevelObjectRecord: `aux` and `param` are step counters, `speed` carries the direction in its
 * sign, and their exact use differs by boss kind. Health is read from the interface's boss bar,
 * and once it falls below the beaten mark bossDeath can take over the tick from the normal
 * behaviour.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "hud/gameTutorial.h"
#include "level/LevelObjectRecord.h"
#include "level/levelFacts.h"
#include "play/heroPhysics.h"
#include "play/tickerSupport.h"

#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using engine::Vec2;

// --- the arena -------------------------------------------------------------------------------

using levelFacts::kWizardLevel;
constexpr int kTutorialLevel = 10;
constexpr int kBossTutorial = 6;
using levelFacts::kZTutorial;
constexpr int kTreeLevel = 8;
constexpr int kLateArenaLevel = 160;  // from here the arena of the other editions lies further on
constexpr float kGoalShift = 850.0f;
constexpr int kCameraSettleRuns = 100;
constexpr int kZSign = 1;
constexpr float kSignPause = 3.0f;
constexpr float kSignPulse = 0.1f;
constexpr float kSignPulseScale = 1.1f;

// --- the boss's death ------------------------------------------------------------------------

constexpr float kDeathStart = 10.0f;  // `param` of a beaten boss
// Compared with `param`, which runs 10 ahead of the picture number: step 22 shows death frame 12.
constexpr float kGuardianLastFrame = 22.0f;
// Tested with ==, so `param` has to count up in whole steps to hit it.
constexpr float kPuffsAt = 19.0f;
// A death that starts at 10 therefore takes 40 ticks until the level counts as won, long after the
// last death picture.
constexpr float kWonAt = 50.0f;
constexpr int kDeathPuffs = 8;
constexpr int kZDeathPuff = 5;
constexpr float kPuffDelayStep = 0.25f;
constexpr int kZGem = 2;
constexpr float kGemRiseSeconds = 3.0f;
constexpr float kShineTurnSeconds = 30.0f;
constexpr float kShineTurn = 1080.0f;
constexpr float kHeroFadeOnWin = 1.0f;
constexpr float kHeroFadeOnWizardWin = 5.0f;

// --- the wizard ------------------------------------------------------------------------------

constexpr int kCastLength = 25;  // `aux` runs 1 .. 25
constexpr int kCastSound = 1;
constexpr int kCastFire = 14;
constexpr int kCastTurn = 13;  // the cast plays back from here
// `aux` values from here on mean taking off. They lie well above kCastLength, so one counter can
// serve both the cast and the lift-off.
constexpr int kLiftOff = 50;
constexpr int kLiftOffLastFrame = 55;
// Lift-off covers `aux` 50 to 66, or 16 ticks. Its pictures end at 55 and the last one stays up
// for the rest.
constexpr int kFliesAt = 66;
constexpr float kHalfHealth = 0.5f;
constexpr float kThreeQuarterHealth = 0.75f;
constexpr float kWizardFast = 1.5f;
constexpr float kWizardSlow = 1.0f;
constexpr float kLightningSide = 2.2f;  // tiles
constexpr float kLightningStart = 2.3f;
constexpr float kLightningAim = 1.3f;
constexpr float kLightningSpeed = 4.0f;
constexpr float kHighBlocks = 5000.0f;  // map y of the wizard's tower blocks
constexpr float kBrokenBlockAway = 90000.0f;
constexpr float kLiftOffRise = 5.0f;
constexpr float kDegrees = 57.29578f;

// --- the guardian and the first boss ---------------------------------------------------------

constexpr float kGuardianSpeed = 0.75f;
// Added per unit of `param`: 0 gives 0.75, 1 gives 1.25, 2 gives 1.75, and from 3 on
// kGuardianFastest applies.
constexpr float kGuardianSpeedPerHit = 0.5f;
constexpr float kGuardianFastest = 2.25f;
constexpr float kBossSpeed = 2.25f;
constexpr int kSpinStep = 80;
// Each of these steps halves the speed that the spin doubled: 2.25 becomes 4.5 at step 80, 2.25 at
// 88 and 1.125 at 91, before the stun at 95 sets it to zero.
constexpr int kSlowSteps[] = {88, 91};
constexpr int kStunStep = 95;
constexpr int kCycleEnd = 136;
constexpr int kCycleEndGhoul = 140;
// Steps are counted up before they are compared, and a cycle starts at 1, so 2 is the earliest
// step that can match.
constexpr int kAttackSteps[] = {2, 13, 22};
constexpr float kSwordRise = 3.5f;  // tiles
constexpr float kSwordRiseGhoul = 1.55f;
constexpr float kSwordSideGhoul = 25.0f;
constexpr float kSwordSpeed = 5.5f;
constexpr float kSwordTurnSeconds = 1.0f;
constexpr float kWaveSpeed = 3.0f;
constexpr float kWaveRise = 22.0f;
constexpr float kWaveNear = 8.0f;
constexpr float kWaveFar = 77.0f;
constexpr float kSingleWaveRise = 10.0f;
constexpr float kSingleWaveSpeed = 6.0f;
constexpr int kZProjectile = 2;
constexpr int kZLightning = 1;

enum class BossKind { Guardian, Wizard, First };
enum class Attack { None, Sword, GroundWaves, SingleWave };

/// The first boss's attack on its attack steps, by level; levels not listed throw the sword.
struct AttackRow {
    int level;
    bool ghoul;
    Attack attack;
    bool thunder;  // the thunderbolt sounds first
};
// Looked up by level and ghoul flag together, so level 20 throws the sword normally but sends
// ground waves in ghoul mode. A row with Attack::None is not the same as a missing row, which
// falls back to the sword.
constexpr AttackRow kAttacks[] = {
    {20, false, Attack::Sword, false},        {120, false, Attack::Sword, false},
    {220, false, Attack::Sword, false},       {40, false, Attack::GroundWaves, false},
    {140, false, Attack::GroundWaves, false}, {240, false, Attack::GroundWaves, false},
    {80, false, Attack::SingleWave, false},   {180, false, Attack::SingleWave, false},
    {100, false, Attack::Sword, true},        {200, false, Attack::Sword, true},
    {60, false, Attack::None, false},         {160, false, Attack::None, false},
    {10, true, Attack::Sword, false},         {60, true, Attack::Sword, false},
    {20, true, Attack::GroundWaves, false},   {70, true, Attack::GroundWaves, false},
    {40, true, Attack::SingleWave, false},    {90, true, Attack::SingleWave, false},
    {50, true, Attack::Sword, true},          {100, true, Attack::Sword, true},
    {30, true, Attack::None, false},          {80, true, Attack::None, false},
};

/// The last death step of the first boss in ghoul mode, by level.
struct DeathRow {
    int levelA;
    int levelB;
    float lastStep;
};
// Both levels of a row share one death length. The last picture is the step minus 10, so 39 ends
// on frame 29.
constexpr DeathRow kGhoulDeaths[] = {{20, 70, 30.0f}, {30, 80, 27.0f}, {40, 90, 31.0f}, {50, 100, 39.0f}};
constexpr float kLastDeathStep = 19.0f;
constexpr float kLastDeathStepGhoul = 20.0f;

// Without an interface the level is 0, which matches no row of the attack or death tables, so
// their defaults apply.
[[nodiscard]] int levelNumber() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr ? gui->levelNumber : 0;
}

// The bar's scale serves as the health, 1 being full. Without an interface the boss counts as
// unhurt, which keeps the half and three-quarter thresholds from triggering.
[[nodiscard]] float bossHealth() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr ? gui->bossBarScale : 1.0f;
}

[[nodiscard]] bool interfacePaused() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr && gui->busyFlag;
}

// Edition 2 has the wizard on one level and the guardian on its other levels; the remaining
// editions have the first boss, whatever the level.
[[nodiscard]] BossKind bossKind(const gameEngine& s, int level) {
    if (s.edition != 2) return BossKind::First;
    return level == kWizardLevel ? BossKind::Wizard : BossKind::Guardian;
}

/// The bosses' pictures look left: a positive horizontal scale faces left.
[[nodiscard]] bool facesLeft(const engine::Node& boss) { return boss.getScaleX() >= 0.0f; }
/// The sign of a speed that moves the boss the way it faces (it moves by minus its speed).
[[nodiscard]] float facingSign(const engine::Node& boss) { return facesLeft(boss) ? 1.0f : -1.0f; }

[[nodiscard]] bool isGhoulLevel(const gameEngine& s, int a, int b) {
    const int level = levelNumber();
    return s.ghoulTownEnabled && (level == a || level == b);
}

/// A sheet frame, or the picture of that name; null when neither is there.
engine::Sprite* picture(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name)) {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    return engine::Sprite::create(name);
}

/// Shows a sheet frame; a boss sheet without it leaves the picture as it is.
void showNamed(engine::Sprite& sprite, const std::string& name) {
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name)) sprite.setSpriteFrame(name);
}

void showFrame(engine::Sprite& sprite, const char* pattern, int number) {
    showNamed(sprite, ticker::frameName(pattern, number));
}

/// Frames `pattern` first .. last played `loops` times at `delay` a frame; null without frames.
engine::Animate* frames(const char* pattern, int first, int last, float delay, unsigned loops) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> list;
    // Missing numbers are skipped, not treated as an error, so the animation may turn out shorter
    // than last - first + 1 frames.
    for (int n = first; n <= last; ++n) {
        const std::string& name = ticker::frameName(pattern, n);
        if (cache.hasSpriteFrame(name)) list.push_back(cache.getSpriteFrameByName(name));
    }
    if (list.empty()) return nullptr;
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(list, delay, loops));
}

// The arm is recognised only as the first child that is a sprite. Adding another sprite child
// ahead of it would make this return the wrong node.
engine::Sprite* guardianArm(const engine::Sprite& guardian) {
    for (engine::Node* child : guardian.getChildren()) {
        if (auto* arm = dynamic_cast<engine::Sprite*>(child)) return arm;
    }
    return nullptr;
}

void playEffect(const gameEngine& s, const char* name) { hero::playEffect(s, name); }

// --- the arena -------------------------------------------------------------------------------

/// Where the arena puts hero, map and scroll bounds; the map's move is what the rest moves by.
struct Arena {
    Vec2 hero;
    float mapX = 0.0f;
    float mapY = 0.0f;
    // When false, `mapY` is ignored and the map keeps its height.
    bool movesMapY = false;
    float scrollEndX = 0.0f;
    float scrollStartX = 0.0f;
};

// The order of the tests matters: edition 2 is settled first, then ghoul mode, and only then does
// the level choose between the early and the late arena. Positions given in tiles scale with the
// tile size: at 32 units a tile, -280.5 tiles puts the map at x -8976. The map's x is negative
// because the map slides left to bring its far end into view.
[[nodiscard]] Arena arenaOf(const gameEngine& s, int level) {
    const float t = hero::tile(s);
    if (s.edition == 2 && level == kWizardLevel)
        return {{96.0f, 44.0f}, -329.5f, -5061.0f, true, -52.0f * t, 30.25f * t};
    if (s.edition == 2) return {{105.0f, 125.0f}, -7279.0f, 0.0f, false, -7505.0f, -7270.0f};
    if (s.ghoulTownEnabled) return {{105.0f, 105.0f}, -280.5f * t, 0.0f, false, -323.5f * t, -279.0f * t};
    if (level < kLateArenaLevel) return {{105.0f, 95.0f}, -280.5f * t, 0.0f, false, -288.0f * t, -279.0f * t};
    return {{105.0f, 95.0f}, -301.5f * t, 0.0f, false, -309.0f * t, -300.0f * t};
}

void addBossSign(gameEngine& s) {
    const gameGUI* gui = gameGUI::sharedInstance();
    // The interface offers no second sign variant: its flag reads as clear.
    const bool secondVariant = false;
    const char* name = nullptr;
    // A `heroPower` of 1 selects sign a. Any other value, or no interface, leads to sign c.
    if (gui != nullptr && gui->heroPower == 1) {
        name = secondVariant ? "BossSign_b.png" : "BossSign_a.png";
    } else if (!secondVariant) {
        name = "BossSign_c.png";
    }
    if (name == nullptr) return;
    engine::Sprite* sign = picture(name);
    if (sign == nullptr) return;
    const float t = hero::tile(s);
    sign->setPosition(301.5f * t, 4.5f * t + 28.5f);
    s.tileMap->addChild(sign, kZSign);
    // One round lasts 3.4 seconds: a rest of 3, then two quick swells of 0.2 each. The sign is a
    // child of the map and so scrolls with it.
    sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kSignPause), engine::ScaleTo::create(kSignPulse, kSignPulseScale),
        engine::ScaleTo::create(kSignPulse, 1.0f), engine::ScaleTo::create(kSignPulse, kSignPulseScale),
        engine::ScaleTo::create(kSignPulse, 1.0f))));
}

// Edition 2 gets only a tree, and only on one level. Late arenas outside ghoul mode stay bare. The
// sign goes up in the remaining cases, and ghoul mode also swaps the backdrop.
void arenaScenery(gameEngine& s, int level) {
    if (s.edition == 2) {
        if (level != kTreeLevel) return;
        if (engine::Sprite* tree = picture("Tree.png")) {
            tree->setPosition(7750.0f, 3.0f * hero::tile(s));
            tree->setAnchorPoint({0.5f, 0.0f});
            tree->setScale(1.09f);
            s.tileMap->addChild(tree);
        }
        return;
    }
    if (level >= kLateArenaLevel && !s.ghoulTownEnabled) return;
    if (s.ghoulTownEnabled) {
        // This sprite never enters the scene; it only loads the picture whose texture and
        // rectangle are handed to the existing far background. The two near halves are hidden
        // afterwards, even if the picture could not be loaded.
        engine::Sprite* sky = engine::Sprite::create("BossBackground.png");
        if (sky != nullptr && s.farBackground != nullptr) {
            s.farBackground->setTexture(sky->getTexture());
            s.farBackground->setTextureRect(sky->getTextureRect());
        }
        for (engine::Sprite* half : {s.backgroundA, s.backgroundB}) {
            if (half != nullptr) half->setVisible(false);
        }
    }
    addBossSign(s);
}

/// Everything the camera moves follows the map into the arena; the goal goes its own way.
void followMap(gameEngine& s, float o, float u) {
    // `o` and `u` are old minus new map position, so their negative is the map's own move: from x
    // -100 to -1100 gives o = 1000 and a shift of -1000.
    const Vec2 by{-o, -u};
    const auto shift = [&s, &by](engine::Node* node) {
        // Children of the map have already moved with it; shifting them here as well would move
        // them twice.
        if (node != nullptr && node->getParent() != s.tileMap) node->setPosition(node->getPosition() + by);
    };
    for (engine::Node* node : s.enemies) shift(node);
    for (engine::Node* node : s.platforms) shift(node);
    for (engine::Node* node : s.waterLayers) shift(node);
    for (engine::Node* node : s.portals) shift(node);
    shift(s.rainbowSprite);
    // The goal moves left by a fixed distance instead of the map's, without the parent check, but
    // shares the vertical move.
    if (s.goal != nullptr) s.goal->setPosition(s.goal->getPosition() + Vec2{-kGoalShift, -u});
}

void arenaBackgrounds(gameEngine& s, float o) {
    if (s.farBackground != nullptr) {
        // 240 of 480 and 160 of 320 are halves, so this centres the backdrop in the visible area
        // at any size.
        s.farBackground->setPosition(240.0f * s.visibleWidth / 480.0f, 160.0f * s.visibleHeight / 320.0f);
    }
    if (s.levelType == 7) return;
    for (engine::Sprite* half : {s.backgroundA, s.backgroundB}) {
        // The near background moves at a tenth of the map's distance: a map move of 5000 shifts
        // both halves by 500. The wrap comes after the loop so that it sees both halves in their
        // new places.
        if (half != nullptr) half->setPositionX(half->getPositionX() - 0.1f * o);
    }
    s.wrapNearBackground();
}

// --- the boss's death ------------------------------------------------------------------------

void gemOutOfGuardian(gameEngine& s, const engine::Sprite& guardian) {
    playEffect(s, "KillGuardian");
    playEffect(s, "GemOutOfGuardian");
    const float t = hero::tile(s);
    // The gem will be a child of the map, so the map's origin is taken off the guardian's scene
    // position. It appears one tile to the side the guardian faces and two tiles up, then rises
    // two more.
    const Vec2 at =
        guardian.getPosition() - hero::mapOrigin(s) + Vec2{facesLeft(guardian) ? -t : t, 2.0f * t};
    s.goalGem = picture("Gem_0001.png");
    s.goalGemShine = picture("Gem_shine.png");
    // Gem and shine are placed alike and rise together. Either picture may be missing without
    // stopping the other.
    for (engine::Sprite* gem : {s.goalGem, s.goalGemShine}) {
        if (gem == nullptr) continue;
        gem->setPosition(at);
        s.tileMap->addChild(gem, kZGem);
        gem->runAction(engine::MoveBy::create(kGemRiseSeconds, {0.0f, 2.0f * t}));
    }
    if (s.goalGemShine != nullptr) {
        // 1080 degrees in 30 seconds is three turns, or 36 degrees a second, on top of the rise.
        s.goalGemShine->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kShineTurnSeconds, kShineTurn)));
    }
}

[[nodiscard]] const char* killSound(const gameEngine& s) {
    if (!s.ghoulTownEnabled) return "KillGuardian";
    switch (levelNumber()) {
        case 20:
            return "KillGuardian_2";
        case 30:
            return "KillGuardian_3";
        case 40:
            return "KillGuardian_4";
        default:
            return "KillGuardian";
    }
}

// The last step at which a death picture is set. Ghoul levels without a row use 20, that is frame
// 10; outside ghoul mode it is 19, frame 9.
[[nodiscard]] float lastDeathStep(const gameEngine& s) {
    if (!s.ghoulTownEnabled) return kLastDeathStep;
    for (const DeathRow& row : kGhoulDeaths) {
        if (isGhoulLevel(s, row.levelA, row.levelB)) return row.lastStep;
    }
    return kLastDeathStepGhoul;
}

void deathPuffs(gameEngine& s, const engine::Sprite& boss) {
    const float t = hero::tile(s);
    const Vec2 at = boss.getPosition();
    // The puffs stand half a tile apart, so eight of them span 3.5 tiles. At 32 units a tile they
    // run from 32 left of the boss to 80 right of it, and in ghoul mode from 48 left to 64 right.
    const float firstX = at.x - (s.ghoulTownEnabled ? 1.5f : 1.0f) * t;
    // The lower limit of 1 keeps the modulo below from dividing by zero when a tile is smaller
    // than 4 units. With 32 units the spread is 8, giving heights of 0 to 7.
    const int spread = std::max(1, static_cast<int>(t / 4.0f));
    for (int i = 0; i < kDeathPuffs; ++i) {
        const Vec2 place{firstX + static_cast<float>(i) * t / 2.0f,
                         at.y + static_cast<float>(engine::random() % spread)};
        // Gives 0, 0.25, 0.5 or 0.75 seconds, so the puffs don't all go off together.
        const float delay = static_cast<float>(engine::random() % 4) * kPuffDelayStep;
        if (engine::Sprite* puff = hero::scenePuff(s, place, kZDeathPuff, delay)) puff->setOpacity(0);
    }
}

void winAfterBoss(gameEngine& s, float heroFade) {
    // bossDeath calls this on each tick from step 50 on. The flag lets only the first call
    // through; without it the win would be declared and the fade restarted again and again.
    if (s.levelWon) return;
    s.levelWon = true;
    s.WonEnd();
    if (s.heroSprite != nullptr) s.heroSprite->runAction(engine::FadeOut::create(heroFade));
    // The hat is a separate sprite, so it needs its own fade of the same length.
    if (s.edition != 1 && s.edition != 2 && s.hatSprite != nullptr) {
        s.hatSprite->runAction(engine::FadeOut::create(heroFade));
    }
}

/// One tick of a beaten boss's death; false where that boss has no death of its own.
bool bossDeath(gameEngine& s, engine::Sprite& boss, LevelObjectRecord& r, BossKind kind) {
    const int level = levelNumber();
    if (kind == BossKind::Guardian) {
        // Leaves before anything is changed, so the caller carries on with the guardian's usual
        // tick.
        if (level >= 60 && level <= 68) return false;
        if (r.param == kDeathStart) gemOutOfGuardian(s, boss);
        if (engine::Sprite* arm = guardianArm(boss)) arm->setVisible(false);
        // Counted before the picture is chosen: the first tick goes from 10 to 11 and shows frame
        // 1.
        r.param += 1.0f;
        if (r.param <= kGuardianLastFrame)
            showFrame(boss, "Guardian_death_00%02d.png", static_cast<int>(r.param) - 10);
    } else {
        if (r.param == kDeathStart) {
            // Running animations would otherwise keep replacing the death pictures set below.
            boss.stopAllActions();
            playEffect(s, killSound(s));
        }
        r.param += 1.0f;
        if (r.param <= lastDeathStep(s)) {
            showFrame(boss, "Boss01_Death_00%02d.png", static_cast<int>(r.param) - 10);
            if (!s.ghoulTownEnabled) boss.setAnchorPoint({0.5f, 0.18f});
        }
    }
    if (r.param == kPuffsAt) deathPuffs(s, boss);
    if (r.param >= kWonAt) winAfterBoss(s, kHeroFadeOnWin);
    return true;
}

// --- projectiles -----------------------------------------------------------------------------

void launch(gameEngine& s, engine::Sprite& shot, const Vec2& at, const Vec2& velocity, int z) {
    // `shot` must not be null. The position is in scene coordinates because the shot becomes a
    // child of the scene and not of the map.
    shot.setPosition(at);
    LevelObjectRecord& r = objectRecord(&shot);
    r.state = 1;
    r.param = 1.0f;
    // In a projectile's record, `startX` and `startY` hold the velocity and not a place.
    r.startX = velocity.x;
    r.startY = velocity.y;
    s.addChild(&shot, z);
    s.projectiles.append(&shot);
    s.projectileTagCounter += 1;
}

// Scales the line between the points to the wanted speed: from (0, 0) to (30, 40) the length is
// 50, so a speed of 5.5 gives (3.3, 4.4).
[[nodiscard]] Vec2 towards(const Vec2& from, const Vec2& to, float speed) {
    const Vec2 d = to - from;
    const float length = std::hypot(d.x, d.y);
    // With both points equal there is no direction, and dividing by the length would fail, so the
    // result is zero velocity.
    if (length <= 0.0f) return {};
    return d * (speed / length);
}

void throwSword(gameEngine& s, const engine::Sprite& boss) {
    engine::Sprite* sword = picture("Boss01_Sword.png");
    if (sword == nullptr) return;
    const float t = hero::tile(s);
    Vec2 at = boss.getPosition() + Vec2{0.0f, kSwordRise * t};
    // In ghoul mode the sword starts lower and 25 units out on the side the boss faces, instead of
    // straight above it.
    if (s.ghoulTownEnabled)
        at = boss.getPosition() + Vec2{-facingSign(boss) * kSwordSideGhoul, kSwordRiseGhoul * t};
    // Aims one tile above the hero's position as it is at the moment of the throw; the velocity is
    // worked out only once here.
    const Vec2 aim = hero::position(s) + Vec2{0.0f, t};
    sword->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSwordTurnSeconds, 360.0f)));
    launch(s, *sword, at, towards(at, aim, kSwordSpeed), kZProjectile);
}

void groundWaves(gameEngine& s, const engine::Sprite& boss) {
    const Vec2 at = boss.getPosition();
    const bool left = facesLeft(boss);
    // The offsets swap with the facing: a boss at x 500 looking left sends waves from 492 and 577,
    // one looking right from 423 and 508. The waves always run away from each other.
    const struct {
        float x;
        float direction;
    } waves[] = {{at.x - (left ? kWaveNear : kWaveFar), -1.0f}, {at.x + (left ? kWaveFar : kWaveNear), 1.0f}};
    for (const auto& w : waves) {
        engine::Sprite* wave = picture("Boss01_SpecialAttack_ShockWave_01.png");
        if (wave == nullptr) continue;
        wave->setScale(1.0f);
        // The wave's picture points left, so the one running right is mirrored.
        if (w.direction > 0.0f) wave->setScaleX(-1.0f);
        if (engine::Animate* run = frames("Boss01_SpecialAttack_ShockWave_%02d.png", 1, 7, 0.1f, 1)) {
            wave->runAction(engine::RepeatForever::create(run));
        }
        launch(s, *wave, {w.x, at.y + kWaveRise}, {w.direction * kWaveSpeed, 0.0f}, kZProjectile);
    }
}

void singleWave(gameEngine& s, const engine::Sprite& boss) {
    engine::Sprite* wave = picture("Boss01_SpecialAttack_ShockWave.png");
    if (wave == nullptr) return;
    const float direction = -facingSign(boss);  // the way the boss looks
    if (direction > 0.0f) wave->setScaleX(-1.0f);
    launch(s, *wave, boss.getPosition() + Vec2{0.0f, kSingleWaveRise}, {direction * kSingleWaveSpeed, 0.0f},
           kZProjectile);
}

// Null means the level has no row, which `attack` reads as a sword throw.
[[nodiscard]] const AttackRow* attackOf(const gameEngine& s) {
    const int level = levelNumber();
    for (const AttackRow& row : kAttacks) {
        if (row.level == level && row.ghoul == s.ghoulTownEnabled) return &row;
    }
    return nullptr;
}

void attack(gameEngine& s, const engine::Sprite& boss) {
    const AttackRow* row = attackOf(s);
    const Attack kind = row != nullptr ? row->attack : Attack::Sword;
    // Must come before the thunder and the switch, so that levels without an attack stay silent as
    // well.
    if (kind == Attack::None) return;
    if (row != nullptr && row->thunder) playEffect(s, "WizardThunderbolt");
    switch (kind) {
        case Attack::Sword:
            throwSword(s, boss);
            break;
        case Attack::GroundWaves:
            groundWaves(s, boss);
            break;
        case Attack::SingleWave:
            singleWave(s, boss);
            break;
        case Attack::None:
            break;
    }
}

// --- the wizard ------------------------------------------------------------------------------

void castLightning(gameEngine& s, engine::Sprite& wizard, LevelObjectRecord& r) {
    const Vec2 w = wizard.getPosition();
    const Vec2 h = hero::position(s);
    const bool heroLeft = h.x < w.x;
    // The wizard turns towards the hero before casting, since the bolt's starting side depends on
    // the facing. The speed is rebuilt along with the turn; keeping the old sign would make the
    // wizard walk backwards.
    if (facesLeft(wizard) != heroLeft) {
        wizard.setScaleX(heroLeft ? std::fabs(wizard.getScaleX()) : -std::fabs(wizard.getScaleX()));
        r.speed = (bossHealth() < kHalfHealth ? kWizardFast : kWizardSlow) * facingSign(wizard);
    }
    engine::Sprite* bolt = picture("Wizard_lightning.png");
    if (bolt == nullptr) return;
    const float t = hero::tile(s);
    const float side = -facingSign(wizard) * kLightningSide * t;
    // The direction is measured from a point one tile below the place where the bolt really
    // starts. Its path is therefore parallel to the line to the hero's position, but one tile
    // higher.
    const Vec2 from = w + Vec2{side, kLightningAim * t};
    const Vec2 velocity = towards(from, h, kLightningSpeed);
    bolt->setRotation(std::atan2(velocity.y, velocity.x) * kDegrees);
    launch(s, *bolt, w + Vec2{side, kLightningStart * t}, velocity, kZLightning);
}

// Works in two modes told apart by `aux`: from 50 on the wizard is taking off and does nothing
// else, below that it repeats the 25-tick cast.
void wizardTick(gameEngine& s, engine::Sprite& wizard, LevelObjectRecord& r) {
    if (r.aux >= kLiftOff) {
        if (r.aux <= kLiftOffLastFrame)
            showFrame(wizard, "Wizard_liftoff_00%02d.png", r.aux - (kLiftOff - 1));
        r.aux += 1;
        if (r.aux >= kFliesAt) {
            // State 1 marks the wizard as airborne. Setting `aux` back to 1 leaves the lift-off
            // mode and lets the cast cycle start again.
            r.state = 1;
            r.aux = 1;
        }
        return;
    }
    const bool flying = r.state == 1 && bossHealth() < kHalfHealth;
    r.aux += 1;
    if (r.aux > kCastLength) {
        r.aux = 1;
        // `param` counts rounds, and lightning comes only in round 0. On the ground it runs 0, 1,
        // 2 and round again, one bolt in 75 ticks; in flight it is held at 0, one bolt in 25.
        r.param = flying || r.param >= 2.0f ? 0.0f : r.param + 1.0f;
    }
    if (r.param == 0.0f) {
        if (r.aux == kCastSound) playEffect(s, "WizardThunderbolt");
        if (r.aux == kCastFire) castLightning(s, wizard, r);
    }
    // Plays the 13 pictures forwards and then back: `aux` 13 and 14 both show frame 13, and 25
    // shows frame 2.
    const int frame = r.aux <= kCastTurn ? r.aux : 2 * kCastTurn + 1 - r.aux;
    showFrame(wizard, flying ? "Wizard_Shoot_fly_00%02d.png" : "Wizard_Shoot_stand_00%02d.png", frame);
}

/// Half beaten, the wizard's tower blocks burst and it takes off.
void breakTower(gameEngine& s) {
    s.items.forEach([&](engine::Sprite* item) {
        const LevelObjectRecord* r = findObjectRecord(item);
        // Takes only items of kind 0 above the height limit; the items further down keep their
        // place.
        if (r == nullptr || r->kind != 0.0f || item->getPositionY() <= kHighBlocks) return;
        // The cell, like the burst below, is worked out from the item's position and so has to
        // come before the item is moved away.
        const TileCell cell = hero::cellOfMapPoint(s, item->getPosition());
        if (s.itemsLayer != nullptr) {
            s.itemsLayer->removeTileAt({static_cast<float>(cell.column), static_cast<float>(cell.row)});
        }
        item->setVisible(false);
        s.startStoneeffekt(item->getPosition(), static_cast<int>(r->param), r->variant,
                           static_cast<int>(r->kind));
        // The item stays in the list, hidden and far off to the right, and is not removed while
        // the list is being walked.
        item->setPositionX(item->getPositionX() + kBrokenBlockAway);
    });
}

// --- the guardian and the first boss ---------------------------------------------------------

void guardianTick(engine::Sprite& guardian, const LevelObjectRecord& r, int phase) {
    engine::Sprite* arm = guardianArm(guardian);
    if (interfacePaused() || r.speed == 0.0f) {
        showNamed(guardian, "Guardian_Idle.png");
        if (arm != nullptr) arm->pause();
        return;
    }
    showFrame(guardian, "Guardian_run_000%d.png", phase + 1);
    if (arm != nullptr) arm->resume();
}

// These are the levels whose attack row is None: the boss has no projectile there and starts its
// spin and stun cycle unprompted. On other levels `aux` stays 0 until something outside the tick
// sets it.
[[nodiscard]] bool cycleStartsByItself(const gameEngine& s) {
    const int level = levelNumber();
    if (s.ghoulTownEnabled) return level == 30 || level == 80;
    return level == 60 || level == 160;
}

void spin(gameEngine& s, engine::Sprite& boss, LevelObjectRecord& r) {
    if (s.ghoulTownEnabled) playEffect(s, "boss3rotation");
    // Four frames of 0.05 seconds played six times last 1.2 seconds. The speed doubles even when
    // the sheet has no such frames.
    if (engine::Animate* turn = frames("Boss01_SpecialAttack_%04d.png", 1, 4, 0.05f, 6)) boss.runAction(turn);
    r.speed *= 2.0f;
}

void stun(gameEngine& s, engine::Sprite& boss, LevelObjectRecord& r) {
    // Ends a spin that may still be playing, so that it can't fight with the dizzy frames.
    boss.stopAllActions();
    engine::Animate* dizzy = nullptr;
    if (s.ghoulTownEnabled) {
        playEffect(s, "boss3stunnedLoop");
        dizzy = frames("Boss01_Dizzy_%04d.png", 1, 18, 1.0f / 15.0f, 3);
    } else {
        dizzy = frames("Boss01_Dizzy_%04d.png", 1, 8, 0.1333f, 3);
    }
    if (dizzy != nullptr) boss.runAction(dizzy);
    // The boss stands still until endGegnerHelp sets a new speed at the end of the cycle; the
    // length of the dizzy animation has no influence on that.
    r.speed = 0.0f;
}

void runPicture(gameEngine& s, engine::Sprite& boss, LevelObjectRecord& r, int phase) {
    if (r.aux >= kSpinStep) return;  // the spin and the stun show their own frames
    if (r.speed == 0.0f) {
        // Only outside an attack cycle, so a picture shown during the cycle isn't overwritten by
        // the idle one.
        if (r.aux == 0) showNamed(boss, "Boss01_Idle_0001.png");
        return;
    }
    if (!s.ghoulTownEnabled) {
        if (r.aux == 0) showFrame(boss, "Boss01_Run_000%d.png", phase + 1);
        return;
    }
    const int last = isGhoulLevel(s, 40, 90) ? 12 : 8;
    // In ghoul mode `param` is the boss's own picture counter, running 1 to 8 or 1 to 12: with 8
    // pictures, 7 goes to 8 and 8 back to 1. It keeps stepping while `switchB` holds the picture
    // back.
    r.param = static_cast<float>(static_cast<int>(r.param) % last + 1);
    if (!r.switchB) showFrame(boss, "Boss01_Run_00%02d.png", static_cast<int>(r.param));
}

// `aux` is 0 at rest and otherwise the step within the attack cycle. Once started, the cycle
// repeats, since its end puts the counter back to 1 and not to 0.
void firstBossTick(gameEngine& s, engine::Sprite& boss, LevelObjectRecord& r, int phase) {
    if (r.aux == 0 && cycleStartsByItself(s)) r.aux = 1;
    if (r.aux > 0) {
        r.aux += 1;
        const int step = r.aux;
        if (std::find(std::begin(kAttackSteps), std::end(kAttackSteps), step) != std::end(kAttackSteps)) {
            attack(s, boss);
        }
        if (step == kSpinStep) spin(s, boss, r);
        if (std::find(std::begin(kSlowSteps), std::end(kSlowSteps), step) != std::end(kSlowSteps))
            r.speed /= 2.0f;
        if (step == kStunStep) stun(s, boss, r);
        if (step == (s.ghoulTownEnabled ? kCycleEndGhoul : kCycleEnd)) {
            // Rebuilds the speed from its base value, so the doubling and halving of one cycle
            // don't carry over into the next. It also moves the boss one step.
            s.endGegnerHelp(&boss);
            r.aux = 1;
        }
    }
    runPicture(s, boss, r, phase);
}

}  // namespace

void gameEngine::StartBossFight() {
    if (heroSprite == nullptr || tileMap == nullptr) return;
    gameGUI* gui = gameGUI::sharedInstance();
    const int level = levelNumber();
    if (level == kTutorialLevel && ghoulTownEnabled && edition != 2) {
        if (gameTutorial* tutorial = gameTutorial::createGameTutorial(kBossTutorial)) {
            addChild(tutorial, kZTutorial);
            gameGUI::newGameTutorial = tutorial;
        }
    }
    // Outside the tutorial check, so the bar is requested on all boss levels.
    if (gui != nullptr) gui->addWizardBalken();

    const Arena arena = arenaOf(*this, level);
    // Has to be read before the map is moved, as the shifts for everything else are derived from
    // it.
    const Vec2 oldMap = tileMap->getPosition();
    arenaScenery(*this, level);
    scrollEndX = arena.scrollEndX;
    scrollStartX = arena.scrollStartX;
    heroSprite->setPosition(arena.hero);
    tileMap->setPosition(arena.mapX, arena.movesMapY ? arena.mapY : oldMap.y);
    // Keeps the camera's vertical offset equal to the map's new height.
    if (arena.movesMapY) cameraOffsetY = arena.mapY;
    const float o = oldMap.x - arena.mapX;
    const float u = arena.movesMapY ? oldMap.y - arena.mapY : 0.0f;
    followMap(*this, o, u);
    arenaBackgrounds(*this, o);

    if (touchListener != nullptr) touchListener->setEnabled(true);
    if (ghoulTownEnabled) {
        // Runs in one go within this call, and only after hero, map and scroll bounds have their
        // arena values, which the camera needs to work from.
        for (int i = 0; i < kCameraSettleRuns; ++i) Camera();
    }
    engine::SettingsStore::shared().setBool("Bossfight", true);
}

// One tick of the boss. Death is checked first and so goes on even while the interface is paused;
// when bossDeath declines, the usual tick follows. The guardian comes before the pause test
// because it shows the pause itself, whereas the other two simply freeze with their counters.
void gameEngine::calcEndGegner(engine::Sprite* boss, int phase) {
    if (boss == nullptr) return;
    LevelObjectRecord& r = objectRecord(boss);
    const BossKind kind = bossKind(*this, levelNumber());
    if (bossHealth() < levelFacts::kBossBeaten && bossDeath(*this, *boss, r, kind)) return;
    if (kind == BossKind::Guardian) {
        guardianTick(*boss, r, phase);
        return;
    }
    if (interfacePaused()) return;
    if (kind == BossKind::Wizard) {
        wizardTick(*this, *boss, r);
    } else {
        firstBossTick(*this, *boss, r, phase);
    }
}

// Sets the speed that suits the boss's present state and applies it once at the end. It is also
// called from firstBossTick when an attack cycle is over.
void gameEngine::endGegnerHelp(engine::Node* boss) {
    if (boss == nullptr) return;
    LevelObjectRecord& r = objectRecord(boss);
    const float health = bossHealth();
    const gameGUI* gui = gameGUI::sharedInstance();
    switch (bossKind(*this, levelNumber())) {
        case BossKind::Wizard:
            if (health <= levelFacts::kBossBeaten && !(gui != nullptr && gui->levelWonFlag))
                winAfterBoss(*this, kHeroFadeOnWizardWin);
            if (health < kHalfHealth) {
                // State 0 is a wizard still on the ground. Setting `aux` to 50 hands over to
                // wizardTick, which plays the lift-off and sets state 1 when it is done.
                if (r.state == 0) {
                    breakTower(*this);
                    boss->setPositionY(boss->getPositionY() + kLiftOffRise);
                    r.aux = kLiftOff;
                }
                r.speed = kWizardFast * facingSign(*boss);
            } else if (health < kThreeQuarterHealth) {
                r.speed = kWizardSlow * facingSign(*boss);
            }
            break;
        case BossKind::Guardian:
            // Only the amount is worked out here; the direction is multiplied in after the arm has
            // been restored.
            r.speed = r.param < 3.0f ? kGuardianSpeed + kGuardianSpeedPerHit * r.param : kGuardianFastest;
            if (auto* guardian = dynamic_cast<engine::Sprite*>(boss)) {
                if (engine::Sprite* arm = guardianArm(*guardian)) {
                    // The arm may have been hidden or faded, so both are undone before the
                    // guardian walks on.
                    arm->setVisible(true);
                    arm->setOpacity(255);
                }
            }
            r.speed *= facingSign(*boss);
            break;
        case BossKind::First:
            r.speed = kBossSpeed * facingSign(*boss);
            // Lets runPicture draw the running pictures again in ghoul mode.
            r.switchB = false;
            if (isGhoulLevel(*this, 40, 90)) boss->setAnchorPoint({0.55f, 0.145f});
            break;
    }
    // The speed is subtracted: facing left gives +2.25 and moves the boss left, facing right gives
    // -2.25 and moves it right.
    boss->setPositionX(boss->getPositionX() - r.speed);
}
