/*
 * Moves the clouds, puffs fog at a wall the hero slides on, and keeps the hero's tint, shield
 * bubble, sparkles and after-images in step with his power-ups. Wolken, wallFog and
 * calcGhostEffect are separate entry points that advance by one fixed step per call, so their
 * speeds and intervals assume one call per frame. Sparks and after-images live twice, as a child
 * in the scene and as an entry in enemies or items; the last action of their sequence ends both.
 * Counters and colour phase persist in gameEngine between calls, while a falling cloud keeps its
 * pace and start in its own object record.
 */
#include "level/gameEngine.h"

#include "app/designSize.h"
#include "level/LevelObjectRecord.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"
#include "play/heroPhysics.h"
#include "play/levelShows.h"

#include <engine/Actions.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;

// --- wall fog --------------------------------------------------------------------------------

constexpr int kFogEvery = 19;      // frames between puffs of a slow slide
constexpr int kFogEveryFast = 11;  // and of a fast one
// A more negative slide speed is a faster one, so wallFog picks the short interval at or below
// this value.
constexpr float kFastSlide = -0.55f;
constexpr Vec2 kFogRight{20.0f, 2.0f};
constexpr Vec2 kFogLeft{-20.0f, -2.0f};
constexpr int kZFog = 5;

// --- the invincibility look ------------------------------------------------------------------

constexpr int kInvincibleLook = 61;  // frames from which the hero looks invincible
constexpr int kColourStep = 15;
constexpr int kColourStepLast = 495;
// Must not be smaller than kBubbleFadeStep: fadeBubble subtracts only from 12 upwards, so the
// unsigned opacity cannot wrap below zero.
constexpr int kBubbleGone = 12;
constexpr int kBubbleFadeStep = 10;
constexpr int kBubbleGrowStep = 3;
constexpr int kBubbleFull = 245;
constexpr engine::Color3B kUnderwaterHero{221, 227, 230};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kSparkleChance = 4;  // in 20 per frame
constexpr int kSparkleDraws = 20;
constexpr float kSparkleScale = 0.55f;
constexpr float kSparkleRise = 15.0f;
constexpr float kSparkleSeconds = 0.75f;
constexpr int kZSparkle = 5;

// --- after-images ----------------------------------------------------------------------------

constexpr int kLongPowerUp = 1000;  // frames: a power-up this long leaves no after-images
constexpr int kSprintTrail = 120;   // ghoul mode: sprint frames from which the hero leaves them
constexpr std::uint8_t kAfterImageOpacity = 200;
constexpr float kAfterImageAnchorY = 0.13f;
constexpr float kAfterImageAnchorYEdition2 = 0.1f;
constexpr float kAfterImageSeconds = 0.05f;
constexpr int kZAfterImage = 4;

// --- clouds ----------------------------------------------------------------------------------

using designSize::kDesignWidth;
constexpr float kWrapLeft = -75.0f;  // design units, scaled by the screen's width
constexpr float kWrapRight = 555.0f;
// The entry points lie one unit inside the wrap limits, so a cloud that has just been moved across
// is not sent straight back by the next call.
constexpr float kEnterRight = 554.0f;
constexpr float kEnterLeft = -74.0f;
constexpr float kCloudLow = 0.7f;  // of the screen's height
constexpr float kCloudBand = 0.3f;
constexpr float kCloudScaleByHeight = 0.8f;  // of the screen's width
constexpr float kCloudScaleBase = 0.4f;
constexpr float kCloudOpacityPerScale = 200.0f;
constexpr float kDriftScaleBase = 0.2f;
constexpr float kDriftShare = 0.3f;
constexpr float kFallMargin = 40.0f;
constexpr float kFallFastest = 1.5f;  // units per frame
constexpr float kFallSlowest = 0.5f;

// Marks a sprite's record as an effect; sparkle does this before the sprite joins the enemies
// list, so the entry there already carries its kind.
void effectRecord(engine::Sprite& sprite) {
    LevelObjectRecord& record = objectRecord(&sprite);
    record.kind = static_cast<float>(enemyKinds::kEffect);
    record.param = 4.0f;
    record.state = 1;
}

/// Takes a finished effect out of `list` and off the screen.
template <class T>
void endEffect(ObjectList<T>& list, engine::Node* node) {
    // The list entry is dropped first, while the node is still in the scene, so the list does not
    // keep a pointer to a node that has already been taken out.
    if (node == nullptr) return;
    list.remove(static_cast<T*>(node));
    node->removeFromParentAndCleanup(true);
}

void tintHero(const gameEngine& s, const engine::Color3B& colour) {
    if (s.heroSprite != nullptr) s.heroSprite->setColor(colour);
}

void fadeBubble(const gameEngine& s) {
    engine::Sprite* bubble = s.bubbleSprite;
    if (bubble == nullptr) return;
    // From full strength, 245, the bubble falls by 10 per call to 5 after 24 calls, and the 25th
    // hides it. Further calls only repeat this end state, so fading may run on every ordinary
    // frame.
    if (bubble->getOpacity() < kBubbleGone) {
        bubble->setVisible(false);
        bubble->setOpacity(0);
        return;
    }
    bubble->setOpacity(static_cast<std::uint8_t>(bubble->getOpacity() - kBubbleFadeStep));
}

void growBubble(const gameEngine& s) {
    engine::Sprite* bubble = s.bubbleSprite;
    if (bubble == nullptr) return;
    bubble->setVisible(true);
    // The sum is formed as an int and capped before the cast, so it cannot wrap. From 0 the cap is
    // reached on the 82nd call.
    bubble->setOpacity(
        static_cast<std::uint8_t>(std::min(bubble->getOpacity() + kBubbleGrowStep, kBubbleFull)));
}

/// Ghoul mode: a coin sparkle rises from the hero now and then, tinted like it.
void sparkle(gameEngine& s, const engine::Color3B& tint) {
    // Draws 0 to 3 out of 0 to 19 pass, so about one call in five makes a spark.
    if (engine::random() % kSparkleDraws >= kSparkleChance) return;
    engine::SpriteBatchNode* coins = s.coinBatch;
    if (coins == nullptr || coins->getTexture() == nullptr || s.heroSprite == nullptr) return;
    const float u = hero::tile(s);
    engine::Sprite* spark = shows::sparkleCell(coins->getTexture(), u);
    // The spark starts 10 units left to 14 right of the hero's position and up to 34 above it.
    const float dx = static_cast<float>(engine::random() % 25 - 10);
    const float dy = static_cast<float>(engine::random() % 35);
    spark->setPosition(hero::position(s) + Vec2{dx, dy});
    spark->setScale(kSparkleScale);
    spark->setColor(tint);
    effectRecord(*spark);
    s.addChild(spark, kZSparkle);
    s.enemies.append(spark);
    // Rise and fade run side by side and end together; only then does the callback unlist and
    // remove the spark. The callback holds the engine by reference, so the engine has to outlive
    // the action.
    spark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kSparkleSeconds, {0.0f, kSparkleRise}),
                              engine::FadeOut::create(kSparkleSeconds)),
        engine::CallFuncN::create([&s](engine::Node* node) { endEffect(s.enemies, node); })));
}

/// The invincible hero pulses through its colours; the shield or the sparkles go with it.
void invincibleLook(gameEngine& s) {
    s.ghostColourStep += kColourStep;
    if (s.ghostColourStep > kColourStepLast) s.ghostColourStep = 0;
    const int step = s.ghostColourStep;
    // Only green changes, so the hero swings between white and magenta. Steps 0 to 255 take green
    // from 255 down to 0; step 270 gives 271 & 0xFF = 15, and step 495 gives 240. The next step
    // returns to 0 and green 255, which closes the pulse without a jump.
    const auto u = static_cast<std::uint8_t>(step < 256 ? 255 - step : (step + 1) & 0xFF);
    const engine::Color3B tint{255, u, 255};
    tintHero(s, tint);
    if (s.ghoulTownEnabled) {
        sparkle(s, tint);
    } else {
        growBubble(s);
    }
}

// Needs a hero sprite; leaveAfterImage checks for it first. Hides the image when a jump power-up
// alone is running and the hero stands still, when he is drawn behind the scene's zero layer,
// hangs on the rope or is invisible himself.
[[nodiscard]] bool heroHidesAfterImage(const gameEngine& s) {
    const engine::Sprite& h = *s.heroSprite;
    const bool standsStill = s.runSpeedRight == 0.0f && s.runSpeedLeft == 0.0f;
    const bool onlyJumpTimer = s.runFasterFrames == 0 && s.jumpHigherFrames > 0;
    return (standsStill && onlyJumpTimer) || h.getLocalZOrder() < 0 || s.onRope || h.getOpacity() == 0;
}

/// The picture the hero leaves behind while a power-up runs; it fades at once and leaves the
/// items again.
void leaveAfterImage(gameEngine& s) {
    engine::Sprite* h = s.heroSprite;
    if (h == nullptr || s.tileMap == nullptr) return;
    engine::Sprite* image = engine::Sprite::createWithSpriteFrame(h->getSpriteFrame());
    if (image == nullptr) return;
    // The image becomes a child of the map, so the map's position is subtracted. It then stays at
    // its place in the level while the map scrolls.
    image->setPosition(h->getPosition() - s.tileMap->getPosition());
    image->setScaleX(h->getScaleX());
    image->setScaleY(h->getScaleY());
    image->setOpacity(kAfterImageOpacity);
    image->setAnchorPoint({0.5f, s.edition == 2 ? kAfterImageAnchorYEdition2 : kAfterImageAnchorY});
    // A hidden image is still added and runs the same sequence, so its removal needs no separate
    // path.
    if (heroHidesAfterImage(s)) image->setOpacity(0);
    if (s.ghoulTownEnabled && s.sprinting) {
        image->setColor(h->getColor());
        image->setTextureRect(h->getTextureRect());
    }
    s.tileMap->addChild(image, kZAfterImage);
    s.items.append(image);
    image->runAction(engine::Sequence::create(
        engine::FadeTo::create(kAfterImageSeconds, 0),
        engine::CallFuncN::create([&s](engine::Node* node) { endEffect(s.items, node); })));
}

template <class T>
void countDown(T& frames) {
    // Stops at zero. T has to be signed or floating, because an unsigned 0 minus 1 would wrap to a
    // huge count.
    frames = std::max(T{0}, frames - T{1});
}

void powerUpTimers(gameEngine& s) {
    // Read before the countdown, so the frame that takes runFasterFrames from 1 to 0 still leaves
    // an image. The jump timer is tested afterwards and gives its last image when it goes from 3
    // to 2.
    const bool runFasterWasOn = s.runFasterFrames > 0;
    countDown(s.runFasterFrames);
    countDown(s.jumpHigherFrames);
    // The timers have already been lowered here; a long power-up or the super costume suppresses
    // the images only, the sprint trail included.
    if (s.runFasterFrames > kLongPowerUp || s.jumpHigherFrames > kLongPowerUp || s.superCostume) return;
    const bool sprintTrail = s.ghoulTownEnabled && s.runFrames > kSprintTrail;
    if (runFasterWasOn || s.jumpHigherFrames > 1 || sprintTrail) leaveAfterImage(s);
}

/// Editions 1 and 2 wrap a cloud from edge to edge at a new height; its size and opacity follow
/// its height.
void wrapByWidth(gameEngine& s, engine::Sprite& cloud) {
    const float w = s.visibleWidth / kDesignWidth;
    const float x = cloud.getPositionX();
    const auto newHeight = [&s]() {
        // The new height lies between 70 and 100 percent of the screen. A band under one unit
        // would make the modulo divide by zero, hence the test.
        const int band = static_cast<int>(kCloudBand * s.visibleHeight);
        return kCloudLow * s.visibleHeight + static_cast<float>(band > 0 ? engine::random() % band : 0);
    };
    if (x < kWrapLeft * w) {
        cloud.setPosition(kEnterRight * w, newHeight());
    } else if (x > kWrapRight * w) {
        cloud.setPosition(kEnterLeft * w, newHeight());
    }
    if (s.visibleWidth <= 0.0f) return;
    // Higher clouds are larger and more opaque: at a width of 480 and a height of 288 the scale is
    // 288 / 384 + 0.4 = 1.15 and the opacity about 230. Without the clamp, scales above 1.275
    // would not fit the opacity's byte.
    const float scale = cloud.getPositionY() / (kCloudScaleByHeight * s.visibleWidth) + kCloudScaleBase;
    cloud.setScale(scale);
    cloud.setOpacity(static_cast<std::uint8_t>(std::clamp(scale * kCloudOpacityPerScale, 0.0f, 255.0f)));
}

/// Later editions: a cloud drifts left, the larger the faster, and comes back on the other side.
void drift(const gameEngine& s, engine::Sprite& cloud) {
    const float scale = cloud.getScaleX();
    const float half = 0.5f * cloud.getContentSize().width * scale;
    const float x = cloud.getPositionX();
    // Wrapping waits until the whole picture is outside. A cloud beyond the right edge is first
    // put at the left one, from where its own drift makes it re-enter on the right at the next
    // call.
    if (x < -half) {
        cloud.setPositionX(s.visibleWidth + half);
    } else if (x > s.visibleWidth + half) {
        cloud.setPositionX(-half);
    }
    // A scale of 1.2 moves 0.3 units per call; at 0.2 or less the cloud stands still, since the
    // speed may not turn negative.
    cloud.setPositionX(cloud.getPositionX() - std::max(0.0f, (scale - kDriftScaleBase) * kDriftShare));
    cloud.setOpacity(static_cast<std::uint8_t>(std::clamp(scale * kCloudOpacityPerScale, 0.0f, 255.0f)));
}

/// Ghoul mode: the sky's pieces fall at their own pace and come back from the top where they
/// started.
void fall(const gameEngine& s, engine::Sprite& cloud) {
    LevelObjectRecord& r = objectRecord(&cloud);
    // switchA marks a piece whose start column and pace are already set. The pace is drawn once,
    // between 0.5 and 1.5 units downwards, and kept through later rounds.
    if (!r.switchA) {
        r.switchA = true;
        r.startX = cloud.getPositionX();
        r.speed = -(kFallSlowest +
                    static_cast<float>(engine::random() % 101) / 100.0f * (kFallFastest - kFallSlowest));
    }
    float y = cloud.getPositionY() + std::clamp(r.speed, -kFallFastest, kFallFastest);
    if (y < -kFallMargin) {
        y = s.visibleHeight + kFallMargin;
        cloud.setPositionX(r.startX);
    } else if (y > s.visibleHeight + kFallMargin) {
        y = -kFallMargin;
    }
    cloud.setPositionY(y);
}

enum class CloudRule { Still, Drift, Fall };

// Ghoul mode is decided first, so the level types that hold their clouds still elsewhere let them
// fall there.
[[nodiscard]] CloudRule cloudRule(const gameEngine& s) {
    const int type = s.levelType;
    if (s.ghoulTownEnabled) return type == 3 ? CloudRule::Drift : CloudRule::Fall;
    return type == 4 || type == 6 || type == 8 || type == 9 ? CloudRule::Still : CloudRule::Drift;
}

}  // namespace

// The edition matters only under the Drift rule; falling pieces behave alike in all editions.
void gameEngine::Wolken() {
    const CloudRule rule = cloudRule(*this);
    if (rule == CloudRule::Still) return;
    for (engine::Sprite* cloud : clouds) {
        if (cloud == nullptr) continue;
        if (rule == CloudRule::Fall) {
            fall(*this, *cloud);
        } else if (edition == 1 || edition == 2) {
            wrapByWidth(*this, *cloud);
        } else {
            drift(*this, *cloud);
        }
    }
}

// The counter runs and restarts even without a wall, so the first puff after contact can come
// sooner than a full interval. With both wall flags set, the right side wins.
void gameEngine::wallFog() {
    wallFogCounter += 1;
    if (wallFogCounter < (wallSlideSpeed <= kFastSlide ? kFogEveryFast : kFogEvery)) return;
    wallFogCounter = 0;
    if (!wallRight && !wallLeft) return;
    hero::playEffect(*this, "WallSlide");
    (void)hero::scenePuff(*this, hero::position(*this) + (wallRight ? kFogRight : kFogLeft), kZFog);
}

// In ghoul mode a hero in a bubble freezes everything here, the power-up timers and the checkpoint
// cooldown included. Otherwise the tint is set anew on each call, which undoes the invincible
// colours as soon as the look ends. Edition 1 skips the power-up timers but still counts the
// cooldown.
void gameEngine::calcGhostEffect() {
    if (inBubble && ghoulTownEnabled) return;
    if (invincibleFrames < kInvincibleLook) {
        fadeBubble(*this);
        tintHero(*this, levelType == levelFacts::kUnderwaterLevel ? kUnderwaterHero : kWhite);
    } else {
        invincibleLook(*this);
    }
    if (edition != 1) powerUpTimers(*this);
    countDown(checkpointCooldown);
}
