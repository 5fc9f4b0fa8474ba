/*
 * Moves the animated scenery of a level on by one step per call. AnimationFkt is the way in: it
 * gives up while skipTick holds, and otherwise runs the goal gem, portals, background sparkle,
 * clouds, items, enemies and checkpoint flag, then advances the shared phase. The step counters of
 * gem, portals, clouds and ghoul-town flag sit in the sprites' own LevelObjectRecord, so a skipped
 * call freezes a cycle and the next one resumes it at the same place. Sparkles, leaves, snowflakes
 * and bubbles are made here, live on their own actions and remove themselves at the end.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"
#include "play/tickerSupport.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/ActionTransform.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <array>

namespace {

using levelFacts::kIdleOverlayAfter;

constexpr int kGemStill = 1;
constexpr int kGemFrames = 4;  // aux runs 0 .. 4
// Portal counters wrap to 1, not 0: edition 2 runs 1 .. 7, the others 1 .. 13.
constexpr int kPortalFramesEdition2 = 7;
constexpr int kPortalFrames = 13;

constexpr int kSparkleWorld = 5;
constexpr int kSparkleChance = 60;  // one call in this many
constexpr float kSparkleStartScale = 0.7f;
constexpr float kSparkleTurn = 400.0f;
struct SparkleSpot {
    bool onA;  // on the first near-background half, else the second
    engine::Vec2 at;
};
constexpr std::array<SparkleSpot, 3> kSparkleSpots = {
    {{true, {240, 100}}, {false, {220, 120}}, {false, {290, 280}}}};

constexpr int kCloudCycle = 60;
constexpr int kFlameCycle = 5;
// Tested against the cloud count: within 1 .. 60 this hits 7, 14 .. 56, eight particles per cloud
// and cycle; kBubbleEvery likewise gives three bubbles, at 20, 40 and 60.
constexpr int kParticleEvery = 7;
constexpr int kBubbleEvery = 20;
constexpr int kBlinkBelow = 10;
constexpr int kBlinkTurn = 4;  // the eyes close over counts 1 .. 4 and open over 5 .. 9
constexpr float kParticleStartAbove = 40.0f;
constexpr float kParticleDrift = -75.0f;
// Added to the screen height for the fall: from 40 above the top edge the particle ends 40 below
// the bottom one, out of sight before it is removed.
constexpr float kParticleFallBeyond = 80.0f;
constexpr float kParticleTurn = 750.0f;
constexpr float kLeafScale = 0.65f;
constexpr float kBubbleScale = 0.7f;
constexpr float kBubbleRise = 200.0f;
constexpr float kBubbleRaise = 40.0f;

constexpr int kFlagLastFrame = 13;

// In ghoul town cameraWhilePaused stops the ticker by itself; elsewhere the same flag lifts the
// stop that busyFlag would cause. Without an interface nothing is stopped here.
[[nodiscard]] bool interfaceStopsTicker(const gameEngine& s) {
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return false;
    if (s.ghoulTownEnabled && gui->cameraWhilePaused) return true;
    return gui->busyFlag && !gui->cameraWhilePaused;
}

[[nodiscard]] bool skipTick(const gameEngine& s) {
    return (s.edition == 1 && s.tapToContinueCount > kIdleOverlayAfter) || s.heroState == heroStates::kDead ||
           s.levelWon || interfaceStopsTicker(s);
}

// A bound of 0 or less gives 0 instead of a division by zero, which covers a screen width that
// casts to 0.
[[nodiscard]] int randomBelow(int bound) { return bound > 0 ? engine::random() % bound : 0; }

/// A sheet frame when the cache has one of that name, else the picture file.
engine::Sprite* makeSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

/// An ambient particle's end: it goes from the scene and leaves the touch listener as it is,
/// since a boss fade may have switched input off meanwhile.
engine::FiniteTimeAction* vanish() {
    return engine::Sequence::create(engine::Hide::create(), engine::RemoveSelf::create());
}

// The gem alternates between two stretches of five calls. In state 1 it holds picture 1; otherwise
// aux 0 .. 4 shows pictures 1 .. 5. When aux reaches 5 it returns to 0 and the state flips.
void tickGoalGem(gameEngine& s) {
    if (s.edition != 2 || s.goalGem == nullptr) return;
    LevelObjectRecord& r = objectRecord(s.goalGem);
    ticker::show(*s.goalGem, "Gem_000%d.png", r.state == 1 ? kGemStill : r.aux + 1);
    r.aux += 1;
    if (r.aux > kGemFrames) {
        r.aux = 0;
        r.state = r.state == 1 ? 0 : 1;
    }
}

void tickPortals(gameEngine& s) {
    for (engine::Sprite* portal : s.portals) {
        // A hidden portal keeps its count and waits, except in edition 2, where it goes on
        // counting unseen.
        if (portal == nullptr || !(portal->isVisible() || s.edition == 2)) continue;
        LevelObjectRecord& r = objectRecord(portal);
        const bool red = r.state != 0;
        if (s.ghoulTownEnabled) {
            ticker::show(*portal, red ? "Portal_Red_00%02dA.png" : "Portal_Blue_00%02dA.png", r.aux);
        } else {
            // Edition 2 plays its pictures there and back: counts 1 .. 4 show 2 .. 5, and counts
            // 5, 6 and 7 show 4, 3 and 2.
            const int number = s.edition == 2 ? (r.aux + 1 <= 5 ? r.aux + 1 : 9 - r.aux) : r.aux;
            ticker::show(*portal, red ? "Portal_Red_00%02d.png" : "Portal_Blue_00%02d.png", number);
        }
        r.aux += 1;
        if (r.aux > (s.edition == 2 ? kPortalFramesEdition2 : kPortalFrames)) r.aux = 1;
    }
}

void tickSparkle(gameEngine& s) {
    if (s.levelType != kSparkleWorld || s.edition == 1 || s.edition == 2 || s.ghoulTownEnabled) return;
    if (randomBelow(kSparkleChance) != 0) return;
    const SparkleSpot& spot = kSparkleSpots[static_cast<std::size_t>(randomBelow(3))];
    engine::Sprite* half = spot.onA ? s.backgroundA : s.backgroundB;
    if (half == nullptr) return;
    engine::Sprite* sparkle = makeSprite("world06_sparkle.png");
    if (sparkle == nullptr) return;
    // A whole 3 to 6 seconds. The growth, the wait plus fade (d / 2 each) and the turn all last d,
    // so the sparkle is already transparent when vanish runs.
    const float d = static_cast<float>(3 + randomBelow(4));
    sparkle->setPosition(spot.at);
    sparkle->setScale(kSparkleStartScale);
    half->addChild(sparkle);
    sparkle->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::ScaleTo::create(d, 1.0f),
            engine::Sequence::create(engine::DelayTime::create(d / 2), engine::FadeOut::create(d / 2)),
            engine::RotateBy::create(d, kSparkleTurn)),
        vanish()));
}

/// A leaf (world 8) or a snowflake (world 9) falls across the screen.
void fallingParticle(gameEngine& s, engine::Node& parent) {
    const bool leaf = s.levelType == 8;
    engine::Sprite* particle = makeSprite(leaf ? formatted("world05_decor_leaf_%02d.png", 1 + randomBelow(3))
                                               : "world08_snowflake.png");
    if (particle == nullptr) return;
    const bool slow = randomBelow(2) == 0;
    const float d = leaf ? (slow ? 10.5f : 9.5f) : (slow ? 4.5f : 3.5f);
    if (leaf) particle->setScale(kLeafScale);
    particle->setPosition(static_cast<float>(randomBelow(static_cast<int>(s.visibleWidth))),
                          s.visibleHeight + kParticleStartAbove);
    parent.addChild(particle);
    particle->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::RotateBy::create(d, kParticleTurn),
            engine::MoveBy::create(d, {kParticleDrift, -kParticleFallBeyond - s.visibleHeight})),
        vanish()));
}

/// A bubble rises from a cloud of world 6.
void risingBubble(engine::Sprite& cloud) {
    // The bubble hangs on the cloud's parent, so the cloud's own coordinates can be used to place
    // it.
    engine::Node* parent = cloud.getParent();
    if (parent == nullptr) return;
    engine::Sprite* bubble = makeSprite("world04_bubble.png");
    if (bubble == nullptr) return;
    const float d = static_cast<float>(3 + randomBelow(4));
    bubble->setPosition(cloud.getPositionX() + static_cast<float>(randomBelow(40) - 20),
                        cloud.getPositionY() + kBubbleRaise);
    bubble->setScale(kBubbleScale);
    parent->addChild(bubble);
    bubble->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(d, 1.0f), engine::FadeOut::create(d),
                              engine::MoveBy::create(d, {0.0f, kBubbleRise})),
        vanish()));
}

// The record's param is the cloud's counter. It is moved on before it is read, so worlds 6, 8 and
// 9 see whole counts 1 .. 60, and the particle, bubble and eye steps below all work from that one
// count.
void tickClouds(gameEngine& s) {
    if (s.ghoulTownEnabled) return;
    const int type = s.levelType;
    const bool cycles = type == 6 || type == 8 || type == 9;
    for (engine::Sprite* cloud : s.clouds) {
        if (cloud == nullptr) continue;
        LevelObjectRecord& r = objectRecord(cloud);
        if (cycles) {
            r.param += 1.0f;
            if (r.param > static_cast<float>(kCloudCycle)) r.param = 1.0f;
        }
        const int count = static_cast<int>(r.param);
        if ((type == 8 || type == 9) && count % kParticleEvery == 0 && cloud->getParent() != nullptr) {
            fallingParticle(s, *cloud->getParent());
        }
        if (type == 6 && count % kBubbleEvery == 0) risingBubble(*cloud);
        // Counts 1 .. 4 show eyes 1 .. 4, then 5 .. 9 show 5, 4, 3, 2, 1; for the rest of the 60
        // the last picture stays.
        if ((type == 6 || type == 8) && count < kBlinkBelow) {
            ticker::show(*cloud, "eyes_%02d.png", count <= kBlinkTurn ? count : kBlinkBelow - count);
        }
        // World 4 does not take part in the 60-count cycle, so here param is free to run 1 .. 5 as
        // the flame's picture number.
        if (type == 4) {
            r.param += 1.0f;
            if (r.param > static_cast<float>(kFlameCycle)) r.param = 1.0f;
            ticker::show(*cloud, "QX3_Lvl07_Flame_%02d.png", static_cast<int>(r.param));
        }
    }
}

void tickCheckpointFlag(gameEngine& s) {
    if (s.edition == 1 || s.checkpointFlagCloth == nullptr) return;
    engine::Sprite& cloth = *s.checkpointFlagCloth;
    if (!s.ghoulTownEnabled) {
        ticker::show(cloth, "Flag0%d.png", ticker::phase(s) + 1);
        return;
    }
    // Ghoul town steps the cloth by its own variant, two at a time: from 0 it shows pictures 02,
    // 04 .. 14, then 14 > 13 sends it back to 0.
    LevelObjectRecord& r = objectRecord(&cloth);
    ticker::show(cloth, "Checkpoint_Flag_%02d.png", r.variant + 2);
    r.variant += 2;
    if (r.variant > kFlagLastFrame) r.variant = 0;
}

}  // namespace

// The elapsed time is ignored: one call is one step, so the speed of these cycles follows how
// often the function is called.
void gameEngine::AnimationFkt(float dt) {
    (void)dt;
    if (skipTick(*this)) return;
    tickGoalGem(*this);
    tickPortals(*this);
    tickSparkle(*this);
    tickClouds(*this);
    animateItems();
    animateEnemies();
    tickCheckpointFlag(*this);
    // The phase moves on last, so the flag above is drawn with the phase this call began with.
    animationPhase = (ticker::phase(*this) + 1) % ticker::modulus(*this);
}
