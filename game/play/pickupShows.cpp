/*
 * Plays what is seen and heard when something is collected: rings, sparkles, fades and the
 * fifth-medal reward. The functions are told about an object already taken and change no score or
 * count at once; only the medal reward later steps the interface's counters, from an action on the
 * level scene. Sprites made here are children of the tile map, placed in map coordinates, and
 * their last action hands them to Loeschen. Several actions run side by side on one sprite, and
 * the one that ends in Loeschen decides how long it lives. The helpers use the tile map unchecked,
 * so the public functions test it before calling them.
 */
#include "play/pickupShows.h"

#include "app/gameSupport.h"
#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "play/heroPhysics.h"
#include "play/levelShows.h"

#include <engine/Actions.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/TextureCache.h>

#include <array>
#include <string>

namespace pickups {

namespace {

using engine::Vec2;

constexpr float kSparkleKind = 1.0f;
constexpr float kSparkleParam = 26.0f;
// Orders among the map's children: the reward at 10 covers coin sparkles and rings at 4, and pot
// sparkles lie lowest at 0.
constexpr int kZSparkles = 4;
constexpr int kZPotSparkles = 0;
constexpr int kZConeCopy = 2;
constexpr int kZReward = 10;
constexpr float kEaseRate = 2.0f;

/// Where a sparkle starts, relative to what was taken: whole numbers from low to high.
struct SparkleSpot {
    // Equal bounds fix a coordinate: {0, 0, -9, -4} starts straight below or above the centre
    // line, here 4 to 9 units down.
    int xLow;
    int xHigh;
    int yLow;
    int yHigh;
};
using SparkleSpots = std::array<SparkleSpot, 5>;

/// Sparkles that blink and rise: the spots, the blink delay per sparkle, the blink's steps and
/// the rise.
struct RiseBurst {
    SparkleSpots spots;
    float delayStep;
    // Seconds to fade in, to hold and to fade out. The rise ends the sparkle, so this sum should
    // stay close to riseSeconds: 0.36 against 0.35 for the pot.
    std::array<float, 3> blink;
    float riseSeconds;
    int z;
};
constexpr float kSparkleRise = 18.0f;

constexpr RiseBurst kPotBurst{
    {{{-6, -2, 0, 2}, {0, 0, -9, -4}, {6, 10, 5, 8}, {-3, -1, 4, 10}, {0, 0, 0, 0}}},
    0.1f,
    {0.01f, 0.1f, 0.25f},
    0.35f,
    kZPotSparkles};
constexpr RiseBurst kCoinBurst{
    {{{-6, -1, 0, 1}, {0, 1, -10, -5}, {6, 11, -4, -2}, {-4, -2, 7, 16}, {0, 0, 0, 0}}},
    0.05f,
    {0.01f, 0.05f, 0.25f},
    0.3f,
    kZSparkles};
// Edition 1's coin sparkles jump away instead.
constexpr SparkleSpots kEdition1CoinSpots{
    {{-14, -14, 10, 10}, {14, 14, -9, -5}, {7, 7, -11, -10}, {-7, -7, -1, 5}, {0, 0, 0, 0}}};

constexpr float kPotTint = 0.7f;
constexpr float kEdition1Tint = 1.0f;
constexpr float kFiveCoinTint = 0.95f;
constexpr float kCoinTint = 0.65f;

// Braces evaluate from left to right, so x is drawn before y; swapping them would change which
// random number goes where.
[[nodiscard]] Vec2 spotAt(const SparkleSpot& spot) {
    return {static_cast<float>(shows::drawIn(spot.xLow, spot.xHigh)),
            static_cast<float>(shows::drawIn(spot.yLow, spot.yHigh))};
}

// Makes one sparkle on the map and returns it for its actions. The record is stamped before the
// sprite joins the map, so it is never there without its kind.
engine::Sprite* sparkle(gameEngine& s, engine::Texture2D* texture, Vec2 at, float tint, int z) {
    engine::Sprite* sprite = shows::sparkleCell(texture, hero::tile(s));
    LevelObjectRecord& r = objectRecord(sprite);
    r.kind = kSparkleKind;
    r.param = kSparkleParam;
    sprite->setColor(shows::sparkleTint(tint));
    sprite->setPosition(at);
    s.tileMap->addChild(sprite, z);
    return sprite;
}

void riseBurst(gameEngine& s, engine::Texture2D* texture, Vec2 from, float tint, const RiseBurst& burst) {
    for (std::size_t i = 0; i < burst.spots.size(); ++i) {
        engine::Sprite* sprite = sparkle(s, texture, from + spotAt(burst.spots[i]), tint, burst.z);
        const float delay = static_cast<float>(i) * burst.delayStep;
        // Without this a sparkle would stand fully visible through its delay.
        sprite->setOpacity(0);
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::FadeTo::create(burst.blink[0], 255),
            engine::DelayTime::create(burst.blink[1]), engine::FadeTo::create(burst.blink[2], 0)));
        // Repeats the blink's delay, because the two sequences run in parallel and must start
        // together; only this one removes the sprite.
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::MoveBy::create(burst.riseSeconds, {0.0f, kSparkleRise}),
            shows::thenLoeschen(s)));
    }
}

void edition1CoinBurst(gameEngine& s, engine::Texture2D* texture, Vec2 from) {
    for (std::size_t j = 0; j < kEdition1CoinSpots.size(); ++j) {
        engine::Sprite* sprite =
            sparkle(s, texture, from + spotAt(kEdition1CoinSpots[j]), kEdition1Tint, kZSparkles);
        // Sideways by -20 to 14 units, so the sparkles lean to the left.
        const Vec2 jump{static_cast<float>(shows::draw(35) - 20), -5.0f};
        sprite->runAction(engine::ScaleTo::create(0.9f, 0.8f));
        // Starts from full opacity, so the first fade dims to 210. For the first sparkle the steps
        // sum to 0.375 + 0.15 + 0.375 = 0.9 s, the length of the jump that ends it.
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(j) * 0.02f), engine::FadeTo::create(0.375f, 210),
            engine::DelayTime::create(0.15f), engine::FadeOut::create(0.375f)));
        sprite->runAction(
            engine::Sequence::create(engine::JumpBy::create(0.9f, jump, 30.0f, 1), shows::thenLoeschen(s)));
    }
}

[[nodiscard]] engine::Texture2D* batchTexture(const engine::SpriteBatchNode* batch) {
    return batch != nullptr ? batch->getTexture() : nullptr;
}

void coinRing(gameEngine& s, Vec2 at) {
    engine::Sprite* ring = gameSupport::fileOrBlank("EffectRing.png");
    ring->setPosition(at.x, at.y + 5.0f);
    ring->setOpacity(0);
    ring->setScale(0.75f);
    s.tileMap->addChild(ring, kZSparkles);
    // The fades take 0.1875 + 0.0375 + 0.1875 = 0.4125 s, exactly the growth, so the ring is
    // transparent when it is removed. Change one time and the other has to follow.
    ring->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::ScaleTo::create(0.4125f, 1.25f),
            engine::Sequence::create(engine::FadeTo::create(0.1875f, 140), engine::DelayTime::create(0.0375f),
                                     engine::FadeTo::create(0.1875f, 0))),
        shows::thenLoeschen(s)));
}

/// The spin, fade and drop of a taken cone or its copy.
void spinAway(gameEngine& s, engine::Sprite& sprite) {
    // The drop scales with the screen: 10 units at a height of 320, 20 at 640.
    const Vec2 drop{0.0f, -10.0f * s.visibleHeight / 320.0f};
    sprite.runAction(engine::RotateBy::create(0.65f, 360.0f));
    // 0.4 + 0.25 = 0.65 s, in step with the turn and with the jump that removes the sprite.
    sprite.runAction(
        engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeTo::create(0.25f, 0)));
    sprite.runAction(
        engine::Sequence::create(engine::JumpBy::create(0.65f, drop, 50.0f, 1), shows::thenLoeschen(s)));
}

[[nodiscard]] engine::FiniteTimeAction* easedScale(float seconds, float scale) {
    return engine::EaseInOut::create(engine::ScaleTo::create(seconds, scale), kEaseRate);
}

[[nodiscard]] engine::FiniteTimeAction* easedScale(float seconds, float sx, float sy) {
    return engine::EaseInOut::create(engine::ScaleTo::create(seconds, sx, sy), kEaseRate);
}

void medalPicture(gameEngine& s, Vec2 at) {
    engine::Sprite* medal = gameSupport::fileOrBlank("pushLevelMedal.png");
    medal->setScale(0.5f);
    medal->setPosition(at);
    s.tileMap->addChild(medal, kZReward);
    // The medal has grown by 0.225 s, pulses twice from 0.75 s to 1.125 s, rests, and from 1.425 s
    // is squashed flat and then stretched tall.
    medal->runAction(engine::Sequence::create(
        {easedScale(0.225f, 1.25f), engine::DelayTime::create(0.3f), engine::DelayTime::create(0.225f),
         easedScale(0.09375f, 1.425f), easedScale(0.09375f, 1.25f), easedScale(0.09375f, 1.425f),
         easedScale(0.09375f, 1.25f), engine::DelayTime::create(0.3f), easedScale(0.075f, 1.45f, 0.75f),
         easedScale(0.075f, 0.4f, 2.25f), shows::thenLoeschen(s)}));
    // Starts the climb at 0.525 + 1.0125 = 1.5375 s, halfway through the final stretch of the
    // sequence above.
    medal->runAction(engine::Sequence::create(engine::DelayTime::create(0.525f),
                                              engine::DelayTime::create(1.0125f),
                                              engine::MoveBy::create(0.4875f, {0.0f, 480.0f})));
}

void rewardRings(gameEngine& s, Vec2 at) {
    // The delays match the medal's two pulses, which begin at 0.75 s and at 0.75 + 2 * 0.09375 =
    // 0.9375 s.
    for (const float delay : {0.75f, 0.9375f}) {
        engine::Sprite* ring = gameSupport::fileOrBlank("EffectRing.png");
        ring->setScale(1.75f);
        ring->setPosition(at);
        s.tileMap->addChild(ring, kZReward);
        ring->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(engine::ScaleTo::create(0.4125f, 4.25f), engine::Blink::create(0.4125f, 3)),
            shows::thenLoeschen(s)));
    }
}

// Keeps only the pointer until the delay is over, so pass a string literal or other text that
// lives as long.
void playOnScene(gameEngine& s, float delay, const char* sound) {
    s.runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([&s, sound] { hero::playEffect(s, sound); })));
}

}  // namespace

void showCoinTaken(gameEngine& s, engine::Sprite& coin, bool bird, bool fiveCoin) {
    if (s.tileMap == nullptr) return;
    const Vec2 at = coin.getPosition();
    coinRing(s, at);
    if (s.edition == 1) {
        edition1CoinBurst(s, batchTexture(s.coinBatch), at);
    } else {
        // A medal bird shares the five-coin picture, but the tint below depends on fiveCoin alone.
        const bool fivePicture = s.ghoulTownEnabled && (fiveCoin || bird);
        engine::Texture2D* texture = fivePicture
                                         ? engine::TextureCache::getInstance().addImage("CoinsFive.png")
                                         : batchTexture(s.coinBatch);
        riseBurst(s, texture, at, s.ghoulTownEnabled && fiveCoin ? kFiveCoinTint : kCoinTint, kCoinBurst);
    }
    coin.runAction(engine::Sequence::create(engine::FadeTo::create(0.15f, 0), shows::thenLoeschen(s)));
}

void showPotTaken(gameEngine& s, engine::Sprite& pot) {
    if (s.tileMap == nullptr) return;
    riseBurst(s, batchTexture(s.coinBatch), pot.getPosition(), kPotTint, kPotBurst);
    pot.runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), shows::thenLoeschen(s)));
}

void showConeTaken(gameEngine& s, engine::Sprite& cone) {
    // While the magnet runs the cone is put out of sight at once, with no flight. The pickup pass
    // has already changed its kind, so it is neither pulled back nor taken again.
    if (s.magnetFrames != 0) {
        cone.setPosition(-2000.0f, -2000.0f);
        return;
    }
    spinAway(s, cone);
}

void showConeReturns(gameEngine& s, engine::Sprite& cone) {
    if (s.tileMap != nullptr) {
        // The copy does the flying because the cone itself must keep its place for its return.
        engine::Sprite* copy = shows::batchCell(s.pineConeBatch, hero::tile(s));
        copy->setPosition(cone.getPosition());
        copy->setOpacity(245);
        s.tileMap->addChild(copy, kZConeCopy);
        spinAway(s, *copy);
    }
    // Opacity 0 makes the pickup pass skip the cone. In the boss fight it counts again only at
    // 255, which is after 8 + 0.5 = 8.5 s.
    cone.setOpacity(0);
    cone.runAction(engine::Sequence::create(engine::DelayTime::create(8.0f), engine::FadeIn::create(0.5f)));
}

void rewardFifthMedal(gameEngine& s, bool fiveConeBird) {
    if (s.tileMap == nullptr) return;
    // Ten coins outside ghoul mode, five cones for a cone bird, and nothing flies for other ghoul
    // birds.
    const int flying = !s.ghoulTownEnabled ? 10 : fiveConeBird ? 5 : 0;
    for (int l = 1; l <= flying; ++l) {
        engine::Sprite* coin = s.ghoulTownEnabled ? shows::batchCell(s.pineConeBatch, hero::tile(s))
                                                  : gameSupport::frameOrBlank("pickup_coin_01.png");
        // Between 0.95 and 0.95 + 99 / 500 = 1.148.
        const float scale = 0.95f + static_cast<float>(shows::draw(100)) / 500.0f;
        shows::flyFromHero(s, coin, scale, 1.9f + static_cast<float>(l - 1) * 0.12f);
    }
    // The count-up runs on the level scene, one step every 0.12 s.
    const bool coins = !s.ghoulTownEnabled;
    if (coins || fiveConeBird) {
        // The interface is looked up when the step runs, not now, since two seconds pass first and
        // it may be gone.
        auto* step = engine::CallFunc::create([&s, coins] {
            gameGUI* gui = gameGUI::sharedInstance();
            if (gui == nullptr) return;
            if (coins) {
                gui->addCoinOldFkt();
                hero::playEffect(s, "CoinCollect");
            } else {
                gui->addZapfen();
            }
        });
        // Step k falls 0.12 s after flyer k sets off: the first at 2.02 s against 1.9 s. The
        // repeat count must equal the number of flyers above.
        s.runAction(engine::Sequence::create(
            engine::DelayTime::create(2.02f),
            engine::Repeat::create(engine::Sequence::create(step, engine::DelayTime::create(0.12f)),
                                   coins ? 10 : 5)));
    }
    if (s.ghoulTownEnabled) {
        playOnScene(s, 0.85f, "sfx_luckyWheelGiftBlink");
        playOnScene(s, 0.85f + 0.45f, "sfx_luckyWheelGiftOut");
    }
    // Read once, so the rings and medal stay where the hero was and do not follow.
    const Vec2 over = shows::heroOnMap(s) + Vec2{0.0f, 16.0f};
    rewardRings(s, over);
    medalPicture(s, over);
}

}  // namespace pickups
