/*
 * Picks the hero's running picture, raises dust behind him and seats his hat. walkAnimation moves
 * runFrameCount through a table of frames, faster or slower with the hero's speed, and stores the
 * shown frame's number in heroState. pimAnimation reads heroState to look up the hat's picture,
 * place and turn, so the state numbers of the run tables and of the hat table have to agree.
 * Edition 1 cuts its pictures out of one texture by rectangle and has its own cycle; pimAnimation
 * does nothing for editions 1 and 2.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/tileGids.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/ActionTransform.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

// --- the run cycle ---------------------------------------------------------------------------

constexpr float kSlowBelow = 100.0f;  // points per second
constexpr float kFastFrom = 150.0f;
constexpr float kSlowStep = 0.5f;
// The largest of the steps, although it applies to the slowest hero: his feet run while he hardly
// moves.
constexpr float kIceStep = 1.5f;
constexpr float kMiddleStep = 0.75f;
constexpr float kFastStep = 1.0f;
constexpr float kCycleEnd = 40.0f;
constexpr float kEdition1CycleEnd = 24.0f;
constexpr float kRunFrameWidth = 41.0f;
constexpr float kRunFrameHeight = 53.0f;

/// Up to which count of the cycle a frame shows, and the state it stands for.
struct RunFrame {
    float upTo;
    const char* frame;
    int state;
};
// The first entry whose upTo is not below the count wins, so upTo has to rise from entry to entry.
// A count of 7 gives Pim_Run_0006.png and state 29. The last upTo has to reach kCycleEnd, or
// counts between the two would find no frame.
constexpr std::array<RunFrame, 8> kRunCycle = {{{5, "Pim_Run_0005.png", 28},
                                                {10, "Pim_Run_0006.png", 29},
                                                {15, "Pim_Run_0007.png", 30},
                                                {20, "Pim_Run_0008.png", 31},
                                                {25, "Pim_Run_0001.png", 24},
                                                {30, "Pim_Run_0002.png", 25},
                                                {35, "Pim_Run_0003.png", 26},
                                                {40, "Pim_Run_0004.png", 27}}};

/// Edition 1 holds each run picture for six counts: where it lies on the hero's picture, with x
/// and y counted from a tile (multiples of the tile unit) plus a fixed part.
struct Edition1RunFrame {
    float upTo;
    float xTiles;
    float x;
    float yTiles;
    float y;
    int state;
};
// With a tile of 32, for example, the first rectangle starts at x 25 and y 1, and the third at x
// 182 and y 65. The last upTo has to match kEdition1CycleEnd.
constexpr std::array<Edition1RunFrame, 4> kEdition1Run = {
    {{6, 1, -7, 0, 1, 28}, {12, 0, 182, 0, 1, 29}, {18, 0, 182, 2, 1, 30}, {24, 1, -7, 2, 1, 31}}};

// --- dust ------------------------------------------------------------------------------------

constexpr float kDustSpeed = 12.0f;
// The progress grows by the cycle step, so a fast hero with step 1 leaves a puff every 13 calls,
// one with step 0.75 every 18 and one with step 0.5 every 26.
constexpr float kDustEvery = 13.0f;  // run progress between puffs
constexpr float kDustScale = 0.75f;
constexpr float kDustKind = 2.0f;
constexpr float kDustParam = 4.0f;
constexpr int kZDust = 10;
constexpr float kDustBehind = 20.0f;
constexpr float kDustLow = -8.0f;
constexpr float kDustSeconds = 0.65f;
constexpr float kDustFadeAfter = 0.2f;
// Together with the delay the fade ends after 0.6 seconds, just before the puff is removed at
// 0.65.
constexpr float kDustFade = 0.4f;
constexpr float kDustTurn = -50.0f;

// --- the hat ---------------------------------------------------------------------------------

constexpr float kKidShrink = 0.785f;
constexpr engine::Vec2 kGirlSwimShift{2.0f, -3.0f};

/// Where the hat sits for a range of states, in tiles of the hero's own space, and its turn.
struct HatPlace {
    int from;
    int to;
    float x;
    float y;
    float rotation;
};
// The ranges do not overlap and together cover the states 1 to 41, so their order does not matter.
// If a new range overlaps another, the earlier entry wins.
constexpr std::array<HatPlace, 22> kHatPlaces = {
    {{1, 1, 2.37f, 1.464f, 0},   {2, 2, 2.37f, 1.454f, 0},    {3, 3, 2.37f, 1.444f, 0},
     {4, 4, 2.33f, 1.485f, -19}, {5, 5, 2.395f, 1.46f, 18},   {6, 6, 2.55f, 1.46f, 0},
     {8, 13, 2.74f, 1.25f, 16},  {14, 18, 2.32f, 1.48f, -18}, {19, 23, 2.38f, 1.48f, 3.5f},
     {24, 24, 2.37f, 1.52f, 0},  {28, 28, 2.37f, 1.52f, 0},   {25, 25, 2.37f, 1.483f, 0},
     {26, 26, 2.37f, 1.462f, 0}, {27, 27, 2.37f, 1.495f, 0},  {29, 29, 2.37f, 1.495f, 0},
     {30, 30, 2.37f, 1.46f, 0},  {31, 31, 2.37f, 1.49f, 0},   {32, 32, 2.38f, 1.52f, 0},
     {40, 40, 2.37f, 1.434f, 0}, {41, 41, 2.37f, 1.424f, 0},  {7, 7, 2.375f, 1.48f, 0},
     {33, 39, 2.375f, 1.48f, 0}}};

[[nodiscard]] std::optional<HatPlace> hatPlace(int state) {
    for (const HatPlace& p : kHatPlaces)
        if (state >= p.from && state <= p.to) return p;
    return std::nullopt;
}

// Rewinding lifts the pause here, so the run cycle can go on during a rewind. heldStill, which
// guards Jump and Fallen, makes no such exception.
[[nodiscard]] bool walkPaused(const gameEngine& s) {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr && gui->busyFlag && !gui->cameraWhilePaused && !s.rewindActive;
}

[[nodiscard]] bool onIce(const gameEngine& s) {
    // One foot over ice is enough.
    return hero::infoGid(s, hero::below(s.probeFootLeft)) == tileGids::kIce ||
           hero::infoGid(s, hero::below(s.probeFootRight)) == tileGids::kIce;
}

/// The cycle's step this call: faster heroes step further; slow on ice the feet slip.
[[nodiscard]] float cycleStep(const gameEngine& s) {
    // stepX carries a sign for the direction, so its size is what counts. 160 gives 1, 120 gives
    // 0.75 and 60 gives 0.5, or 1.5 if the hero runs on ice. The tiles are looked up only below
    // 100.
    const float speed = std::fabs(s.stepX);
    if (speed >= kFastFrom) return kFastStep;
    if (speed >= kSlowBelow) return kMiddleStep;
    const bool running = s.runSpeedRight > 0.0f || s.runSpeedLeft > 0.0f;
    return running && onIce(s) ? kIceStep : kSlowStep;
}

void edition1Run(gameEngine& s) {
    const float t = hero::tile(s);
    for (const Edition1RunFrame& f : kEdition1Run) {
        if (s.runFrameCount > f.upTo) continue;
        // The texture rectangle is set only when the state changes, so another pass that shows a
        // different picture also has to change heroState, or the run picture would not come back.
        if (s.heroState != f.state && s.heroSprite != nullptr) {
            s.heroSprite->setTextureRect(
                {f.xTiles * t + f.x, f.yTiles * t + f.y, kRunFrameWidth, kRunFrameHeight});
        }
        s.heroState = f.state;
        break;
    }
    // This cycle advances by one whatever the speed; the caller's step affects only the dust and,
    // in the ghoul town, the extra half step.
    s.runFrameCount += 1.0f;
    if (s.runFrameCount > kEdition1CycleEnd) s.runFrameCount = 0.0f;
}

void runCycle(gameEngine& s, float step) {
    // Facing changes only when one speed is positive and the other exactly zero. While an old run
    // still slides out with a negative speed, the hero keeps the way he faces.
    if (s.runSpeedRight > 0.0f && s.runSpeedLeft == 0.0f) hero::face(s, true);
    if (s.runSpeedLeft > 0.0f && s.runSpeedRight == 0.0f) hero::face(s, false);
    // Going back to the start takes a call of its own, in which the last picture stays up.
    if (s.runFrameCount > kCycleEnd) {
        s.runFrameCount = 0.0f;
        return;
    }
    for (const RunFrame& f : kRunCycle) {
        if (s.runFrameCount > f.upTo) continue;
        if (s.heroState != f.state) hero::showFrame(s, f.frame);
        s.heroState = f.state;
        break;
    }
    s.runFrameCount += step;
}

/// A puff of dust behind a fast hero, on the map; it drifts, fades and goes by itself.
void raiseDust(gameEngine& s) {
    if (s.tileMap == nullptr) return;
    engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName(s.edition == 1 ? "SmokePoof0001a.png"
                                                                                    : "SmokePoof0001.png");
    if (puff == nullptr) return;
    puff->setScale(kDustScale);
    LevelObjectRecord& record = objectRecord(puff);
    record.kind = kDustKind;
    record.param = kDustParam;
    const bool left = s.runSpeedLeft > s.runSpeedRight;
    const float r = static_cast<float>(engine::random() % 10);
    // The puff becomes a child of the map, so the hero's position is turned into map coordinates;
    // the dust then scrolls with the map and stays behind.
    const engine::Vec2 at = hero::position(s) - hero::mapOrigin(s);
    // Behind means to the right for a hero running left. The random part of 0 to 9 puts the puff
    // between 8 points below the hero's position and 1 point above it.
    puff->setPosition(at.x + (left ? kDustBehind : -kDustBehind), at.y + kDustLow + r);
    s.tileMap->addChild(puff, kZDust);
    puff->runAction(engine::Sequence::create(engine::MoveBy::create(kDustSeconds, {5.0f, 10.0f}),
                                             engine::RemoveSelf::create()));
    puff->runAction(engine::Sequence::create(engine::DelayTime::create(kDustFadeAfter),
                                             engine::FadeOut::create(kDustFade)));
    puff->runAction(engine::RotateBy::create(kDustSeconds, kDustTurn));
}

}  // namespace

void gameEngine::walkAnimation() {
    if (walkPaused(*this) || inBubble) return;
    const float step = cycleStep(*this);
    if (ghoulTownEnabled) {
        // This comes on top of the step runCycle adds, so in the ghoul town the cycle runs at one
        // and a half times the pace.
        runFrameCount += 0.5f * step;
        // A turn is a new run in one direction while the old one still slides out, so one speed is
        // positive and the other negative.
        const bool turning =
            (runSpeedRight > 0.0f && runSpeedLeft < 0.0f) || (runSpeedRight < 0.0f && runSpeedLeft > 0.0f);
        if (turning) {
            turnFrames += 1;
            if (heroSprite != nullptr) turnFacing = static_cast<std::int32_t>(heroSprite->getScaleX());
        } else {
            turnFrames = 0;
        }
    }
    idleFrame = 1.0f;
    if (edition == 1) {
        edition1Run(*this);
    } else {
        runCycle(*this, step);
    }
    // Sliding and slow runs end here without touching dustProgress, so the dust picks up where it
    // left off.
    if (runSpeedRight <= kDustSpeed && runSpeedLeft <= kDustSpeed) return;
    idleVariant = 0;
    dustProgress += step;
    if (dustProgress < kDustEvery) return;
    dustProgress = 0.0f;
    raiseDust(*this);
}

void gameEngine::pimAnimation() {
    if (edition == 1 || edition == 2 || hatSprite == nullptr) return;
    // The turn is cleared on each call, so a place with rotation 0 does not inherit the tilt of
    // the pose before.
    hatSprite->setRotation(0.0f);
    const gameGUI* gui = gameGUI::sharedInstance();
    const bool helmet = gui != nullptr && gui->heroPower == heroStates::kHelmetPower;
    // With the girl or super costume the long idle starts one state later, so the hat's idle
    // picture has to wait one state too.
    const int idleFrom = heroStates::kLongIdleFirst + (girlCostume || superCostume ? 1 : 0);
    if (heroState >= idleFrom && heroState <= heroStates::kLongIdleLast) {
        hatSprite->setSpriteFrame(helmet ? "Pim_Helm_Idle2.png" : "Pim_Hat_Idle2.png");
    } else if (heroState == heroStates::kDead) {
        hatSprite->setSpriteFrame(helmet ? "Pim_Helm_Dead.png" : "Pim_Hat_Dead.png");
    } else {
        hatSprite->setSpriteFrame(helmet ? "Pim_Helm_Standard.png" : "Pim_Hat_Standard.png");
    }
    const std::optional<HatPlace> place = hatPlace(heroState);
    // Outside the table the hat stays where it was; shrinking that place again for the kid
    // would move it a little further every frame.
    if (!place) return;
    const float t = hero::tile(*this);
    // With a tile of 32, for example, state 24 puts the hat at 75.84 and 48.64; the kid's factor
    // then makes that about 59.5 and 38.2.
    engine::Vec2 at{place->x * t, place->y * t};
    if (heroState >= heroStates::kSwimFirst && heroState <= heroStates::kSwimLast && girlCostume &&
        superFrames == 0.0f)
        at += kGirlSwimShift;
    // The costume corrections wait until superFrames is zero, as the super costume's frames are
    // shown in place of the chosen costume until then.
    if (kidCostume && superFrames == 0.0f) at = at * kKidShrink;
    hatSprite->setPosition(at);
    if (place->rotation != 0.0f) hatSprite->setRotation(place->rotation);
}
