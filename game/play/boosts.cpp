/*
 * Carries out five boosts, activateBoostA to activateBoostE. The first four return 1 when the
 * boost took effect and 0 when it was refused; the last returns nothing. A, B and C change a
 * counter and then share flyingShow for their pictures. D checks the ground under both feet and
 * writes the hero's and the map's positions to the settings store as a checkpoint. E flies the
 * hero to the helicopter sign, moving the world if the way is long, and then sets boostDRequest,
 * which silences D's refusal text.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "app/gameSupport.h"
#include "hud/gameGUI.h"
#include "play/heroPhysics.h"
#include "play/levelShows.h"

#include <engine/Actions.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Vec2;

constexpr float kHeroSpriteGrowth = 0.65f;  // seconds to grow, and again to shrink
constexpr float kShowScaleBase = 0.65f;

constexpr int kMostHeartsForA = 2;
// The interface's refill brings the cones to at least this, and never beyond the cap.
constexpr int kRefilledPineCones = 50;
// In ghoul mode the refill adds a fixed number of cones instead.
constexpr int kFullPineConesGhoul = 36;
// At this many invincible frames or more a further C is refused; at 60 or fewer it may be renewed.
constexpr std::int32_t kInvincibleFromC = 61;
constexpr std::int32_t kInvincibleTutorial = 1200;
constexpr std::int32_t kInvincible = 840;

// activateBoostD refuses while checkpointCooldown is 1 or more.
constexpr std::int32_t kCheckpointCooldown = 100;
constexpr float kProbeReach = 5.0f;
constexpr int kNoCheckpointGids[] = {60, 24, 42};
constexpr int kNoCheckpointRightGid = 6;  // refused under the right foot only
constexpr float kFlagFadeIn = 1.0f;
constexpr int kZNoFlagText = 100;

constexpr int kNoBoostDLevels = 10;  // ghoul mode: every tenth level has no checkpoint

// Helicopter.
constexpr int kHeroFlips = 11;
constexpr float kFlipStep = 0.25f;
constexpr int kRopeTag = 21;
constexpr float kRopeY = 79.0f;
constexpr float kHeliSignBehind = 152.0f;
constexpr float kHeliNear = 300.0f;
constexpr float kHeliHeroStep = 200.0f;
constexpr float kHeliLanding = 15.0f;  // the hero comes down this far below the sign's y
constexpr int kHeliSettleSteps = 251;
constexpr float kFarBackgroundShare = -0.017f;
constexpr float kNearBackgroundShareX = -0.1f;
constexpr float kNearBackgroundShareY = -0.27f;
constexpr float kOutOfSight = 1.0e9f;

[[nodiscard]] engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

void boostSound(const gameEngine& s, const char* ghoulSound, const char* sound) {
    hero::playEffect(s, s.ghoulTownEnabled ? ghoulSound : sound);
}

/// `count` sprites fly out of the hero, then `onHero` grows on the hero to `growTo` and shrinks.
template <class MakeSprite>
void flyingShow(gameEngine& s, int count, MakeSprite make, engine::Sprite* onHero, float growTo) {
    for (int n = 0; n < count; ++n) {
        const float scale = kShowScaleBase + static_cast<float>(shows::draw(100)) / 500.0f;
        const float delay = static_cast<float>(shows::draw(100)) / 250.0f;
        shows::flyFromHero(s, make(), scale, delay);
    }
    if (s.heroSprite == nullptr || onHero == nullptr) return;
    const engine::Size size = s.heroSprite->getContentSize();
    // A child's position is measured in its parent's content, so half the hero's size puts the
    // sprite at his middle.
    onHero->setPosition(size.width * 0.5f, size.height * 0.5f);
    onHero->setScale(0.0f);
    s.heroSprite->addChild(onHero, 0);
    onHero->runAction(engine::Sequence::create(engine::ScaleTo::create(kHeroSpriteGrowth, growTo),
                                               engine::ScaleTo::create(kHeroSpriteGrowth, 0.0f),
                                               shows::thenLoeschen(s)));
}

// Gives 0 without a GUI, which noCheckpointLevel takes as a multiple of ten: in ghoul mode a
// checkpoint is then refused.
[[nodiscard]] int levelNumber() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr ? gui->levelNumber : 0;
}

[[nodiscard]] bool noCheckpointLevel(const gameEngine& s) {
    const int level = levelNumber();
    return s.ghoulTownEnabled && level % kNoBoostDLevels == 0;
}

/// The Items gid under a foot: the point floored, in the map's tiles, one row down.
[[nodiscard]] int gidUnder(const gameEngine& s, Vec2 foot) {
    TileCell cell = hero::cellAt(s, {std::floor(foot.x), std::floor(foot.y)});
    // Rows count downwards, so the next row is the cell the foot stands on.
    cell.row += 1;
    return hero::itemsGid(s, cell);
}

[[nodiscard]] bool refused(int gid) {
    for (const int no : kNoCheckpointGids)
        if (gid == no) return true;
    return false;
}

// Height added to the flag above the hero's feet line, by edition and costume. In editions other
// than 1 and 2 the larger lift of 19 needs both the kid costume and ghoul mode to be off.
[[nodiscard]] float flagLift(const gameEngine& s) {
    if (s.edition == 1) return 5.0f;
    if (s.edition == 2) return s.kidCostume ? 5.0f : 13.0f;
    return !s.kidCostume && !s.ghoulTownEnabled ? 19.0f : 11.0f;
}

// Needs a hero sprite, which activateBoostD has tested. The hero's place is in the scene and means
// something only together with the map's origin, so all four values belong to one checkpoint and
// must be written together.
void storeCheckpoint(gameEngine& s) {
    s.checkpointCooldown = kCheckpointCooldown;
    boostSound(s, "use_boost_d", "use_boost");
    s.checkpointRestart = true;
    const Vec2 hero = s.heroSprite->getPosition();
    const Vec2 map = hero::mapOrigin(s);
    settings().setFloat("xCheckPointPlayer", hero.x);
    settings().setFloat("YCheckPointPlayer", hero.y);
    settings().setFloat("xCheckPointMap", map.x);
    settings().setFloat("YCheckPointMap", map.y);
    if (s.checkpointFlag != nullptr) {
        const float halfHero = s.heroSprite->getContentSize().height * 0.5f;
        // The hero's point on the map is his middle, so half his height is taken off to reach the
        // feet. With a height of 40 and a lift of 5 the flag stands 15 below that middle.
        s.checkpointFlag->setPosition(shows::heroOnMap(s) + Vec2{0.0f, flagLift(s) - halfHero});
        s.checkpointFlag->setVisible(true);
        s.checkpointFlag->setOpacity(0);
        s.checkpointFlag->runAction(engine::FadeIn::create(kFlagFadeIn));
    }
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->checkpointMarkShown = true;
}

void showNoFlag(gameEngine& s) {
    if (s.ghoulTownEnabled) hero::playEffect(s, "heroEnableDisable");
    engine::Sprite* text = gameSupport::fileOrBlank("noFlagText.png");
    text->setPosition(s.visibleWidth - 140.0f, 20.0f);
    text->setOpacity(0);
    s.addChild(text, kZNoFlagText);
    // The fade takes 0.25 + 0.5 + 0.25 seconds, the same second as the rise, so the closing action
    // comes just as the text stops moving.
    text->runAction(engine::Spawn::create(
        engine::MoveBy::create(1.0f, {0.0f, 25.0f}),
        engine::Sequence::create(engine::FadeIn::create(0.25f), engine::DelayTime::create(0.5f),
                                 engine::FadeOut::create(0.25f), shows::thenLoeschen(s))));
}

/// The hero turns every 0.25 s, eleven times, and faces as before after 3 s.
void helicopterTurns(gameEngine& s) {
    engine::Sprite* hero = s.heroSprite;
    const float scaleX = hero->getScaleX();
    std::vector<engine::FiniteTimeAction*> turns;
    for (int n = 0; n < kHeroFlips; ++n) {
        // Even turns face away and odd ones back. The eleventh, n = 10, faces away, so the extra
        // turn after the loop is what restores the old facing at 2.75 seconds.
        const float facing = n % 2 == 0 ? -scaleX : scaleX;
        turns.push_back(engine::CallFunc::create([hero, facing] { hero->setScaleX(facing); }));
        turns.push_back(engine::DelayTime::create(kFlipStep));
    }
    turns.push_back(engine::CallFunc::create([hero, scaleX] { hero->setScaleX(scaleX); }));
    turns.push_back(engine::DelayTime::create(kFlipStep));
    // The camera flag is cleared only when the whole three seconds have run. The callbacks hold
    // the hero and the engine by plain pointer and reference, so both must live as long as the
    // action.
    turns.push_back(engine::CallFunc::create([&s] { s.ghoulCenterCamera = false; }));
    hero->runAction(engine::Sequence::create(turns));
    hero->runAction(engine::FadeIn::create(1.5f));
}

void helicopterPictures(gameEngine& s) {
    engine::Sprite* hero = s.heroSprite;
    const engine::Size size = hero->getContentSize();
    engine::Sprite* rope = gameSupport::fileOrBlank("canonBoostRope.png");
    rope->setPosition(size.width * 0.5f, kRopeY);
    // As a child of the hero the rope moves and mirrors with him. The helicopter is added to the
    // scene instead and does not follow him.
    hero->addChild(rope, -1, kRopeTag);
    rope->runAction(
        engine::Sequence::create(engine::DelayTime::create(2.75f), engine::FadeOut::create(0.25f)));

    const bool phone = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 1;
    engine::Sprite* heli = gameSupport::frameOrBlank("Helicopter_01.png");
    heli->setScale(0.8f);
    const Vec2 at = hero->getPosition();
    heli->setPosition(at.x + size.width * 0.5f + 25.0f, at.y + (phone ? 129.0f : 149.0f));
    s.addChild(heli, hero->getLocalZOrder());
    heli->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.9f),
        engine::Spawn::create(engine::MoveBy::create(phone ? 0.9f : 0.85f, {0.0f, phone ? 150.0f : 220.0f}),
                              engine::FadeOut::create(0.25f)),
        shows::thenLoeschen(s)));
}

/// The pots the hero flew past are collected.
void collectPassedPots(gameEngine& s) {
    gameGUI* gui = gameGUI::sharedInstance();
    const float heroX = s.heroSprite->getPositionX();
    const float mapX = hero::mapOrigin(s).x;
    for (engine::Sprite* item : s.items) {
        if (item == nullptr) continue;
        LevelObjectRecord& r = objectRecord(item);
        if (r.kind != 4.0f || item->getPositionX() + mapX >= heroX) continue;
        if (gui != nullptr) gui->addGoldTopf(r.state);
        // The new kind keeps a pot from being counted again on a later call. The pot is taken even
        // when there is no GUI to credit.
        r.kind = 14.0f;
        item->setPositionY(kOutOfSight);
    }
}

// The backgrounds move against the flight by a small share of it, which gives depth: a dx of 1000
// shifts the near halves by -100 and the far one by -17 times the width share.
void moveBackgrounds(gameEngine& s, float dx, float dy) {
    // A view without width uses a share of 1 instead of dividing by zero.
    const float widthShare = s.visibleWidth > 0.0f ? designSize::kDesignWidth / s.visibleWidth : 1.0f;
    if (s.farBackground != nullptr)
        s.farBackground->setPositionX(s.farBackground->getPositionX() +
                                      dx * kFarBackgroundShare * widthShare);
    for (engine::Sprite* half : {s.backgroundA, s.backgroundB}) {
        if (half != nullptr)
            half->setPosition(half->getPosition() +
                              Vec2{dx * kNearBackgroundShareX, dy * kNearBackgroundShareY});
    }
    s.wrapNearBackground();
}

}  // namespace

// Refused with three or more hearts, during a bubble hold or without a GUI.
int gameEngine::activateBoostA() {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr || bubbleHold || gui->heroPower > kMostHeartsForA) return 0;
    boostSound(*this, "use_boost_a", "use_boost");
    gui->addAllHerz();
    // The edition 2 layout shows one tile of the picture.
    const float t = hero::tile(*this);
    const bool cut = edition == 2;
    const auto mushroom = [cut, t] {
        engine::Sprite* sprite =
            cut ? engine::Sprite::create("Pilz.png", {0.0f, 0.0f, t, t}) : engine::Sprite::create("Pilz.png");
        // An empty sprite stands in for a picture that cannot be loaded, so the show still has
        // something to fly.
        return sprite != nullptr ? sprite : engine::Sprite::create();
    };
    flyingShow(*this, 12, mushroom, mushroom(), 1.15f);
    return 1;
}

int gameEngine::activateBoostB() {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr || bubbleHold) return 0;
    // Refused only where the refill has no room left: at the cap, which the pack raises to 100.
    const int full = ghoulTownEnabled ? kFullPineConesGhoul : std::max(gui->pineconeCap, kRefilledPineCones);
    if (gui->pineCones >= full) return 0;
    gui->addAllZapfen();
    boostSound(*this, "use_boost_b", "use_boost");
    const auto cone = [this] { return shows::batchCell(pineConeBatch, 27.0f); };
    flyingShow(*this, 12, cone, gameSupport::fileOrBlank("Boost2.png"), kShowScaleBase);
    settings().setBool("bockerlBoos", true);
    return 1;
}

int gameEngine::activateBoostC() {
    if (bubbleHold || invincibleFrames >= kInvincibleFromC) return 0;
    const gameGUI* gui = gameGUI::sharedInstance();
    // The time is set, not added, so frames still left over are lost. Without a GUI the normal
    // length applies.
    invincibleFrames = gui != nullptr && gui->tutorialNumber != 0 ? kInvincibleTutorial : kInvincible;
    boostSound(*this, "use_boost_c", "CollectItem");
    const auto star = [] { return gameSupport::fileOrBlank("Boost3.png"); };
    flyingShow(*this, 10, star, star(), kShowScaleBase);
    return 1;
}

// Refusals come in three steps: state and level kind without a word, unsuitable ground with the
// text from showNoFlag, then being in the air, on a platform or half over an edge, again without a
// word.
int gameEngine::activateBoostD() {
    if (checkpointCooldown >= 1 || bossTransition || heroSprite == nullptr) return 0;
    if (noCheckpointLevel(*this) || bubbleHold || speedLevel || inBubble) return 0;
    heroSprite->setVisible(true);
    const Vec2 hero = heroSprite->getPosition();
    const int right = gidUnder(*this, {hero.x + kProbeReach, hero.y});
    const int left = gidUnder(*this, {hero.x - kProbeReach, hero.y});
    // One foot on a tile is enough here, but a forbidden gid under either foot spoils it. Two
    // empty cells fail and bring up the text.
    const bool validGround =
        (right != 0 || left != 0) && !refused(right) && right != kNoCheckpointRightGid && !refused(left);
    if (!validGround) {
        if (!boostDRequest) showNoFlag(*this);
        return 0;
    }
    // Now both feet need a tile: with 0 on the right and an allowed gid on the left the ground
    // test passes, yet no checkpoint is stored.
    if (jumpAirborne || fallAirborne || right == 0 || left == 0 || onPlatform) return 0;
    storeCheckpoint(*this);
    return 1;
}

void gameEngine::activateBoostE() {
    if (heroSprite == nullptr) return;
    hero::playEffect(*this, "helicopter_long");
    helicopterTurns(*this);
    helicopterPictures(*this);

    const Vec2 map = hero::mapOrigin(*this);
    Vec2 hero = heroSprite->getPosition();
    // The way to a spot 152 to the right of the sign, whose map position is turned into scene
    // coordinates by the map's origin. Sign at 2000, hero at 400 and origin at -1000 give 2000 -
    // 248 - 1000 = 752.
    float dx = std::round(heliSignPos.x - (hero.x - kHeliSignBehind) + map.x);
    const float dy = std::round(heliSignPos.y - 10.0f + map.y - 5.0f);
    // A short way moves just the hero. A tall level takes the other branch however near the sign
    // is.
    if (std::abs(dx) < kHeliNear && !tallLevel) {
        hero.x += dx;
    } else {
        // The hero takes 200 of the way and the world the rest. Of 752 the world moves 552 to the
        // left, so the sign comes to 448 in the scene and the hero to 600, again 152 apart.
        hero.x += kHeliHeroStep;
        dx -= kHeliHeroStep;
        shiftWorld(-dx, -dy);
        moveBackgrounds(*this, dx, dy);
    }
    heroSprite->setPositionX(hero.x);
    collectPassedPots(*this);
    // The hero comes down beside the sign: after a move of the world that is the screen's foot.
    heroSprite->setPositionY(heliSignPos.y + hero::mapOrigin(*this).y - kHeliLanding);
    cameraOffsetY = hero::mapOrigin(*this).y;
    // All steps run within this one call, so movement and camera have advanced 251 times before
    // the next picture is drawn.
    for (int step = 0; step < kHeliSettleSteps; ++step) {
        Bewegen();
        Camera();
    }
    // Asks for a checkpoint at the landing place, except on ghoul mode's tenth levels outside
    // edition 2.
    if (!(noCheckpointLevel(*this) && edition != 2)) boostDRequest = true;
}
