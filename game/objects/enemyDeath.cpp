/*
 * Turns an enemy's death into what is seen and heard of it: nothing, a burst of explosions, or a
 * coin with flying parts. The kind alone picks the outcome. Explosions are children of the scene
 * and join the enemies list, while coin and parts are children of the tile map and join the
 * effects list, so the two use different coordinates. Start speeds and kinds are written to each
 * sprite's object record, and timed actions finally pass explosions and parts to the scene's
 * callbacks.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/objectKinds.h"
#include "objects/effectSprites.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cstdio>

namespace {

using enemyKinds::kBlueSnailColour;
using enemyKinds::kDrippingPlant;
using enemyKinds::kJellyfish;
using enemyKinds::kPiranha;
using enemyKinds::kPufferFish;
using enemyKinds::kShell;
using enemyKinds::kSpider;
using enemyKinds::kWallRunner;
using enemyKinds::kWasp;

// Explosions.
constexpr float kExplosionScale = 0.95f;
constexpr float kEffectFirstFrame = 4.0f;
constexpr float kMarksExplosion = 2.0f;
constexpr float kExplosionPace = 0.04f;  // seconds between two explosions
constexpr int kZExplosion = 5;
constexpr int kWaspExplosionsInLevelOne = 7;
constexpr int kExplosions = 3;

// Needs at least as many entries as the largest explosion count, 7, since explode indexes it by
// number.
constexpr std::array<engine::Vec2, 7> kExplosionOffsets = {
    {{3, 18.5f}, {-6, 0.5f}, {-21, 9.5f}, {17, -11.5f}, {12, 37}, {-6, 1}, {-36, 19}}};

// The coin and the parts, on the map.
constexpr float kLeftOfDeath = 10.0f;
constexpr float kCoinAbove = 13.0f;
constexpr float kCoinScale = 1.01f;
constexpr int kCoinState = 2;
constexpr float kCoinDrop = -0.5f;  // its first vertical speed
constexpr int kZCoin = 2;
constexpr int kZPart = 4;
// The remainders 75 to 99 pass, 25 of 100, so about one draw in four succeeds.
constexpr int kLuckyDraw = 75;  // rand() % 100 from here on: the zombie's cone, the angel's five coins
constexpr float kWallRunnerPartsRaise = 10.0f;
constexpr float kPartLife = 8.5f;
constexpr float kPartFade = 0.4f;

// Needs an entry for each part number; partCount goes up to 6.
constexpr std::array<engine::Vec2, 6> kPartOffsets = {
    {{0, 18.5f}, {0, 10.5f}, {-6, 9.5f}, {-5, 8.5f}, {-4, -0.5f}, {4, -1.5f}}};

/// The parts a kind breaks into: their frame name with the part number, and their scale.
struct PartRow {
    int kind;
    // Used as a format string, so it must hold exactly one %d: part 3 of the bird becomes
    // Bird_Part_0003.png.
    const char* frames;
    float scale;
};

constexpr PartRow kPartRows[] = {
    {5, "Goblin_Part_000%d.png", 1.0f},          {7, "StingBeetle_Part_000%d.png", 1.0f},
    {10, "Bird_Part_000%d.png", 0.9f},           {11, "BumbleBee_Part_000%d.png", 1.0f},
    {12, "Fish_Part_000%d.png", 1.0f},           {19, "Spider_Part_000%d.png", 0.79f},
    {20, "Toad_Part_000%d.png", 0.9f},           {21, "SpikeToad_Part_000%d.png", 0.9f},
    {23, "DrippingPlant_Part_000%d.png", 0.75f}, {24, "PufferFish_Part_000%d.png", 1.0f},
    {28, "SpikeBeetle_Part_000%d.png", 0.85f},
};
constexpr PartRow kBeetleParts{2, "Beetle_Part_000%d.png", 1.0f};
constexpr PartRow kRedSnailParts{3, "Snail_red_Part_000%d.png", 1.0f};
constexpr PartRow kBlueSnailParts{4, "Snail_blue_Part_000%d.png", 1.0f};

// For snails and all kinds from kShell up, param alone picks the colour, even for kinds 3 and 4.
// This test comes before the table, so a row added there for such a kind would never be reached.
// Kinds without a row get the beetle's parts.
[[nodiscard]] const PartRow& partRow(int kind, float param) {
    if (kind == 3 || kind == 4 || kind >= kShell)
        return param == kBlueSnailColour ? kBlueSnailParts : kRedSnailParts;
    for (const PartRow& row : kPartRows) {
        if (row.kind == kind) return row;
    }
    return kBeetleParts;
}

// The result must not exceed the entries of kPartOffsets or the numbered pictures of the kind.
[[nodiscard]] int partCount(int kind) {
    switch (kind) {
        case kPufferFish:
            return 3;
        case kSpider:
            return 2;
        case kDrippingPlant:
            return 5;
        default:
            return 6;
    }
}

/// q of the speed table: a tenth of rand() % 5, drawn afresh for each value.
[[nodiscard]] float spread() { return static_cast<float>(engine::random() % 5) / 10.0f; }

/// A part's speed (startX, startY) by the direction it is thrown and its number 1 to 6.
[[nodiscard]] engine::Vec2 partSpeed(int direction, int part) {
    // Parts 3, 5 and 6 fly alike.
    const int column = part == 1 ? 0 : part == 2 ? 1 : part == 4 ? 2 : 3;
    engine::Vec2 v;
    switch (direction) {
        // To the right and up. Each spread is 0 to 0.4, so part 1 gets x from 1.4 to 1.8 and y
        // from 2.2 to 2.6.
        case 1: {
            constexpr engine::Vec2 kBase[] = {{1.4f, 2.2f}, {1.3f, 1.8f}, {1.5f, 2.4f}, {0.8f, 1.8f}};
            v.x = kBase[column].x + spread();
            v.y = kBase[column].y + spread();
            break;
        }
        case 2: {
            constexpr engine::Vec2 kBase[] = {{-1.4f, 2.2f}, {-1.3f, 1.8f}, {-1.7f, 2.4f}, {-0.8f, 1.8f}};
            // Subtracted, so that the spread adds to the leftward speed instead of slowing it.
            v.x = kBase[column].x - spread();
            v.y = kBase[column].y + spread();
            break;
        }
        case 3: {
            constexpr engine::Vec2 kBase[] = {{-0.7f, -4.4f}, {0.8f, -4.3f}, {1.4f, -3.7f}, {-1.5f, -3.8f}};
            // Downward and upward throws vary only in height speed; x stays at its table value
            // until the limit below.
            v.x = kBase[column].x;
            v.y = kBase[column].y + spread();
            break;
        }
        default: {
            // Thrown up; the first part has no sideways speed of its own.
            constexpr engine::Vec2 kBase[] = {{0.0f, 4.4f}, {0.8f, 4.3f}, {1.4f, 3.7f}, {-1.5f, 3.8f}};
            v.x = kBase[column].x;
            v.y = kBase[column].y + spread();
            break;
        }
    }
    // No part falls straight down.
    if (v.x >= -1.0f && v.x <= 0.0f) {
        // Sideways speed always ends up beyond 1 either way. Zero counts as left: part 1 of an
        // upward throw gets -1.01, while part 2 goes from 0.8 to 1.01.
        v.x = -1.01f;
    } else if (v.x > 0.0f && v.x <= 1.0f) {
        v.x = 1.01f;
    }
    return v;
}

}  // namespace

void gameEngine::enemydead(engine::Vec2 position, int direction, int kind, float param) {
    // The enemy walk adds no more this frame once a death has added sprites.
    enemyDeathStop = true;
    switch (kind) {
        case 6:
        case 9:
        case 16:
        case 25:
        case 100:
            // These kinds leave no coin, parts or sound, yet the stop flag above is already set.
            return;
        case kWasp:
        case kJellyfish:
        case kPiranha:
            explode(position, kind);
            return;
        default:
            break;
    }
    // Comes after the explosions, which need no map. Without one there is neither coin nor parts.
    if (tileMap == nullptr) return;
    // Converts from scene to map coordinates, because the sprites become children of the map: a
    // death at 300, 200 with the map at -500, 0 gives 790, 200.
    const engine::Vec2 at = position - tileMap->getPosition() - engine::Vec2{kLeftOfDeath, 0.0f};
    dropDeathCoin(at + engine::Vec2{0.0f, kCoinAbove});
    const PartRow& row = partRow(kind, param);
    const int parts = partCount(kind);
    for (int i = 1; i <= parts; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, row.frames, i);
        engine::Sprite* part = gameSupport::pictureSprite(name);
        // A missing picture costs only its own part; the others keep their number, offset and
        // speed.
        if (part == nullptr) continue;
        if (row.scale != 1.0f) part->setScale(row.scale);
        // Parts are numbered from 1 like their pictures, the offsets from 0.
        engine::Vec2 place = at + kPartOffsets[static_cast<std::size_t>(i - 1)];
        if (kind == kWallRunner) place.y += kWallRunnerPartsRaise;
        part->setPosition(place);
        LevelObjectRecord& record = objectRecord(part);
        const engine::Vec2 speed = partSpeed(direction, i);
        record.startX = speed.x;
        record.startY = speed.y;
        tileMap->addChild(part, kZPart);
        effects.append(part);
        // The part stays 8.5 seconds, fades for 0.4 and is then handed to Loeschen2. The callback
        // holds this scene, which must still exist by then.
        part->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPartLife), engine::FadeOut::create(kPartFade),
            engine::CallFuncN::create([this](engine::Node* node) { Loeschen2(node); })));
    }
}

void gameEngine::explode(engine::Vec2 position, int kind) {
    const gameGUI* gui = gameGUI::sharedInstance();
    const bool levelOne = gui != nullptr && gui->levelNumber == 1;
    // Only the wasp in level 1 gets seven explosions; without a GUI the level counts as another
    // one.
    const int count = levelOne && kind == kWasp ? kWaspExplosionsInLevelOne : kExplosions;
    const char* sound = kind == kJellyfish || kind == kPiranha ? "EnemyExplosionWater" : "EnemyExplosion";
    for (int i = 1; i <= count; ++i) {
        engine::Sprite* explosion = gameSupport::pictureSprite("Zombie_Explosion_01.png");
        if (explosion == nullptr) continue;
        explosion->setScale(kExplosionScale);
        // The position is used unconverted, since the explosion is added to the scene and not to
        // the map.
        explosion->setPosition(position + kExplosionOffsets[static_cast<std::size_t>(i - 1)]);
        LevelObjectRecord& record = objectRecord(explosion);
        // The record is filled in before the sprite joins the enemies, so the list never holds it
        // without its effect kind.
        record.kind = enemyKinds::kEffect;
        record.param = kEffectFirstFrame;
        record.startY = kMarksExplosion;
        record.state = 1;
        addChild(explosion, kZExplosion);
        enemies.append(explosion);
        // The first and every third explosion are heard.
        const bool heard = i == 1 || i % 3 == 0;
        // The delay grows with the number, so seven explosions start between 0.04 and 0.28
        // seconds, with sound at numbers 1, 3 and 6.
        explosion->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kExplosionPace),
            engine::CallFunc::create([heard, sound] {
                // Both values are captured by copy because the loop has ended when this runs;
                // sound points to a string literal and stays valid.
                if (heard) gameSupport::playEffect(sound);
            }),
            engine::CallFuncN::create([this](engine::Node* node) { AnimationCoinFunc(node); })));
    }
}

// Needs the tile map, which enemydead has checked before calling.
void gameEngine::dropDeathCoin(engine::Vec2 place) {
    engine::Sprite* coin = nullptr;
    bool pineCone = false;
    bool five = false;
    if (!ghoulTownEnabled) {
        coin = gameSupport::pictureSprite("pickup_coin_01.png");
    } else if (costumeKind == costume::kZombie && engine::random() % 100 >= kLuckyDraw) {
        // Without the pine-cone batch this is null, and then nothing drops, not even a plain coin.
        coin = objects::pineConeSprite(*this, objects::ConeCut::Whole);
        pineCone = true;
    } else if (costumeKind == costume::kAngel && engine::random() % 100 >= kLuckyDraw) {
        coin = gameSupport::pictureSprite("pickup_coin_501a.png");
        five = true;
    } else {
        coin = gameSupport::pictureSprite("pickup_coin_01a.png");
    }
    if (coin == nullptr) return;
    coin->setScale(kCoinScale);
    coin->setPosition(place);
    LevelObjectRecord& record = objectRecord(coin);
    record.kind = pineCone ? itemKinds::kPineCone : itemKinds::kCoin;
    record.state = kCoinState;
    record.startX = 0.0f;
    record.startY = kCoinDrop;
    // Tells the five-coin pickup from a plain one, as both have the coin kind.
    record.switchB = five;
    tileMap->addChild(coin, kZCoin);
    // Collected from the items, moved as a popped-out pickup among the effects.
    items.append(coin);
    // The same sprite is now in two lists, so taking it out of one leaves it in the other.
    effects.append(coin);
}
