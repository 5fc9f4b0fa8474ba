/*
 * Shoots the hero out of a cannon in a single call. The hero gets the airborne state of a jump,
 * the firing frames and a smoke puff are started, he is moved onto the cannon, and the table row
 * for its rotation supplies his jump and run speeds. The call ends by raising heroFiredFromCannon,
 * which walkEnemies reads right after the enemy's turn, so portals and shots are not walked in
 * that frame.
 */
#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/heroStates.h"
#include "level/objectKinds.h"

#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <cmath>

namespace {

constexpr int kCannonJumpPhase = 3;
constexpr float kCannonJumpHeight = 60.0f;
constexpr float kFrameSeconds = 0.05f;
constexpr float kPuffScale = 2.0f;
constexpr float kPuffStart = 0.02f;  // seconds before the puff's frames start
constexpr int kZPuff = 5;
constexpr float kStrongerLaunch = 1.025f;  // ghoul mode and edition 3

/// The speeds a cannon gives the hero by its rotation, in whole degrees.
struct LaunchRow {
    int rotation;
    float jumpSpeed;
    float runRight;
    float runLeft;
};
constexpr LaunchRow kLaunches[] = {
    {0, 7.0f, -250.0f, 0.0f}, {180, 7.0f, 0.0f, -250.0f},  {225, 13.0f, 0.0f, -130.0f},
    {270, 16.0f, 0.0f, 0.0f}, {315, 13.0f, -130.0f, 0.0f},
};

// Matches whole degrees exactly. A rotation without a row, such as 90, gives null, and the caller
// then takes no speeds from the table.
const LaunchRow* findLaunch(int rotation) {
    for (const LaunchRow& row : kLaunches) {
        if (row.rotation == rotation) return &row;
    }
    return nullptr;
}

constexpr const char* kFiringFrames[] = {"Cannon02.png", "Cannon03.png", "Cannon04.png", "Cannon05.png",
                                         "Cannon04.png", "Cannon03.png", "Cannon02.png", "Cannon01.png"};

void playFiringFrames(engine::Sprite& cannon) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : kFiringFrames) {
        // A picture missing from the cache is left out, so the animation gets shorter; with none
        // left nothing plays.
        if (cache.hasSpriteFrame(name)) frames.push_back(cache.getSpriteFrameByName(name));
    }
    if (frames.empty()) return;
    if (engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kFrameSeconds)) {
        if (engine::Animate* animate = engine::Animate::create(animation)) cannon.runAction(animate);
    }
}

}  // namespace

void gameEngine::fireHeroCannon(engine::Sprite* cannon) {
    if (cannon == nullptr) return;
    cannonShot = true;
    gameSupport::playEffect("ShotCannon");

    // The hero takes off as from a jump.
    jumpPhase = kCannonJumpPhase;
    jumpAirborne = true;
    fallAirborne = false;
    fallSpeed = 0.0f;
    jumpSustain = false;
    jumpProgress = 0;
    jumpHeightFactor = kCannonJumpHeight;

    if (!ghoulTownEnabled) playFiringFrames(*cannon);

    if (engine::Sprite* puff =
            gameSupport::pictureSprite(edition == 1 ? "SmokePoof0001a.png" : "SmokePoof0001.png")) {
        puff->setScale(kPuffScale);
        puff->setPosition(cannon->getPosition());
        LevelObjectRecord& record = objectRecord(puff);
        // The puff joins the enemies list as an effect, a kind that has no row in the enemy motion
        // table, so the enemy walk does not move it.
        record.kind = static_cast<float>(enemyKinds::kEffect);
        record.param = 4.0f;
        record.state = 1;
        addChild(puff, kZPuff);
        enemies.append(puff);
        puff->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPuffStart),
            engine::CallFuncN::create([this](engine::Node* node) { AnimationCoinFunc(node); })));
    }

    if (heroSprite != nullptr) {
        heroSprite->setPosition(cannon->getPosition());
        if (edition != 1) gameSupport::showPicture(heroSprite, "Pim_Cannon.png");
    }
    // GetroffenFunc ignores hits in this state while runFrames is below 120.
    heroState = heroStates::kCannonball;

    float rotation = cannon->getRotation();
    // Takes off one full turn, so 585 degrees finds the row for 225.
    if (rotation > 360.0f) rotation -= 360.0f;
    if (const LaunchRow* row = findLaunch(static_cast<int>(rotation))) {
        jumpSpeed = row->jumpSpeed;
        runSpeedRight = row->runRight;
        runSpeedLeft = row->runLeft;
    }
    // Scaling has to follow the table lookup, which overwrites the speeds. A cannon at 270 degrees
    // then gives 16 * 1.025 = 16.4 as jump speed.
    if (ghoulTownEnabled || edition == 3) {
        jumpSpeed *= kStrongerLaunch;
        runSpeedRight *= kStrongerLaunch;
        runSpeedLeft *= kStrongerLaunch;
    }
    // Firing ends the object pass for this frame.
    heroFiredFromCannon = true;
}
